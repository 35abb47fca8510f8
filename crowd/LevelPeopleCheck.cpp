/*
 * Compares the number of people a mission asks for with the number its level can wake, and reports
 * a problem when there are too few. One pass over the scene's objects first gathers what events
 * and waves switch on. Then, for each LevelManager, a census walks the level's tree and the
 * mission's groups with that knowledge.
 */
#include "crowd/LevelPeopleCheck.h"

#include "behaviours/GlobalConditionC.h"
#include "behaviours/RespawnMonsterC.h"
#include "crowd/EnemPhase.h"
#include "crowd/MentalRunner.h"
#include "crowd/RunEnemy.h"
#include "gameflow/LevelManager.h"
#include "platform/core/GameObject.h"

#include <set>

namespace {

// What wakes people that the scene keeps asleep: objects an event enables, runners a wave trigger
// switches on.
struct Wakers {
    std::set<const engine::GameObject*> enabledObjects;
    std::set<const engine::GameObject*> wavedRunners;
};

// Runs over the whole scene before any counting, because the event or wave that wakes a person may
// sit on an object listed later or outside the level.
Wakers wakers(const std::vector<engine::GameObject*>& objects) {
    Wakers w;
    for (const engine::GameObject* o : objects) {
        for (const auto* c : o->GetComponents<GlobalConditionC>())
            if (c->eventAction == EvAction::Enable && c->targetObject)
                w.enabledObjects.insert(c->targetObject.get());
        for (const auto* wave : o->GetComponents<EnemPhase>())
            for (const auto& runner : wave->nextEnemies)
                if (runner) w.wavedRunners.insert(runner.get());
    }
    return w;
}

// The people of one kind that a level can wake, each counted once however many groups hold it.
template <class Person> class Census {
public:
    // Keeps only a reference, so the Wakers must outlive the census.
    explicit Census(const Wakers& wakers) : wakers_(wakers) {}

    // `root` is woken by the level itself: whatever below it is on, or is switched on, counts.
    void add(const engine::GameObject* root) {
        if (root) visit(*root, true);
    }
    int count() const { return static_cast<int>(people_.size() + copies_); }

private:
    // Walks the tree depth first. An inactive object that no event enables ends the walk there, so
    // its whole subtree, respawns included, is left out.
    void visit(const engine::GameObject& o, bool woken) {
        if (!woken && !o.activeSelf() && !wakers_.enabledObjects.count(&o)) return;
        // A wave makes up only for a switched-off component; the object itself must already have
        // passed the test above. A person found under both the level and a group enters the set
        // once.
        if (const auto* person = o.GetComponent<Person>())
            if (person->enabled() || wakers_.wavedRunners.count(&o)) people_.insert(&o);
        // A respawn or a spawning event brings a copy of its template, which may sit anywhere.
        for (const auto* r : o.GetComponents<RespawnMonsterC>())
            if (r->enemy && r->enemy->template GetComponent<Person>()) ++copies_;
        for (const auto* c : o.GetComponents<GlobalConditionC>())
            if (c->eventAction == EvAction::Spawn && c->targetObject &&
                c->targetObject->template GetComponent<Person>())
                ++copies_;
        // Waking a parent does not wake its children here: an inactive child of a group needs an
        // enabling event of its own.
        for (const engine::Transform* child : o.transform().children())
            visit(child->gameObject(), false);
    }

    const Wakers& wakers_;
    std::set<const engine::GameObject*> people_;
    std::size_t copies_ = 0;
};

template <class Person>
int available(const Wakers& wakers, const engine::GameObject& level,
              std::initializer_list<const engine::Ref<engine::GameObject>*> groups) {
    Census<Person> census(wakers);
    // The level is a root like the groups, so its own object is visited even when saved inactive.
    census.add(&level);
    for (const auto* group : groups)
        census.add(group->get());
    return census.count();
}

}

void LevelPeopleCheck::checkScene(engine::World&, const std::string& file,
                                  const std::vector<engine::GameObject*>& objects,
                                  std::vector<std::string>& problems) {
    const Wakers w = wakers(objects);
    for (const engine::GameObject* level : objects) {
        const auto* m = level->GetComponent<LevelManager>();
        if (!m) continue;
        // Ends inside an open quote: each message goes on with the field name and closes it.
        const std::string where =
            file + ": object \"" + level->transform().path() + "\": field \"LevelManager.";
        if (m->isRunninMission) {
            // With r_Enemies off the two groups are not counted, only the level's own tree. Asking
            // for 5 with 4 awake is a problem; 5 with 5 is not.
            const int awake = m->r_Enemies
                                  ? available<MentalRunner>(w, *level, {&m->runningenem, &m->_FieldMental})
                                  : available<MentalRunner>(w, *level, {});
            if (awake < m->totalrunning)
                problems.push_back(where + "totalrunning\": asks for " + std::to_string(m->totalrunning) +
                                   " crowd runners, but the level can wake only " + std::to_string(awake) +
                                   " (its own, runningenem and _FieldMental with r_Enemies on, and those its "
                                   "waves, events and respawns bring)");
        }
        if (m->isFlagMission) {
            // Judged apart from the crowd mission, so a level with both flags set can report two
            // problems.
            const int awake = m->b_Enemies
                                  ? available<RunEnemy>(w, *level, {&m->bullfighter, &m->_FieldFighter})
                                  : available<RunEnemy>(w, *level, {});
            if (awake < m->totalbullfighter)
                problems.push_back(where + "totalbullfighter\": asks for " +
                                   std::to_string(m->totalbullfighter) +
                                   " bullfighters, but the level can wake only " + std::to_string(awake) +
                                   " (its own, and bullfighter and _FieldFighter with b_Enemies on)");
        }
    }
}
