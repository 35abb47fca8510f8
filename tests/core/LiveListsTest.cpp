/*
 * Tests the bookkeeping that the world maintains as the scene changes: the list of enabled
 * components, the hooks a class overrides and each object's activity in the hierarchy. The first
 * and last are table-driven: a fixed small scene is built, the row's function changes it, and the
 * result is compared with the expected labels or with a fresh walk up the parents. Changes must
 * show at once, without waiting for a frame, even where destruction itself is deferred.
 */
#include "tests/core/WorldFixture.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

using Strings = std::vector<std::string>;

namespace {

// A class that overrides nothing the frame calls, so it sits in none of the frame's hook lists.
class Quiet final : public engine::Component {
    COMPONENT(Quiet)
};

const engine::TypeInfo& Quiet::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<Quiet>().build();
    return info;
}

// Three recorders a, b, c (c a child of b); each case changes the scene and names the enabled ones.
struct ListCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work only
    // on what they are given.
    void (*change)(engine::World& world, Recorder& a, Recorder& b, Recorder& c);
    Strings enabled; // by label, in creation order
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class EnabledListTest : public WorldTest, public ::testing::WithParamInterface<ListCase> {};

Strings labels(const std::vector<Recorder*>& list) {
    Strings out;
    for (const Recorder* r : list)
        out.push_back(r->label);
    return out;
}

