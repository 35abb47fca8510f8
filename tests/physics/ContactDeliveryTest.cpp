/*
 * Checks the order and completeness of trigger reports when the hooks that receive them disable,
 * destroy or re-enable colliders. The first part sets two gates and a ball to overlap from the
 * start, gives their journals small hooks, and compares one shared list of lines with the expected
 * sequence after a few steps. The last test does the same at random over many frames and checks a
 * rule in place of a fixed list: what was entered is left once before it is entered again. Physics
 * queues its reports and delivers them after the step, so a change made in a hook shows up later
 * in the queue.
 */
#include "tests/physics/PhysicsFixture.h"

#include "platform/core/Describe.h"
#include "platform/core/Random.h"

#include <functional>
#include <map>
#include <set>

using engine::Vec3;
using Lines = std::vector<std::string>;

namespace {

// Writes every trigger report of its object to one journal shared by all, as "Object: enter Other",
// and runs what a test asks of it inside each hook.
class Journal final : public engine::Component {
    COMPONENT(Journal)

public:
    using Hook = std::function<void(Journal& self, engine::Collider& other)>;
    // One list serves all journals, so the lines of different objects keep the order in which they
    // were delivered. It outlives a test, which is why the DeliveryTest constructor clears it.
    static Lines& lines() {
        static Lines all;
        return all;
    }
    // A hook left unset is empty and is skipped by note(), so a test sets only the ones it needs.
    Hook onEnter, onStay, onExit;

    void OnTriggerEnter(engine::Collider& other) override { note("enter", other, onEnter); }
    void OnTriggerStay(engine::Collider& other) override { note("stay", other, onStay); }
    void OnTriggerExit(engine::Collider& other) override { note("exit", other, onExit); }

private:
    void note(const char* what, engine::Collider& other, const Hook& hook) {
        // The line is written before the hook runs. Whatever the hook sets off is therefore
        // recorded after the report that caused it.
        lines().push_back(gameObject().name + ": " + what + " " + other.gameObject().name);
        if (hook) hook(*this, other);
    }
};

const engine::TypeInfo& Journal::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<Journal>().build();
    return info;
}

// The object must still have a collider, since the result is dereferenced without a check.
engine::Collider& colliderOf(engine::Component& c) {
    return *c.gameObject().GetComponent<engine::Collider>();
}

Lines withoutStays(const Lines& lines) {
    Lines out;
    // Relies on the form that Journal::note writes, as in "G1: stay Ball". Stays repeat while a
    // pair overlaps and would bury the enters and exits that the tests compare.
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
                 [](const std::string& l) { return l.find(": stay ") == std::string::npos; });
    return out;
}

// Two trigger gates, G1 then G2, and a kinematic ball made last that sits inside both.
class DeliveryTest : public PhysicsTest {
protected:
    DeliveryTest() {
        // The lines of earlier tests would otherwise still be in the list.
        Journal::lines().clear();
        // The order of creation matters here: G1, G2, then the ball is the order the expected
        // lists are built on. On x, G1 spans -1 to 1 and G2 spans -0.5 to 1.5, while the ball
        // spans -0.25 to 0.75.
        g1 = &gate("G1", Vec3(0, 0, 0));
        g2 = &gate("G2", Vec3(0.5f, 0, 0));
        engine::GameObject& b = object("Ball", Vec3(0.25f, 0, 0));
        ball = &b.AddComponent<Journal>();
        b.AddComponent<engine::SphereCollider>().radius = 0.5f;
        b.AddComponent<engine::Rigidbody>().isKinematic = true;
    }
    Journal& gate(const std::string& name, const Vec3& at) {
        engine::GameObject& o = object(name, at);
        auto& journal = o.AddComponent<Journal>();
        auto& c = o.AddComponent<engine::BoxCollider>();
        c.size = Vec3(2, 2, 2);
        c.isTrigger = true;
        return journal;
    }
    Journal* g1 = nullptr;
    Journal* g2 = nullptr;
    Journal* ball = nullptr;
};

TEST_F(DeliveryTest, AGateThatDisablesItselfOnEnterGivesOneEnterThenOneExit) {
    // Switching G2 off leaves a single pair, so the list holds the lines of G1 and the ball alone.
    g2->gameObject().SetActive(false);
    g1->onEnter = [](Journal& self, engine::Collider&) { colliderOf(self).setEnabled(false); };
    // The exit is due early; the further steps show that neither a second exit nor a new enter
    // follows.
    steps(10);
    EXPECT_EQ(Journal::lines(),
              (Lines{"G1: enter Ball", "Ball: enter G1", "G1: exit Ball", "Ball: exit G1"}));
}

