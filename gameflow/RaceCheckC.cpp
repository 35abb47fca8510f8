/*
 * Sets up the race's view and controls in Start(), then decides the race from the order of
 * crossings. myIndex counts rival crossings up to the player's win, so starting from 0 it stays 0
 * until a rival comes through. isTriggedPlayer latches the win and stops the count.
 */
#include "gameflow/RaceCheckC.h"

#include "gameflow/GameController.h"
#include "platform/core/Describe.h"
#include "platform/physics/Collider.h"

const engine::TypeInfo& RaceCheckC::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<RaceCheckC>()
                                             .FIELD(myIndex)
                                             .FIELD(isTriggedPlayer)
                                             .FIELD(cameraController)
                                             .required()
                                             .FIELD(cc)
                                             .required()
                                             .FIELD(btns)
                                             .FIELD(p_anim)
                                             .required()
                                             .build();
    return info;
}

void RaceCheckC::Start() {
    if (cc) {
        cc->fieldOfView = 55.0f;
        cc->farClipPlane = 250.0f;
    }
    if (cameraController) cameraController->height = 2.0f;
    for (const auto& button : btns)
        if (button) button->interactable = false;
    if (p_anim) p_anim->isBoosterActive = true;
}

void RaceCheckC::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& crossing = other.gameObject();
    GameController* controller = GameController::ins.get();
    if (crossing.CompareTag("Player")) {
        // One rival through first makes myIndex 1, and the bull's crossing is then a loss.
        if (myIndex == 0) {
            // The count is frozen after a win, so a later crossing by the bull comes here again
            // and does nothing.
            if (!isTriggedPlayer) {
                isTriggedPlayer = true;
                if (controller) controller->Func_Success(true);
            }
        } else if (controller) {
            // No latch: every further crossing of a beaten bull reports the loss again.
            controller->Func_Fail(true);
        }
    }
    // Counts crossings, not distinct rivals, which is enough because the test above only asks
    // whether it is 0.
    if (crossing.CompareTag("Racer") && !isTriggedPlayer) ++myIndex;
}
