/*
 * Keeps a character's levelling, damage and death consistent. Experience and damage are computed
 * in wider integers and clamped back to the int fields. OnDamage hands over to Death at zero
 * health, and Death sets a flag that makes both return early from then on.
 */
#include "platform/framework/CharacterStatus.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

const TypeInfo& CharacterStatus::describe() {
    using CS = CharacterStatus;
    // The exp, health and mana checks take the whole object because their upper limits are other
    // fields.
    static const TypeInfo info =
        TypeBuilder<CS>()
            .FIELD(level)
            .atLeast(1)
            .FIELD(exp)
            .check("must be within 0..maxExp - 1", [](const CS& s) { return s.exp >= 0 && s.exp < s.maxExp; })
            .FIELD(maxExp)
            .above(0)
            .FIELD(maxExpGrowth)
            .atLeast(0)
            .FIELD(health)
            .check("must be within 0..maxHealth",
                   [](const CS& s) { return s.health >= 0 && static_cast<double>(s.health) <= s.maxHealth; })
            .FIELD(maxHealth)
            .above(0)
            .FIELD(mana)
            .check("must be within 0..maxMana",
                   [](const CS& s) { return s.mana >= 0 && s.mana <= s.maxMana; })
            .FIELD(maxMana)
            .atLeast(0)
            .FIELD(atk)
            .FIELD(def)
            .FIELD(matk)
            .FIELD(mdef)
            .FIELD(spawnPointName)
            .FIELD(mainModel)
            .FIELD(destroyOnDeath)
            .METHOD(Death)
            .build();
    return info;
}

int CharacterStatus::totalMaxHealth() const {
    // Clamping happens in double before the cast, since converting an out-of-range value to int is
    // undefined; 120.9 gives 120.
    return static_cast<int>(std::clamp(std::floor(static_cast<double>(maxHealth)), 0.0, double(INT_MAX)));
}

void CharacterStatus::gainEXP(int amount) {
    if (amount <= 0) return;
    // Wide sums: a big reward on top of a big balance must not wrap around.
    long long balance = static_cast<long long>(exp) + amount;
    long long needed = std::max(1, maxExp);
    // From level 1 with exp 90, maxExp 100 and growth 50, gaining 200 makes 290: 100 and then 150
    // are spent, leaving level 3, exp 40 and maxExp 200.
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
    // At the level cap the balance can still exceed the need, so the surplus is cut to keep exp
    // below maxExp.
    exp = static_cast<int>(std::min(balance, needed - 1));
}

void CharacterStatus::OnDamage(int amount, int element) {
    if (dead_) return;
    // Wide arithmetic: neither a huge hit nor a negative defence may wrap around.
    const long long defence = element == 0 ? def : mdef;
    // A negative defence adds to the hit: amount 10 against -5 takes 15.
    const long long taken = std::max(0LL, static_cast<long long>(amount) - defence);
    health = static_cast<int>(std::max(0LL, health - taken));
    if (health == 0) Death();
}

void CharacterStatus::Death() {
    if (dead_) return;
    // Destroy removes the object only later, so the flag must already stop further hits in the
    // meantime.
    dead_ = true;
    health = 0;
    if (destroyOnDeath) world().Destroy(gameObject());
}

}