TEST_F(DeliveryTest, ReportsWaitForTheDeliveryPointAfterTheStep) {
    g2->gameObject().SetActive(false);
    steps(1);
    ASSERT_EQ(withoutStays(Journal::lines()), (Lines{"G1: enter Ball", "Ball: enter G1"}));
    // The enter lines are dropped so that the checks below see just what disabling the collider
    // brings about.
    Journal::lines().clear();
    colliderOf(*g1).setEnabled(false); // outside any hook, between frames
    EXPECT_TRUE(Journal::lines().empty()) << "physics only queues the exit";
    steps(1);
    EXPECT_EQ(Journal::lines(), (Lines{"G1: exit Ball", "Ball: exit G1"}));
}

struct StayCase {
    const char* name;
    // What G1 does in its first OnTriggerStay.
    void (*act)(engine::World& world, Journal& gate, engine::Collider& other);
    Lines gate; // G1's reports after the frame, stays left out
    Lines ball; // the ball's
    bool ballAlive;
};

void PrintTo(const StayCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case destroys one of the four things that make up the pair, the object or the collider on
// either side, from inside a stay hook.
class DestroyInStayTest : public DeliveryTest, public ::testing::WithParamInterface<StayCase> {};

TEST_P(DestroyInStayTest, EndsThePairWithOneExitAtTheEndOfTheFrame) {
    g2->gameObject().SetActive(false);
    bool done = false;
    g1->onStay = [&](Journal& self, engine::Collider& other) {
        // std::exchange returns the old value, so the action runs on the first stay and `done`
        // blocks it on later ones.
        if (!std::exchange(done, true)) GetParam().act(world(), self, other);
    };
    steps(2); // enter, then the first stay in the second step
    ASSERT_TRUE(done);
    steps(10);
    // The lines are split by listener, because the cases state what each side hears and not how
    // the two sides interleave.
    Lines gate, ballSide;
    for (const std::string& line : withoutStays(Journal::lines()))
        (line.starts_with("G1:") ? gate : ballSide).push_back(line);
    EXPECT_EQ(gate, GetParam().gate);
    EXPECT_EQ(ballSide, GetParam().ball);
    EXPECT_EQ(world().Find("Ball") != nullptr, GetParam().ballAlive);
    // The stay that carried out the destruction is the one counted; a second would mean that the
    // pair was still reported afterwards.
    const auto stays = std::count_if(Journal::lines().begin(), Journal::lines().end(),
                                     [](const std::string& l) { return l == "G1: stay Ball"; });
    EXPECT_EQ(stays, 1) << "no report of a pair once it ended";
}

// The cases differ in who is left to listen. Destroying a collider keeps both journals alive, so
// both sides hear the exit. Destroying a whole object takes its journal along, so just the other
// side hears it: when G1 destroys itself, its own list ends at the enter while the ball still gets
// "exit G1".
INSTANTIATE_TEST_SUITE_P(
    Ways, DestroyInStayTest,
    ::testing::Values(
        StayCase{"TheOtherObject",
                 [](engine::World& w, Journal&, engine::Collider& other) { w.Destroy(other.gameObject()); },
                 {"G1: enter Ball", "G1: exit Ball"},
                 {"Ball: enter G1"}, // a destroyed object's behaviours hear nothing more
                 false},
        StayCase{"TheOtherCollider",
                 [](engine::World& w, Journal&, engine::Collider& other) { w.Destroy(other); },
                 {"G1: enter Ball", "G1: exit Ball"},
                 {"Ball: enter G1", "Ball: exit G1"},
                 true},
        StayCase{"ItsOwnObject",
                 [](engine::World& w, Journal& self, engine::Collider&) { w.Destroy(self.gameObject()); },
                 {"G1: enter Ball"},
                 {"Ball: enter G1", "Ball: exit G1"},
                 true},
        StayCase{"ItsOwnCollider",
                 [](engine::World& w, Journal& self, engine::Collider&) { w.Destroy(colliderOf(self)); },
                 {"G1: enter Ball", "G1: exit Ball"},
                 {"Ball: enter G1", "Ball: exit G1"},
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

struct OrderCase {
    const char* name;
    void (*arrange)(Journal& g1, Journal& g2, Journal& ball);
    Lines expected; // every report of the first three frames, stays left out
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class DeliveryOrderTest : public DeliveryTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DeliveryOrderTest, FollowsTheQueue) {
    // The hooks must be in place before the first step, since the colliders overlap from the start
    // and enter at once.
    GetParam().arrange(*g1, *g2, *ball);
    steps(3);
    EXPECT_EQ(withoutStays(Journal::lines()), GetParam().expected);
}

// Has the signature of Journal::Hook, so the cases can assign it to a hook directly.
void disableOwnCollider(Journal& self, engine::Collider&) {
    colliderOf(self).setEnabled(false);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeliveryOrderTest,
    ::testing::Values(
        // Pairs in the order their colliders were made; within a pair, the one made first is told first.
        OrderCase{"PairsByCreation",
                  [](Journal&, Journal&, Journal&) {},
                  {"G1: enter Ball", "Ball: enter G1", "G2: enter Ball", "Ball: enter G2"}},
        // A hook's exits join the end of the queue: the rest of the step's reports go first.
        OrderCase{"ExitsFromAHookComeAfterTheStep",
                  [](Journal& g1, Journal&, Journal&) { g1.onEnter = disableOwnCollider; },
                  {"G1: enter Ball", "Ball: enter G1", "G2: enter Ball", "Ball: enter G2", "G1: exit Ball",
                   "Ball: exit G1"}},
        // The second side still hears of a pair its first side's hook ended, so its exit has an enter.
        OrderCase{"TheSecondSideHearsAPairTheFirstEnded",
                  [](Journal&, Journal& g2, Journal&) { g2.onEnter = disableOwnCollider; },
                  {"G1: enter Ball", "Ball: enter G1", "G2: enter Ball", "Ball: enter G2", "G2: exit Ball",
                   "Ball: exit G2"}},
        // One collider leaving ends all its pairs, in pair order.
        OrderCase{"TheBallLeavingEndsEveryPair",
                  [](Journal&, Journal&, Journal& ball) {
                      ball.onEnter = [](Journal& self, engine::Collider& other) {
                          // The ball's enter hook runs for G2 as well; the name check keeps the
                          // action to the first pair. G2's enter is already queued by then, so
                          // both of its lines still come before the exits.
                          if (other.gameObject().name == "G1") disableOwnCollider(self, other);
                      };
                  },
                  {"G1: enter Ball", "Ball: enter G1", "G2: enter Ball", "Ball: enter G2", "G1: exit Ball",
                   "Ball: exit G1", "G2: exit Ball", "Ball: exit G2"}},
        // A destroyed object's exits go out at the end of the frame; its own behaviours hear nothing.
        OrderCase{"DestroyedInAHook",
                  [](Journal& g1, Journal&, Journal&) {
                      // G1 is told first, so the ball is destroyed before its own side of the pair
                      // is delivered. That is why "Ball: enter G1" is absent from the list, while
                      // G2 still gets its queued enter.
                      g1.onEnter = [](Journal&, engine::Collider& other) {
                          other.world().Destroy(other.gameObject());
                      };
                  },
                  {"G1: enter Ball", "G2: enter Ball", "G1: exit Ball", "G2: exit Ball"}},
        // Re-enabled inside its own exit, the gate finds the ball again at the next step.
        OrderCase{"ReenabledInItsExit",
                  [](Journal& g1, Journal& g2, Journal&) {
                      // With one pair left, every step runs a full round of enter and exit for
                      // both sides, four lines, so three steps give the twelve lines expected.
                      g2.gameObject().SetActive(false);
                      g1.onEnter = disableOwnCollider;
                      g1.onExit = [](Journal& self, engine::Collider&) { colliderOf(self).setEnabled(true); };
                  },
                  {"G1: enter Ball", "Ball: enter G1", "G1: exit Ball", "Ball: exit G1", "G1: enter Ball",
                   "Ball: enter G1", "G1: exit Ball", "Ball: exit G1", "G1: enter Ball", "Ball: enter G1",
                   "G1: exit Ball", "Ball: exit G1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Movers sweep back and forth through gates while every trigger hook disables, destroys, re-enables
// or adds colliders at random; every behaviour must hear each pair as enter, stays, exit, in turn.
class Meddler final : public engine::Component {
    COMPONENT(Meddler)

public:
    // The state common to all Meddlers of a test. The test owns it and sets the pointer before the
    // first step, because the hooks use it unchecked.
    struct Shared {
        engine::Random random{7};
        // Pairs are keyed by address and in one direction, so each side of an overlap has its own
        // entry and a report missing on one side cannot hide behind the other.
        std::set<std::pair<const void*, const void*>> open; // (listener, other) pairs entered
        std::vector<std::string> faults;
        std::map<std::string, int> actions;
        long enters = 0;
    };
    Shared* shared = nullptr;

    void OnTriggerEnter(engine::Collider& other) override {
        ++shared->enters;
        // insert reports false when the pair is already open, meaning that an enter came twice
        // with no exit between. The bookkeeping comes before meddle(), so the set is up to date
        // whatever the random action sets off.
        if (!shared->open.insert({this, &other}).second) fault("a second enter", other);
        meddle(other);
    }
    void OnTriggerStay(engine::Collider& other) override {
        if (!shared->open.count({this, &other})) fault("a stay without an enter", other);
        meddle(other);
    }
    void OnTriggerExit(engine::Collider& other) override {
        // erase returns the number of entries removed, so 0 means that this listener had no open
        // enter for the collider.
        if (!shared->open.erase({this, &other})) fault("an exit without an enter", other);
        meddle(other);
    }

private:
    void fault(const char* what, engine::Collider& other) {
        shared->faults.push_back(gameObject().name + " heard " + what + " from " + other.gameObject().name);
    }
    void meddle(engine::Collider& other) {
        // Looked up anew in each call, since an earlier hook may have destroyed the collider; the
        // cases that use it allow for null.
        engine::Collider* own = gameObject().GetComponent<engine::Collider>();
        const char* action = nullptr;
        // Values from 5 up reach the default and change nothing, so that some pairs live long
        // enough to get stays.
        switch (shared->random.Range(0, 8)) {
        case 0:
            if (own) {
                own->setEnabled(false);
                action = "disable own";
            }
            break;
        case 1:
            other.setEnabled(false);
            action = "disable other";
            break;
        case 2:
            if (own) {
                own->setEnabled(true);
                action = "enable own";
            }
            break;
        case 3:
            world().Destroy(other);
            action = "destroy other";
            break;
        case 4:
            // Only an object that lost its collider gets a new one. It becomes a trigger on gates
            // alone, so a mover may come back as a solid sphere.
            if (!own) {
                gameObject().AddComponent<engine::SphereCollider>().isTrigger =
                    gameObject().name.starts_with("Gate");
                action = "add own";
            }
            break;
        default:
            break;
        }
        // `action` stays null when the drawn case did not apply, so only actions that were carried
        // out are counted.
        if (action) ++shared->actions[action];
    }
};

const engine::TypeInfo& Meddler::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<Meddler>().build();
    return info;
}

TEST_F(PhysicsTest, EveryEnterGetsOneExitWhileHooksDisableDestroyAndReenableColliders) {
    Meddler::Shared shared;
    std::vector<engine::GameObject*> movers;
    for (int i = 0; i < 4; ++i) {
        // The gates stand at x = 0, 3, 6 and 9 and are 2 wide, which leaves gaps of 1 between
        // them.
        engine::GameObject& gate = object("Gate" + std::to_string(i), Vec3(i * 3.0f, 0, 0));
        gate.AddComponent<Meddler>().shared = &shared;
        auto& c = gate.AddComponent<engine::BoxCollider>();
        c.size = Vec3(2, 2, 2);
        c.isTrigger = true;
    }
    for (int i = 0; i < 5; ++i) {
        engine::GameObject& mover = object("Mover" + std::to_string(i), Vec3(-2.0f + i, 0, 0.2f * i));
        mover.AddComponent<Meddler>().shared = &shared;
        // Movers 0, 2 and 4 are triggers and 1 and 3 are solid, so the gates meet both kinds.
        mover.AddComponent<engine::SphereCollider>().isTrigger = i % 2 == 0;
        mover.AddComponent<engine::Rigidbody>().isKinematic = true;
        movers.push_back(&mover);
    }
    for (int frame = 0; frame < 1200; ++frame) {
        // Each x swings between 4.5 - 6 = -1.5 and 4.5 + 6 = 10.5, across all four gates. A swing
        // takes about 2π / 0.05 = 126 frames, so 1200 frames give over nine of them, and adding i
        // to the phase keeps the movers apart.
        for (std::size_t i = 0; i < movers.size(); ++i)
            movers[i]->transform().localPosition.x = 4.5f + 6.0f * std::sin(frame * 0.05f + i);
        // Colliders switched off stay off only for a while, and lost ones come back.
        if (frame % 7 == 0)
            for (engine::GameObject* o : world().allObjects()) {
                // A lost collider comes back as a trigger sphere, whatever it was before: a gate
                // whose box was destroyed continues as a sphere.
                if (auto* c = o->GetComponent<engine::Collider>())
                    c->setEnabled(true);
                else if (o->GetComponent<Meddler>())
                    o->AddComponent<engine::SphereCollider>().isTrigger = true;
            }
        steps(1);
    }
    // Disabling every collider ends all pairs still open, so each of them is owed an exit.
    for (auto* c : world().componentsOfType<engine::Collider>())
        c->setEnabled(false);
    // Delivers those exits, in a single step on purpose: the exit hooks still meddle, and a
    // collider they enable could enter again at the next step.
    steps(1);
    EXPECT_TRUE(shared.faults.empty()) << shared.faults.size() << " faults, the first: " << shared.faults[0];
    EXPECT_TRUE(shared.open.empty()) << shared.open.size() << " pairs entered and never left";
    // These minimums guard against an empty success. Without enough enters, and enough of each
    // action, a run free of faults would prove little. The names must match those set in meddle(),
    // because operator[] yields 0 for an unknown one.
    EXPECT_GT(shared.enters, 200);
    for (const char* action : {"disable own", "disable other", "enable own", "destroy other", "add own"})
        EXPECT_GT(shared.actions[action], 5) << action;
}

}
