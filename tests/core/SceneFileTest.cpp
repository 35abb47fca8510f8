/*
 * Checks how scene and template files are loaded, and what is reported when they are broken. Tests
 * write JSON into a temporary content directory and load it through a headless world. Broken files
 * are judged by the list of problems that comes back, good ones by the objects, references and
 * journal entries they leave behind. Limits on nesting and object count are tried on both sides,
 * and a failed load must leave the running scene alone.
 */
#include "tests/core/Recorder.h"
#include "tests/support/HeadlessWorld.h"

#include "platform/core/JsonFile.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

class SceneFileTest : public ::testing::Test {
protected:
    // The directory is declared before the world, so it exists when its path is handed over and is
    // removed only after the world is gone.
    SceneFileTest() : hw(content.path()) {
        // Scene files name component types by text, so Recorder has to be registered before a file
        // that uses it is loaded. The journal outlives each test and is emptied here.
        hw.world().types().add<Recorder>();
        Recorder::journal().clear();
    }
    // The loader's problems for a scene file with these objects.
    std::vector<std::string> problemsOf(const std::string& objects) {
        // The argument is the inside of the "objects" list: several objects are separated by
        // commas, and the brackets are added here.
        return hw.problemsLoading(content, "Broken", "{\"objects\": [" + objects + "]}");
    }
    test::TempDir content;
    test::HeadlessWorld hw;
};

// One broken scene: the name becomes part of the test's name, and the objects text goes to
// problemsOf as it is.
struct BrokenCase {
    const char* name;
    const char* objects;
    std::vector<const char*> expected; // fragments of the one problem reported
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase. It makes a failing case show its name instead of its raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the fixture with the case parameter, so each case gets a fresh directory and world.
class BrokenSceneTest : public SceneFileTest, public ::testing::WithParamInterface<BrokenCase> {};

// Exactly one problem must come back, so a single mistake may not set off follow-up reports.
TEST_P(BrokenSceneTest, NamesTheFileObjectAndField) {
    const BrokenCase& c = GetParam();
    test::expectOneProblemNaming(problemsOf(c.objects), "Broken.json", c.expected);
}

// The names become test names, so they must be unique and hold only letters and digits. The
// expected paths are built from object names down the tree, such as "A/B", with "?" standing in
// where the name itself is unusable. Values are refused instead of being bent to fit: 1.5 is not
// cut down to an integer, and 1e400, past the largest double of about 1.8e308, does not become
// infinity.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenSceneTest,
    ::testing::Values(
        BrokenCase{"UnknownType",
                   R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
                   {"object \"A/B\"", "unknown component type \"Nope\""}},
        BrokenCase{"UnknownField",
                   R"({"name": "A", "components": [{"type": "Recorder", "lable": "x"}]})",
                   {"object \"A\"", "field \"Recorder.lable\"", "no field"}},
        BrokenCase{"WrongType",
                   R"({"name": "A", "components": [{"type": "Recorder", "hits": "three"}]})",
                   {"field \"Recorder.hits\"", "expected an integer"}},
        BrokenCase{"FloatForInt",
                   R"({"name": "A", "components": [{"type": "Recorder", "hits": 1.5}]})",
                   {"field \"Recorder.hits\""}},
        BrokenCase{"UnresolvedReference",
                   R"({"name": "A", "components": [{"type": "Recorder", "other": "@Nowhere/Child"}]})",
                   {"field \"Recorder.other\"", "unresolved reference \"@Nowhere/Child\""}},
        BrokenCase{"MissingChild",
                   R"({"name": "A", "components": [{"type": "Recorder", "other": "@A/Child"}]})",
                   {"\"A\" has no child \"Child\""}},
        BrokenCase{
            "WrongComponent",
            R"({"name": "A", "components": [{"type": "Text", "text": "@A"}, {"type": "Button", "targetGraphic": "@A"}]})",
            {"field \"Button.targetGraphic\"", "no component of the field's type"}},
        BrokenCase{"BindingToMissingMethod",
                   R"({"name": "A", "components": [{"type": "Recorder"}, {"type": "Button",
                       "onClick": [{"target": "@A#Recorder", "method": "Jump"}]}]})",
                   {"field \"Button.onClick[0].target\"", "Recorder has no method \"Jump\""}},
        BrokenCase{"BindingWithWrongArgument",
                   R"({"name": "A", "components": [{"type": "Recorder"}, {"type": "Button",
                       "onClick": [{"target": "@A#Recorder", "method": "Hit", "arg": true}]}]})",
                   {"takes nothing"}},
        BrokenCase{
            "AmbiguousPath",
            R"({"name": "A", "components": [{"type": "Recorder", "other": "@B"}]}, {"name": "B"}, {"name": "B"})",
            {"ambiguous"}},
        BrokenCase{"UnknownAsset",
                   R"({"name": "A", "components": [{"type": "AudioSource", "clip": "asset:nothing"}]})",
                   {"field \"AudioSource.clip\"", "no asset called \"nothing\""}},
        BrokenCase{
            "ClassCheck",
            R"({"name": "A", "children": [{"name": "T", "components": [{"type": "Text", "alignment": "middle"}]}]})",
            {"object \"A/T\"", "field \"Text.alignment\""}},
        BrokenCase{"UnknownObjectKey",
                   R"({"name": "A", "colour": "red"})",
                   {"object \"A\"", "unknown key \"colour\""}},
        BrokenCase{"BadVector", R"({"name": "A", "position": [1, 2]})", {"field \"position\"", "3 numbers"}},
        BrokenCase{"NameNotAString",
                   R"({"name": "A", "children": [{"name": 5}]})",
                   {"object \"A/?\"", "field \"name\"", "expected a string"}},
        BrokenCase{
            "NumberPastADouble",
            R"({"name": "A", "children": [{"name": "T", "components": [{"type": "Text", "fontSize": 1e400}]}]})",
            {"object \"A/T\"", "field \"Text.fontSize\"", "1e400", "outside the range"}},
        BrokenCase{"NumberPastADoubleInAVector",
                   R"({"name": "A", "position": [0, -1e999, 0]})",
                   {"object \"A\"", "field \"position\"", "outside the range"}},
        BrokenCase{
            "MissingTemplate", R"({"template": "NoSuchThing"})", {"NoSuchThing.json", "cannot be read"}}),
    [](const auto& info) { return std::string(info.param.name); });

