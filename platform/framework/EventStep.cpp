#include "platform/framework/EventStep.h"

#include "platform/core/Describe.h"

namespace engine {

const RecordInfo& EventStep::describe() {
    using S = EventStep;
    static const RecordInfo info = RecordBuilder<S>("EventStep")
                                       .field("action", &S::action)
                                       .field("target", &S::target)
                                       .field("destination", &S::destination)
                                       .field("speaker", &S::speaker)
                                       .field("text", &S::text)
                                       .field("seconds", &S::seconds)
                                       .field("speed", &S::speed)
                                       .field("reachDistance", &S::reachDistance)
                                       .field("waitForArrival", &S::waitForArrival)
                                       .field("look", &S::look)
                                       .field("smooth", &S::smooth)
                                       .field("lockYAngle", &S::lockYAngle)
                                       .field("useCharacterController", &S::useCharacterController)
                                       .field("stopWhenReach", &S::stopWhenReach)
                                       .field("sendMsgWhenReact", &S::sendMsgWhenReact)
                                       .field("stopMoving", &S::stopMoving)
                                       .field("stopLooking", &S::stopLooking)
                                       .field("slide", &S::slide)
                                       .field("resize", &S::resize)
                                       .field("imagePosition", &S::imagePosition)
                                       .field("imageSize", &S::imageSize)
                                       .field("scalingSpeed", &S::scalingSpeed)
                                       .field("eventId", &S::eventId)
                                       .field("value", &S::value)
                                       .build();
    return info;
}

}
