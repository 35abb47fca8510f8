/*
 * Builds the table of named fields through which the steps of a SceneEvent are described, with
 * every field of the struct listed.
 */
#include "platform/framework/EventStep.h"

#include "platform/core/Describe.h"

namespace engine {

const RecordInfo& EventStep::describe() {
    using S = EventStep;
    // Built on the first call and shared by all later ones. No checks are attached here, because
    // which fields matter depends on `action`, and a dialogue step also depends on the sequence
    // that holds it; checkStep in SceneEvent.cpp makes those checks. A field added to the struct
    // needs a line here too, or this table will not know it.
    static const RecordInfo info = RecordBuilder<S>()
                                       .FIELD(action)
                                       .FIELD(target)
                                       .FIELD(destination)
                                       .FIELD(speaker)
                                       .FIELD(text)
                                       .FIELD(seconds)
                                       .FIELD(speed)
                                       .FIELD(reachDistance)
                                       .FIELD(waitForArrival)
                                       .FIELD(look)
                                       .FIELD(smooth)
                                       .FIELD(lockYAngle)
                                       .FIELD(useCharacterController)
                                       .FIELD(stopWhenReach)
                                       .FIELD(sendMsgWhenReact)
                                       .FIELD(stopMoving)
                                       .FIELD(stopLooking)
                                       .FIELD(slide)
                                       .FIELD(resize)
                                       .FIELD(imagePosition)
                                       .FIELD(imageSize)
                                       .FIELD(scalingSpeed)
                                       .FIELD(eventId)
                                       .FIELD(value)
                                       .build();
    return info;
}

}