// `levels` objects, each the only child of the one before.
std::string chainOfChildren(int levels) {
    // Each level opens a brace and a bracket, so it costs two levels of JSON nesting. Two levels
    // give {"name": "N", "children": [{"name": "N", "children": []}]}, and zero gives an empty
    // text.
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += R"({"name": "N", "children": [)";
    for (int i = 0; i < levels; ++i)
        text += "]}";
    return text;
}

TEST_F(SceneFileTest, NestingPastTheLimitIsOneProblemNotACrash) {
    struct Case {
        const char* name;
        std::string objects;
        bool loads;
    };
    // The wrapper around the objects already takes two levels, its brace and its list. With a
    // limit of 256 that leaves (256 - 2) / 2 = 127 objects, which use 2 + 254 = 256 levels
    // exactly. The far larger cases are deep enough to threaten the stack of a reader that
    // recursed without a limit.
    const Case cases[] = {
        {"children at the limit", chainOfChildren((engine::kMaxJsonDepth - 2) / 2), true},
        {"children past the limit", chainOfChildren(20000), false},
        {"lists past the limit",
         R"({"name": "A", "position": )" + std::string(60000, '[') + std::string(60000, ']') + "}", false},
    };
    for (const Case& c : cases) {
        const auto problems = problemsOf(c.objects);
        if (c.loads) {
            // The message after << is evaluated only when the check fails, so front() is never
            // called on an empty list.
            EXPECT_TRUE(problems.empty()) << c.name << ": " << problems.front();
        } else {
            test::expectOneProblemNaming(problems, "Broken.json", {"nested deeper than 256 levels"});
        }
    }
}

TEST_F(SceneFileTest, TemplatesPlacedInTemplatesNestNoDeeperThanTheLimit) {
    // Each template is a chain of 100 objects ending in the one before: Chain3 is 301 levels deep.
    content.write("templates/Chain0.json", R"({"objects": [{"name": "End"}]})");
    // Each file on its own nests about 203 JSON levels, within what the reader accepts. Only the
    // placed total grows, from 1 to 101, 201 and 301 objects, so this reaches the limit on
    // expansion and not the one on parsing.
    for (int i = 1; i <= 3; ++i) {
        std::string chain = R"({"template": "Chain)" + std::to_string(i - 1) + "\"}";
        for (int level = 0; level < 100; ++level)
            chain = R"({"name": "L", "children": [)" + chain + "]}";
        content.write("templates/Chain" + std::to_string(i) + ".json", R"({"objects": [)" + chain + "]}");
    }
    // Chain2 with its 201 levels still loads. Chain3 goes over, and the problem is pinned to the
    // "template" field inside the file being expanded, not to the scene that asked for it.
    EXPECT_TRUE(problemsOf(R"({"template": "Chain2"})").empty());
    test::expectOneProblemNaming(problemsOf(R"({"name": "A", "children": [{"template": "Chain3"}]})"),
                                 "Chain3.json", {"field \"template\"", "deeper than 256 levels"});
}

