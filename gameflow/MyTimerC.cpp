/*
 * Runs a countdown of minutes and seconds, shows it and reports a loss to the GameController when
 * it runs out. TimeCounter() takes the frame's time off myTime, borrows a minute when the seconds
 * run down, picks the text format and then tests for the end.
 */
#include "gameflow/MyTimerC.h"

#include "gameflow/GameController.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <string>

const engine::RecordInfo& MyTimerC::describe() {
    static const engine::RecordInfo info = engine::RecordBuilder<MyTimerC>()
                                               .FIELD(myTime)
                                               .FIELD(txtmyTimer)
                                               .FIELD(isStopTime)
                                               .FIELD(myMinutes)
                                               .build();
    return info;
}

void MyTimerC::TimeCounter(engine::World& world) {
    // Once the last minute has fallen below 1 this returns early, so the loss below is not
    // reported again every frame.
    if (myTime <= 1.0f || isStopTime) return;
    myTime -= world.time().deltaTime;

    // A frame longer than the last second would leave a negative remainder; it shows as 0.
    const auto text = [&](const char* separator) {
        const int seconds = std::max(0, static_cast<int>(std::floor(myTime)));
        if (txtmyTimer)
            txtmyTimer->text = "0" + std::to_string(myMinutes) + separator + std::to_string(seconds);
    };
    // The seconds run from 60 down to 1, so 2 minutes and 0.99 s becomes 1 minute and 60 s.
    if (myTime < 1.0f && myMinutes >= 1) {
        myMinutes -= 1;
        myTime = 60.0f;
        text(":");
    } else if (myTime > 10.0f) {
        text(":");
    }
    // Pads a single digit: 9.4 s with no minutes left shows "00:09".
    if (myTime < 10.0f) text(":0");

    GameController* controller = GameController::ins.get();
    if (myTime < 1.0f && myMinutes == 0 && controller && !controller->levelCompleted) {
        controller->Func_Fail(true);
        world.log().info("yes");
    }
}
