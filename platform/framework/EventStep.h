#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

#include <string>

namespace engine {

// One step of a scripted sequence, as a scene file gives it. `action` says which fields count:
//   "Dialogue"     shows `speaker` and types `text`; waits until the player has finished the line
//   "Move"         moves `target` to `destination` at `speed` (turning to face it when `look`);
//                  waits for arrival when `waitForArrival`
//   "Look"         turns `target` towards `destination`: smoothly at `speed` when `smooth`, else at once
//   "Stop"         stops `target` moving (`stopMoving`) and/or turning (`stopLooking`)
//   "MoveImage"    shows `target` and slides its image to `imagePosition` at `speed` when `slide`,
//                  resizes it to `imageSize` at `scalingSpeed` when `resize`
//   "Wait"         waits `seconds` of game time
//   "Activate", "Deactivate"   switches `target` on or off
//   "Spawn"        places a copy of the template `target` at `destination` (else at the sequence)
//   "SetVariable"  sets event variable `eventId` to `value`
//   "Freeze"       sets (`value` not 0) or clears the world freeze
//   "End"          ends the sequence here
struct EventStep {
    RECORD(EventStep)

    std::string action = "Wait";
    Ref<GameObject> target;
    Ref<GameObject> destination;
    std::string speaker;
    std::string text;
    float seconds = 1.0f;
    float speed = 5.0f;
    float reachDistance = 0.1f;
    bool waitForArrival = true;
    bool look = false;
    bool smooth = true;
    bool lockYAngle = true;
    bool useCharacterController = false;
    bool stopWhenReach = true;
    std::string sendMsgWhenReact;
    bool stopMoving = true;
    bool stopLooking = true;
    bool slide = true;
    bool resize = false;
    Vec2 imagePosition{0.0f};
    Vec2 imageSize{100.0f, 100.0f};
    float scalingSpeed = 5.0f;
    int eventId = 0;
    int value = 1;
};

}
