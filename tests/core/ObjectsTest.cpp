/*
 * Pins down how objects live, sleep, get copied and get found in a world, how transforms compose,
 * and what the seeded random generator promises. Most tests build objects carrying a Recorder,
 * drive frames with step or stepSeconds, and read the shared journal to see which hooks ran and in
 * what order. takeJournal hands over the entries and empties the journal, so a call whose result
 * is ignored throws away the start-up hooks before the part under test.
 */
#include "tests/core/WorldFixture.h"

#include "platform/core/World.h"

using Strings = std::vector<std::string>;

TEST_F(WorldTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    Recorder& a = recorder("a");
    // A handle tests false once its target is destroyed, so it can be asked about an object that a
    // plain reference could no longer reach.
    engine::Ref<engine::GameObject> handle = &a.gameObject();
    engine::Ref<Recorder> component = &a;
    hw.step();
    takeJournal();
    hw.world().Destroy(a.gameObject());
    EXPECT_TRUE(handle) << "still there until the frame ends";
    EXPECT_EQ(hw.world().Find("a"), nullptr) << "but no longer found";
    hw.step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    EXPECT_EQ(takeJournal(), (Strings{"a.OnDisable", "a.OnDestroy"}))
        << "destroyed objects get no more updates";
}

TEST_F(WorldTest, DelayedDestroyWaitsItsTime) {
    Recorder& a = recorder("a");
    engine::Ref<engine::GameObject> handle = &a.gameObject();
    hw.world().Destroy(a.gameObject(), 1.0f);
    // The two waits add up to 1.1 seconds, with the 1.0 second deadline falling in the second one.
    hw.stepSeconds(0.9);
    EXPECT_TRUE(handle);
    hw.stepSeconds(0.2);
    EXPECT_FALSE(handle);
}

TEST_F(WorldTest, DestroyingAParentTakesItsChildren) {
    Recorder& parent = recorder("parent");
    Recorder& child = recorder("child", &parent.transform());
    engine::Ref<Recorder> childHandle = &child;
    hw.world().Destroy(parent.gameObject());
    hw.step();
    EXPECT_FALSE(childHandle);
}

TEST_F(WorldTest, DeactivationRunsOnDisableAndStopsUpdates) {
    Recorder& parent = recorder("parent");
    Recorder& child = recorder("child", &parent.transform());
    hw.step();
    takeJournal();
    // The hooks run inside SetActive itself, parent before child, so the journal is full before
    // another frame is stepped.
    parent.gameObject().SetActive(false);
    EXPECT_EQ(takeJournal(), (Strings{"parent.OnDisable", "child.OnDisable"}));
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    hw.step();
    EXPECT_TRUE(journal().empty());
    parent.gameObject().SetActive(true);
    EXPECT_EQ(takeJournal(), (Strings{"parent.OnEnable", "child.OnEnable"}));
}

TEST_F(WorldTest, AwakeWaitsForTheObjectToBecomeActive) {
    auto& object = hw.world().createObject("sleeper");
    // Switching the object off first holds Awake back, which leaves time to set the label that the
    // journal entries will carry.
    object.SetActive(false);
    auto& r = object.AddComponent<Recorder>();
    r.label = "sleeper";
    EXPECT_TRUE(journal().empty());
    object.SetActive(true);
    EXPECT_EQ(takeJournal(), (Strings{"sleeper.Awake", "sleeper.OnEnable"}));
}