TEST_P(EnabledListTest, FollowsEnablingDisablingAndDestruction) {
    Recorder& a = recorder("a");
    Recorder& b = recorder("b");
    // Placing c below b lets a change to b's object show whether its children follow.
    Recorder& c = recorder("c", &b.transform());
    // This component is enabled too but is not a Recorder, so it must stay out of each list below.
    hw.world().createObject("quiet").AddComponent<Quiet>();
    ASSERT_EQ(labels(hw.world().enabledComponents<Recorder>()), (Strings{"a", "b", "c"}));
    // The list is checked before and after a frame: a destroyed component has to leave it at once,
    // and the clean-up at the end of the frame must not alter the result.
    GetParam().change(hw.world(), a, b, c);
    EXPECT_EQ(labels(hw.world().enabledComponents<Recorder>()), GetParam().enabled) << "at once";
    hw.step();
    EXPECT_EQ(labels(hw.world().enabledComponents<Recorder>()), GetParam().enabled) << "after the frame";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EnabledListTest,
    ::testing::Values(
        ListCase{"Disabled",
                 [](engine::World&, Recorder& a, Recorder&, Recorder&) { a.setEnabled(false); },
                 {"b", "c"}},
        ListCase{"DisabledAndEnabledKeepsCreationOrder",
                 [](engine::World&, Recorder& a, Recorder&, Recorder&) {
                     a.setEnabled(false);
                     // Enabling again must put a back in its place by creation; simply appending
                     // it would give b, c, a.
                     a.setEnabled(true);
                 },
                 {"a", "b", "c"}},
        ListCase{"ParentDeactivated",
                 [](engine::World&, Recorder&, Recorder& b, Recorder&) { b.gameObject().SetActive(false); },
                 {"a"}},
        ListCase{"ComponentDestroyed",
                 [](engine::World& w, Recorder&, Recorder& b, Recorder&) { w.Destroy(b); },
                 {"a", "c"}},
        ListCase{"ParentDestroyed",
                 [](engine::World& w, Recorder&, Recorder& b, Recorder&) { w.Destroy(b.gameObject()); },
                 {"a"}},
        ListCase{"AddedLater",
                 [](engine::World& w, Recorder&, Recorder&, Recorder&) {
                     // EarlyRecorder is listed under Recorder, so a query by type includes derived
                     // classes. It comes last despite its earlier execution order, because the
                     // list follows creation.
                     w.createObject("d").AddComponent<EarlyRecorder>().label = "d";
                 },
                 {"a", "b", "c", "d"}},
        ListCase{"AddedToAnInactiveObject",
                 [](engine::World& w, Recorder&, Recorder&, Recorder&) {
                     engine::GameObject& d = w.createObject("d");
                     // The object is off before it gets its component, so the recorder is never
                     // enabled and must not enter the list.
                     d.SetActive(false);
                     d.AddComponent<Recorder>().label = "d";
                 },
                 {"a", "b", "c"}},
        ListCase{"Instantiated",
                 [](engine::World& w, Recorder&, Recorder& b, Recorder&) {
                     // The copies start with the labels of their originals, so a mark is added to
                     // tell them apart. The expected list then shows that the copied child is
                     // included and that both copies follow the originals.
                     for (Recorder* r : w.Instantiate(b.gameObject()).GetComponentsInChildren<Recorder>())
                         r->label += "'";
                 },
                 {"a", "b", "c", "b'", "c'"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldTest, FindObjectOfTypeSeesTheFirstEnabledOne) {
    Recorder& a = recorder("a");
    Recorder& b = recorder("b");
    EXPECT_EQ(hw.world().FindObjectOfType<Recorder>(), &a);
    a.gameObject().SetActive(false);
    EXPECT_EQ(hw.world().FindObjectOfType<Recorder>(), &b);
    // No frame is stepped, so a component awaiting destruction must already be invisible to the
    // search. With a's object inactive as well, nothing is left to find.
    hw.world().Destroy(b);
    EXPECT_EQ(hw.world().FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(WorldTest, AClassOverridesTheHooksItOrABaseBelowComponentDeclares) {
    using engine::Hook;
    Recorder& r = recorder("r");
    auto& early = hw.world().createObject("early").AddComponent<EarlyRecorder>();
    auto& quiet = hw.world().createObject("quiet").AddComponent<Quiet>();
    // The casts give both pointers the common base type that the braced list needs.
    for (const engine::Component* c :
         {static_cast<engine::Component*>(&r), static_cast<engine::Component*>(&early)}) {
        for (Hook h : {Hook::FixedUpdate, Hook::Update, Hook::LateUpdate, Hook::OnGUI})
            EXPECT_TRUE(c->overrides(h)) << c->type().name << " hook " << static_cast<int>(h);
        // A hook that the class does not declare must read as absent, so that overrides() is not
        // simply true for each recorder.
        EXPECT_FALSE(c->overrides(Hook::OnTriggerEnter)) << c->type().name;
    }
    for (Hook h : {Hook::FixedUpdate, Hook::Update, Hook::LateUpdate, Hook::OnGUI, Hook::OnTriggerStay})
        EXPECT_FALSE(quiet.overrides(h));
    // The transform is asked through the same call, which shows that a built-in component is not
    // taken for one with an Update.
    EXPECT_FALSE(r.transform().overrides(Hook::Update));
}

// The cached flag must equal the walk to the root it replaces, whatever changed it.
struct ActivityCase {
    const char* name;
    void (*change)(engine::World& world, engine::GameObject& root, engine::GameObject& mid,
                   engine::GameObject& leaf);
};

void PrintTo(const ActivityCase& c, std::ostream* os) {
    *os << c.name;
}

class ActivityTest : public WorldTest, public ::testing::WithParamInterface<ActivityCase> {};

// The slow reference answer: it starts at the object itself and climbs to the top, stopping at the
// first object that is switched off.
bool walkedActivity(const engine::GameObject& object) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}

TEST_P(ActivityTest, CachedActivityMatchesTheHierarchy) {
    engine::World& w = hw.world();
    engine::GameObject& root = w.createObject("root");
    engine::GameObject& mid = w.createObject("mid", &root.transform());
    engine::GameObject& leaf = w.createObject("leaf", &mid.transform());
    // An inactive tree of its own, used by some rows as a place to move or copy objects into.
    w.createObject("other").SetActive(false);
    GetParam().change(w, root, mid, leaf);
    // Going through the world's full list also covers copies made by the change, not just the four
    // objects created above.
    for (engine::GameObject* o : w.allObjects())
        EXPECT_EQ(o->activeInHierarchy(), walkedActivity(*o)) << o->transform().path();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ActivityTest,
    ::testing::Values(
        ActivityCase{"RootOff", [](engine::World&, engine::GameObject& r, engine::GameObject&,
                                   engine::GameObject&) { r.SetActive(false); }},
        ActivityCase{"MidOffThenRootOffAndOn",
                     [](engine::World&, engine::GameObject& r, engine::GameObject& m, engine::GameObject&) {
                         // Switching the root on again must not wake mid, whose own flag is still
                         // off, nor the leaf below it.
                         m.SetActive(false);
                         r.SetActive(false);
                         r.SetActive(true);
                     }},
        ActivityCase{"LeafMovedUnderAnInactiveObject",
                     [](engine::World& w, engine::GameObject&, engine::GameObject&, engine::GameObject& l) {
                         // The first move is under an active parent and the second under an
                         // inactive one, so the leaf turns inactive through its new parent alone
                         // while its own flag stays on.
                         l.transform().SetParent(&w.Find("root")->transform());
                         l.transform().SetParent(&w.findByPath("other")->transform());
                     }},
        ActivityCase{"InactiveSubtreeMovedToTheTop",
                     [](engine::World&, engine::GameObject& r, engine::GameObject& m, engine::GameObject&) {
                         r.SetActive(false);
                         // mid was inactive only because of root. Once detached it has no inactive
                         // parent left, so it and its leaf must become active.
                         m.transform().SetParent(nullptr);
                     }},
        ActivityCase{"CopyOfAnInactiveTree",
                     [](engine::World& w, engine::GameObject& r, engine::GameObject& m, engine::GameObject&) {
                         m.SetActive(false);
                         // The first copy has an active root above an inactive mid. The second is
                         // inactive twice over, through its own flag and through its new parent.
                         w.Instantiate(r);
                         w.Instantiate(m, &w.findByPath("other")->transform());
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

}
