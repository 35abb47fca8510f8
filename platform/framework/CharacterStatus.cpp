#include "platform/framework/CharacterStatus.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

const TypeInfo& CharacterStatus::describe() {
    using CS = CharacterStatus;
    static const TypeInfo info = TypeBuilder<CS>("CharacterStatus")
                                     .field("level", &CS::level)
                                     .field("exp", &CS::exp)
                                     .field("maxExp", &CS::maxExp)
                                     .field("maxExpGrowth", &CS::maxExpGrowth)
                                     .field("health", &CS::health)
                                     .field("maxHealth", &CS::maxHealth)
                                     .field("mana", &CS::mana)
                                     .field("maxMana", &CS::maxMana)
                                     .field("atk", &CS::atk)
                                     .field("def", &CS::def)
                                     .field("matk", &CS::matk)
                                     .field("mdef", &CS::mdef)
                                     .field("spawnPointName", &CS::spawnPointName)
                                     .field("mainModel", &CS::mainModel)
                                     .field("destroyOnDeath", &CS::destroyOnDeath)
                                     .method("Death", &CS::Death)
                                     .validate([](CS& s, ValidationContext& v) {
                                         if (s.level < 1) v.error("level", "must be at least 1");
                                         if (!(s.maxHealth > 0.0f) || !std::isfinite(s.maxHealth))
                                             v.error("maxHealth", "must be above 0");
                                         if (s.health < 0 || static_cast<double>(s.health) > s.maxHealth)
                                             v.error("health", "must be within 0..maxHealth");
                                         if (s.maxMana < 0) v.error("maxMana", "must not be negative");
                                         if (s.mana < 0 || s.mana > s.maxMana)
                                             v.error("mana", "must be within 0..maxMana");
                                         if (s.maxExp <= 0) v.error("maxExp", "must be above 0");
                                         if (s.exp < 0 || s.exp >= s.maxExp)
                                             v.error("exp", "must be within 0..maxExp - 1");
                                         if (s.maxExpGrowth < 0)
                                             v.error("maxExpGrowth", "must not be negative");
                                     })
                                     .build();
    return info;
}

int CharacterStatus::totalMaxHealth() const {
    return static_cast<int>(std::clamp(std::floor(static_cast<double>(maxHealth)), 0.0, double(INT_MAX)));
}

void CharacterStatus::gainEXP(int amount) {
    if (amount <= 0) return;
    // Wide sums: a big reward on top of a big balance must not wrap around.
    long long balance = static_cast<long long>(exp) + amount;
    long long needed = std::max(1, maxExp);
    while (balance >= needed && level < INT_MAX) {
        balance -= needed;
        ++level;
        needed = std::min<long long>(needed + std::max(0, maxExpGrowth), INT_MAX);
        // Without growth every further level costs the same: take them all at once.
        if (maxExpGrowth <= 0) {
            const long long levels = std::min<long long>(balance / needed, INT_MAX - level);
            level += static_cast<int>(levels);
            balance -= levels * needed;
        }
    }
    maxExp = static_cast<int>(needed);
    exp = static_cast<int>(std::min(balance, needed - 1));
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