TEST_F(WorldTest, InstantiateCopiesTheTreeAndRemapsReferencesIntoIt) {
    Recorder& outside = recorder("outside");
    Recorder& root = recorder("root");
    Recorder& child = recorder("child", &root.transform());
    root.other = &child.gameObject();    // inside the copied tree
    child.other = &outside.gameObject(); // outside it
    root.gameObject().tag = "Enemy";
    root.hits = 7;

    // The quarter turn about y swings forward from +z to +x, which is why forward().x is expected
    // to be 1 below.
    engine::GameObject& copy =
        hw.world().Instantiate(root.gameObject(), engine::Vec3(1, 2, 3), engine::eulerDegrees({0, 90, 0}));
    EXPECT_EQ(copy.name, "root (Clone)");
    EXPECT_EQ(copy.tag, "Enemy");
    auto* copyRoot = copy.GetComponent<Recorder>();
    ASSERT_NE(copyRoot, nullptr);
    EXPECT_EQ(copyRoot->hits, 7);
    // The copied child must be looked up in the copy's own tree, to tell a remapped reference from
    // one still pointing at the original child.
    engine::Transform* copyChild = copy.transform().Find("child");
    ASSERT_NE(copyChild, nullptr);
    EXPECT_EQ(copyRoot->other.get(), &copyChild->gameObject());
    EXPECT_EQ(copyChild->gameObject().GetComponent<Recorder>()->other.get(), &outside.gameObject());
    EXPECT_NEAR(copy.transform().position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(copy.transform().forward().x, 1.0f, 1e-5f);
    // The original is untouched.
    EXPECT_EQ(root.other.get(), &child.gameObject());
    EXPECT_EQ(root.gameObject().name, "root");
}

TEST_F(WorldTest, FindSeesActiveObjectsOnly) {
    Recorder& a = recorder("a");
    Recorder& b = recorder("b");
    Recorder& c = recorder("c");
    a.gameObject().tag = "Player";
    b.gameObject().tag = "Enemy";
    c.gameObject().tag = "Enemy";
    b.gameObject().SetActive(false);
    EXPECT_EQ(hw.world().FindWithTag("Player"), &a.gameObject());
    EXPECT_EQ(hw.world().FindGameObjectsWithTag("Enemy"),
              (std::vector<engine::GameObject*>{&c.gameObject()}));
    EXPECT_EQ(hw.world().Find("b"), nullptr);
    EXPECT_EQ(hw.world().findByPath("b"), &b.gameObject()) << "paths reach inactive objects";
}

TEST_F(WorldTest, NamedCallReachesEveryComponentThatHasTheMethod) {
    Recorder& a = recorder("a");
    // A second Recorder on the same object shows that a named call doesn't stop at the first
    // component that has the method.
    auto& second = a.gameObject().AddComponent<Recorder>();
    a.gameObject().SendMessage("Hit");
    a.gameObject().SendMessage("NoSuchMethod"); // silently nothing
    EXPECT_EQ(a.hits, 1);
    EXPECT_EQ(second.hits, 1);
}

TEST_F(WorldTest, TransformHierarchyComposesPlacement) {
    Recorder& parent = recorder("parent");
    Recorder& child = recorder("child", &parent.transform());
    // The parent's quarter turn about y carries the child's offset of 2 along z onto x, so the
    // child lands at 10 + 2 = 12 on x and 0 on z.
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localRotation = engine::eulerDegrees({0, 90, 0});
    child.transform().localPosition = {0, 0, 2};
    const engine::Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 12.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    // Passing true keeps the world placement: the local fields are rewritten to take over what the
    // parent contributed.
    child.transform().SetParent(nullptr, true);
    EXPECT_NEAR(child.transform().position().x, 12.0f, 1e-5f);
    EXPECT_NEAR(child.transform().forward().x, 1.0f, 1e-5f);
}

TEST(RandomTest, IntegerRangeExcludesTheTopAndFloatRangeIncludesIt) {
    engine::Random random(42);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        // Integer arguments pick the overload that leaves out the top, so only 3, 4 and 5 can come
        // up; float arguments pick the other one.
        const int v = random.Range(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
        sawLow |= v == 3;
        const float f = random.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty integer range gives back its lower bound.
    EXPECT_EQ(random.Range(5, 5), 5);
    engine::Random again(42);
    engine::Random other(42);
    EXPECT_EQ(again.Range(0, 1000000), other.Range(0, 1000000)) << "same seed, same sequence";
}

using DeadHandleDeathTest = WorldTest;

// GoogleTest runs suites whose names end in DeathTest ahead of the others, and the alias gives
// this one such a name while keeping the fixture. Each EXPECT_DEATH statement runs in a child
// process, so the fault ends that process and the test goes on.
TEST_F(DeadHandleDeathTest, ReachingThroughOneStopsTheGameNamingWhatItWas) {
    engine::GameObject& stand = hw.world().createObject("Stand");
    // The seat sits below the stand so that the message has a full path to name, "Stand/Seat",
    // even after both objects are gone.
    Recorder& seat = recorder("Seat", &stand.transform());
    engine::Ref<engine::GameObject> object = &stand;
    engine::Ref<Recorder> component = &seat;
    hw.world().Destroy(stand);
    hw.step();
    ASSERT_FALSE(object);
    ASSERT_FALSE(component);
    EXPECT_DEATH(component->Hit(),
                 "fault: a handle to Recorder on \"Stand/Seat\" was used after it was destroyed");
    EXPECT_DEATH((void)object->name, "fault: a handle to object \"Stand\" was used after it was destroyed");
    EXPECT_DEATH(engine::Ref<Recorder>()->Hit(), "fault: an empty handle was used");
}
