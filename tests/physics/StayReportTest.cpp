/*
 * Checks that stay reports are built only when a component that overrides the stay callback is
 * there to take them, and that they are delivered in order. Two listener components, one for stays
 * and one for enters, write to a shared journal that the fixture clears before each test. The
 * fixture places a ball inside a trigger gate, and its helper runs a bare physics step so that
 * queued reports can be seen before they are delivered. A step through the fixture then hands them
 * out.
 */
#include "tests/physics/PhysicsFixture.h"

#include "platform/core/Describe.h"

using engine::Vec3;
using Lines = std::vector<std::string>;

namespace {

// Shared by the listeners of a test, so its order is the order of delivery across objects.
Lines journal;

// Takes stays only, or enters only: what a class overrides decides whether stays are built for it.
class StayOnly final : public engine::Component {
    COMPONENT(StayOnly)

public:
    void OnTriggerStay(engine::Collider& other) override {
        // The listener's own object comes first, then the other one; the tests match this text
        // exactly or search it for " stay ".
        journal.push_back(gameObject().name + " stay " + other.gameObject().name);
    }
};

class EnterOnly final : public engine::Component {
    COMPONENT(EnterOnly)

public:
    void OnTriggerEnter(engine::Collider& other) override {
        journal.push_back(gameObject().name + " enter " + other.gameObject().name);
    }
};

const engine::TypeInfo& StayOnly::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<StayOnly>().build();
    return info;
}

const engine::TypeInfo& EnterOnly::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<EnterOnly>().build();
    return info;
}

class StayReportTest : public PhysicsTest {
protected:
    StayReportTest() { journal.clear(); }
    // A static trigger gate, and inside it a ball on a child of a kinematic body.
    void build() {
        gate = &object("Gate", Vec3(0, 1, 0));
        auto& box = gate->AddComponent<engine::BoxCollider>();
        box.size = Vec3(2, 2, 2);
        box.isTrigger = true;
        body = &object("Body", Vec3(0, 1, 0));
        body->AddComponent<engine::Rigidbody>().isKinematic = true;
        // The ball has a collider but no body of its own and moves with its parent, so object,
        // collider and body sit on different objects for the listener cases.
        ballObject = &world().createObject("Ball", &body->transform());
        ballObject->AddComponent<engine::SphereCollider>().radius = 0.5f;
    }
    // Whether one physics step, once the pair is old, leaves reports to deliver.
    bool stepQueuesReports() {
        // The first steps get the enter out of the way. The last one calls the physics directly,
        // because steps() would also deliver the reports and leave nothing to look at.
        steps(3);
        physics().fixedStep(world(), kStep);
        return !world().contacts().empty();
    }

public:
    // Public because the table of cases takes pointers to these members from outside the class.
    engine::GameObject* gate = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* ballObject = nullptr;
};

struct ListenerCase {
    const char* name;
    // A pointer to member, since the objects do not exist yet when the table is made; it is
    // resolved after build().
    engine::GameObject* StayReportTest::*holder; // null: nobody takes stays
    bool built;
};

void PrintTo(const ListenerCase& c, std::ostream* os) {
    *os << c.name;
}

class StayListenerTest : public StayReportTest, public ::testing::WithParamInterface<ListenerCase> {};

TEST_P(StayListenerTest, StaysAreBuiltOnlyForThoseWhoTakeThem) {
    build();
    // Both sides take enters in each case, which shows that an enter listener alone does not cause
    // stays to be built.
    gate->AddComponent<EnterOnly>();
    ballObject->AddComponent<EnterOnly>();
    if (GetParam().holder) (this->*GetParam().holder)->AddComponent<StayOnly>();
    EXPECT_EQ(stepQueuesReports(), GetParam().built);
    // Delivers what the direct physics step left queued, so that the journal can be compared with
    // it.
    steps(1);
    const long stays = std::count_if(journal.begin(), journal.end(), [](const std::string& l) {
        return l.find(" stay ") != std::string::npos;
    });
    EXPECT_EQ(stays > 0, GetParam().built);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Gate enter Ball"), 1) << "enters come regardless";
}

INSTANTIATE_TEST_SUITE_P(Where, StayListenerTest,
                         ::testing::Values(ListenerCase{"Nobody", nullptr, false},
                                           ListenerCase{"OnTheTrigger", &StayReportTest::gate, true},
                                           ListenerCase{"OnTheOtherCollider", &StayReportTest::ballObject,
                                                        true},
                                           ListenerCase{"OnTheBodyItMovesWith", &StayReportTest::body, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StayReportTest, ListenerAddedLaterGetsStaysAndOneDestroyedStopsThem) {
    build();
    EXPECT_FALSE(stepQueuesReports());
    // The pair has been overlapping for several steps by now, so the stays must start without a
    // new enter.
    engine::Component& listener = ballObject->AddComponent<StayOnly>();
    EXPECT_TRUE(stepQueuesReports());
    world().Destroy(listener);
    // Lets the destroyed component be removed before the question is asked again.
    steps(1);
    EXPECT_FALSE(stepQueuesReports()) << "its class no longer on the object";
}

TEST_F(StayReportTest, StaysGoOutInOrderAmongTheOtherReports) {
    // Three gates round one ball, made in this order; the middle one takes only enters.
    engine::GameObject& ball = object("Ball", Vec3(0, 1, 0));
    ball.AddComponent<engine::SphereCollider>().radius = 0.5f;
    ball.AddComponent<engine::Rigidbody>().isKinematic = true;
    for (const char* name : {"G1", "G2", "G3"}) {
        engine::GameObject& g = object(name, Vec3(0, 1, 0));
        auto& box = g.AddComponent<engine::BoxCollider>();
        box.size = Vec3(2, 2, 2);
        box.isTrigger = true;
        // Compares the text; two char pointers would compare addresses.
        if (name == std::string("G2"))
            g.AddComponent<EnterOnly>();
        else
            g.AddComponent<StayOnly>();
    }
    // The step of the enter brings no stays: G1 and G3 would have written them here.
    steps(1);
    EXPECT_EQ(journal, (Lines{"G2 enter Ball"}));
    journal.clear();
    steps(2);
    EXPECT_EQ(journal, (Lines{"G1 stay Ball", "G3 stay Ball", "G1 stay Ball", "G3 stay Ball"}));
}

}