TEST_F(SceneFileTest, TemplatesThatExpandPastTheObjectLimitAreOneProblem) {
    // Each template holds ten of the one before: Grow5 expands to 111111 objects.
    content.write("templates/Grow0.json", R"({"objects": [{"name": "Leaf"}]})");
    // Each step makes one object plus ten copies of the step before: 1, 11, 111, 1111, 11111,
    // 111111. Small files can therefore ask for a huge scene.
    for (int i = 1; i <= 5; ++i) {
        std::string children;
        for (int k = 0; k < 10; ++k)
            children += std::string(k ? ", " : "") + R"({"template": "Grow)" + std::to_string(i - 1) + "\"}";
        content.write("templates/Grow" + std::to_string(i) + ".json",
                      R"({"objects": [{"name": "Grow", "children": [)" + children + "]}]}");
    }
    EXPECT_TRUE(problemsOf(R"({"template": "Grow4"})").empty()) << "11111 objects are allowed";
    // Kept in a named string because the expected fragments are plain character pointers, which
    // must stay valid through both checks below.
    const std::string limit =
        "more than " + std::to_string(engine::SceneLoader::kMaxSceneObjects) + " objects";
    // One Grow4 fits, but five make 55555 objects and "A" one more, so the count has to run over
    // the whole scene and not start again for each template. The report names the placed object
    // after its template, "Grow4", although the template's own object is called "Grow".
    std::string fiveOfThem;
    for (int k = 0; k < 5; ++k)
        fiveOfThem += std::string(k ? ", " : "") + R"({"template": "Grow4"})";
    test::expectOneProblemNaming(problemsOf(R"({"name": "A", "children": [)" + fiveOfThem + "]}"),
                                 "Broken.json", {"object \"A/Grow4\"", limit.c_str()});
    test::expectOneProblemNaming(problemsOf(R"({"name": "A", "children": [{"template": "Grow5"}]})"),
                                 "Grow5.json", {limit.c_str()});
    EXPECT_EQ(hw.world().findByPath("A"), nullptr) << "nothing of the broken file is left";
}

TEST_F(SceneFileTest, EveryProblemOfAFileIsReported) {
    // Three faults in two objects: an integer field given text, a text field given a number, and
    // an unknown type. Loading has to go on past each of them to report them all.
    const auto problems =
        problemsOf(R"({"name": "A", "components": [{"type": "Recorder", "hits": "x", "label": 3}]},
                                        {"name": "B", "components": [{"type": "Nope"}]})");
    EXPECT_EQ(problems.size(), 3u);
}

TEST_F(SceneFileTest, BrokenSceneLeavesTheRunningSceneAsItWas) {
    content.write("scenes/Good.json",
                  R"({"objects": [{"name": "Keeper", "components": [{"type": "Recorder"}]}]})");
    hw.load("Good");
    // The handle would turn false if Keeper were destroyed, so it also tells the original object
    // from one loaded again under the same name.
    engine::Ref<engine::GameObject> keeper = hw.world().Find("Keeper");
    EXPECT_FALSE(problemsOf(R"({"name": "A", "components": [{"type": "Nope"}]})").empty());
    EXPECT_TRUE(keeper);
    EXPECT_EQ(hw.world().sceneName(), "Good");
    EXPECT_EQ(hw.world().findByPath("A"), nullptr) << "nothing of the broken file is left";
}

TEST_F(SceneFileTest, NotJsonAndMissingFilesAreNamed) {
    // The text stops right after the list is opened, so the parser runs out of input.
    content.write("scenes/Garbled.json", "{\"objects\": [");
    // The inner catch looks at the message and throws again, because EXPECT_THROW has to see the
    // exception leave the block.
    EXPECT_THROW(
        {
            try {
                hw.world().loadSceneNow("Garbled");
            } catch (const engine::SceneError& e) {
                EXPECT_NE(std::string(e.what()).find("Garbled.json: not valid JSON"), std::string::npos);
                throw;
            }
        },
        engine::SceneError);
    EXPECT_THROW(hw.world().loadSceneNow("Absent"), engine::SceneError);
    EXPECT_THROW(hw.world().loadSceneNow("../scenes/Garbled"), engine::SceneError)
        << "scene names are not paths";
}

