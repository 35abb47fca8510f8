#include "platform/framework/CharacterStatus.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

#include <algorithm>

namespace engine {

const TypeInfo& CharacterStatus::describe() {
    using CS = CharacterStatus;
    static const TypeInfo info = TypeBuilder<CS>()
                                     .FIELD(level)
                                     .FIELD(health)
                                     .FIELD(maxHealth)
                                     .FIELD(mana)
                                     .FIELD(maxMana)
                                     .FIELD(exp)
                                     .FIELD(maxExp)
                                     .FIELD(def)
                                     .FIELD(mdef)
                                     .FIELD(destroyOnDeath)
                                     .METHOD(Death)
                                     .validate([](CS& s, ValidationContext& v) {
                                         if (s.level < 1) v.error("level", "must be at least 1");
                                         if (s.maxHealth <= 0) v.error("maxHealth", "must be above 0");
                                         if (s.health < 0 || s.health > s.maxHealth)
                                             v.error("health", "must be within 0..maxHealth");
                                         if (s.maxMana < 0) v.error("maxMana", "must not be negative");
                                         if (s.mana < 0 || s.mana > s.maxMana)
                                             v.error("mana", "must be within 0..maxMana");
                                         if (s.maxExp <= 0) v.error("maxExp", "must be above 0");
                                     })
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
