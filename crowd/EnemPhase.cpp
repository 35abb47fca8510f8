/*
 * Wakes a list of waiting runners when the player's collider enters the trigger. The validator
 * reports entries that are empty or carry no MentalRunner, and the trigger handler skips those
 * same entries, so one bad entry does not stop the others from waking.
 */
#include "crowd/EnemPhase.h"

#include "crowd/MentalRunner.h"
#include "platform/core/Describe.h"
#include "platform/physics/Collider.h"

#include <string>

const engine::TypeInfo& EnemPhase::describe() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<EnemPhase>()
            .FIELD(nextEnemies)
            .validate([](EnemPhase& e, engine::ValidationContext& v) {
                for (std::size_t i = 0; i < e.nextEnemies.size(); ++i) {
                    const auto& entry = e.nextEnemies[i];
                    // The index goes into the field name so that a report points at the exact
                    // entry, such as nextEnemies[2].
                    const std::string field = "nextEnemies[" + std::to_string(i) + "]";
                    if (!entry)
                        v.error(field, "is empty");
                    else if (!entry->GetComponent<MentalRunner>())
                        v.error(field, "\"" + entry->name + "\" has no MentalRunner");
                }
            })
            .build();
    return info;
}

void EnemPhase::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    for (const auto& enemy : nextEnemies)
        if (enemy)
            if (auto* runner = enemy->GetComponent<MentalRunner>()) runner->setEnabled(true);
}
