#include "platform/framework/BombHit.h"

#include "platform/core/Describe.h"

namespace engine {

const RecordInfo& BombHit::describe() {
    static const RecordInfo info = RecordBuilder<BombHit>("BombHit")
                                       .field("enabled", &BombHit::enabled)
                                       .field("radius", &BombHit::radius)
                                       .field("effect", &BombHit::effect)
                                       .build();
    return info;
}

}
