#include "platform/framework/CharacterStatus.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

#include <algorithm>

namespace engine {

const TypeInfo& CharacterStatus::describe() {
    using CS = CharacterStatus;
    static const TypeInfo info =
        TypeBuilder<CS>()
            .FIELD(level)
            .atLeast(1)
            .FIELD(health)
            .check("must be within 0..maxHealth",
                   [](const CS& s) { return s.health >= 0 && s.health <= s.maxHealth; })
            .FIELD(maxHealth)
            .above(0)
            .FIELD(mana)
            .check("must be within 0..maxMana",
                   [](const CS& s) { return s.mana >= 0 && s.mana <= s.maxMana; })
            .FIELD(maxMana)
            .atLeast(0)
            .FIELD(exp)
            .FIELD(maxExp)
            .above(0)
            .FIELD(def)
            .FIELD(mdef)
            .FIELD(destroyOnDeath)
            .METHOD(Death)
            .build();
    return info;
}

void CharacterStatus::OnDamage(int amount, int element) {
    if (dead_) return;
    // Wide arithmetic: neither a huge hit nor a negative defence may wrap around.
    const long long defence = element == 0 ? def : mdef;
    const long long taken = std::max(0LL, static_cast<long long>(amount) - defence);
    health = static_cast<int>(std::max(0LL, health - taken));
    if (health == 0) Death();
}

void CharacterStatus::Death() {
    if (dead_) return;
    dead_ = true;
    health = 0;
    if (destroyOnDeath) world().Destroy(gameObject());
}

}