TEST_F(SceneFileTest, ReferencesResolveAcrossTheWholeFileAndWakeInFileOrder) {
    // "First" points at an object that comes later in the file, so references can only be resolved
    // once all the objects exist.
    content.write("scenes/Linked.json", R"({"objects": [
        {"name": "First", "components": [{"type": "Recorder", "label": "first", "other": "@Second/Inner"}]},
        {"name": "Second", "children": [{"name": "Inner", "components": [{"type": "Recorder", "label": "inner"}]}]}]})");
    hw.load("Linked");
    auto* first = hw.world().Find("First")->GetComponent<Recorder>();
    EXPECT_EQ(first->other.get(), hw.world().findByPath("Second/Inner"));
    // Each component gets Awake and OnEnable together before the next one wakes. No Start or
    // Update is listed, as no frame has run yet.
    EXPECT_EQ(Recorder::journal(),
              (std::vector<std::string>{"first.Awake", "first.OnEnable", "inner.Awake", "inner.OnEnable"}));
}

TEST_F(SceneFileTest, TemplatesArePlacedWithOverridesAndKeepTheirInnerReferences) {
    // The inner reference is written with the template's own root name, and it must still find the
    // right Flag after the placed copies are renamed.
    content.write("templates/Runner.json", R"({"objects": [{"name": "Runner", "tag": "Enemy",
        "components": [{"type": "Recorder", "label": "runner", "other": "@Runner/Flag", "hits": 1}],
        "children": [{"name": "Flag"}]}]})");
    // "Runner 2" changes only hits. Its Recorder entry is merged into the template's component,
    // which is why its reference to Flag survives.
    content.write("scenes/Field.json", R"({"objects": [
        {"template": "Runner", "name": "Runner 1", "position": [5, 0, 0]},
        {"template": "Runner", "name": "Runner 2", "components": [{"type": "Recorder", "hits": 9}]},
        {"name": "Spawner", "components": [{"type": "Recorder", "other": "template:Runner"}]}]})");
    hw.load("Field");
    auto* one = hw.world().Find("Runner 1")->GetComponent<Recorder>();
    auto* two = hw.world().Find("Runner 2")->GetComponent<Recorder>();
    EXPECT_EQ(one->other.get(), hw.world().findByPath("Runner 1/Flag"));
    EXPECT_EQ(two->other.get(), hw.world().findByPath("Runner 2/Flag"));
    EXPECT_EQ(one->hits, 1);
    EXPECT_EQ(two->hits, 9);
    EXPECT_EQ(hw.world().Find("Runner 1")->tag, "Enemy");
    EXPECT_FLOAT_EQ(hw.world().Find("Runner 1")->transform().position().x, 5.0f);
    // The template itself is no part of the scene, but a spawner can copy it.
    EXPECT_EQ(hw.world().FindGameObjectsWithTag("Enemy").size(), 2u);
    auto* spawner = hw.world().Find("Spawner")->GetComponent<Recorder>();
    ASSERT_TRUE(spawner->other);
    // The template is tagged "Enemy" as well, yet lookups don't see it: the count is 2 for the
    // placed runners and reaches 3 only through this copy.
    engine::GameObject& copy = hw.world().Instantiate(*spawner->other);
    EXPECT_EQ(copy.name, "Runner (Clone)");
    EXPECT_EQ(hw.world().FindGameObjectsWithTag("Enemy").size(), 3u);
}

TEST_F(SceneFileTest, SurvivorsStayAcrossSceneLoads) {
    content.write("scenes/One.json", R"({"objects": [{"name": "Ads", "survive": true}, {"name": "Local"}]})");
    content.write("scenes/Two.json", R"({"objects": [{"name": "Other"}]})");
    hw.load("One");
    engine::Ref<engine::GameObject> ads = hw.world().Find("Ads");
    engine::Ref<engine::GameObject> local = hw.world().Find("Local");
    // LoadScene only asks for the change, unlike loadSceneNow, so the old objects live on until
    // the next step.
    hw.world().LoadScene("Two");
    EXPECT_TRUE(local) << "a load takes effect at the start of the next frame";
    hw.step();
    EXPECT_TRUE(ads);
    EXPECT_FALSE(local);
    EXPECT_NE(hw.world().Find("Other"), nullptr);
    EXPECT_EQ(hw.world().sceneName(), "Two");
}

TEST_F(SceneFileTest, OnlyTopLevelObjectsMaySurvive) {
    // "B" is refused because it hangs below "A", which itself is not marked to survive.
    const auto problems = problemsOf(R"({"name": "A", "children": [{"name": "B", "survive": true}]})");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("only objects at the top"), std::string::npos);
}

}
