/*
 * Describes the bomb setting's three fields once, with radius bounded below by zero.
 */
#include "platform/framework/BombHit.h"

#include "platform/core/Describe.h"

namespace engine {

const RecordInfo& BombHit::describe() {
    static const RecordInfo info =
        RecordBuilder<BombHit>().FIELD(enabled).FIELD(radius).atLeast(0).FIELD(effect).build();
    return info;
}

}
