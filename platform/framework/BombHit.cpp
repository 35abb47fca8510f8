#include "platform/framework/BombHit.h"

#include "platform/core/Describe.h"

namespace engine {

const RecordInfo& BombHit::describe() {
    static const RecordInfo info =
        RecordBuilder<BombHit>().FIELD(enabled).FIELD(radius).FIELD(effect).build();
    return info;
}

}
