/*
 * Checks a tab group that shows one of three panels together with the highlight of the same index.
 * The scene is built as text, loaded into a headless world and stepped once, after which the tests
 * call BarFunc directly or through a button bound to it. The outcome is read from which objects
 * are active, from CurrentActiveBar and from the count of logged errors.
 */
#include "menus/ActiveBarsC.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

namespace {

// Three hidden panels with hidden highlights, a tab group over them and a button for tab 2.
std::string tabScene(const std::string& highlights = R"(["@H0", "@H1", "@H2"])") {
    // Each entry ends in a comma, which stays valid JSON because the Tabs object always follows
    // them.
    std::string objects;
    for (const char* name : {"P0", "P1", "P2", "H0", "H1", "H2"})
        objects += R"({"name": ")" + std::string(name) + R"(", "active": false},)";
    return R"({"objects": [)" + objects + R"(
        {"name": "Tabs", "components": [{"type": "ActiveBarsC", "PlayerBars": ["@P0", "@P1", "@P2"],
            "btnBackGrounds": )" +
           highlights + R"(}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Tab2", "components": [{"type": "Button", "onClick": [
                {"target": "@Tabs#ActiveBarsC", "method": "BarFunc", "arg": 2}]}]}]}]})";
}

class ActiveBarsTest : public ::testing::Test {
protected:
    ActiveBarsTest() : hw(content.path()) {}

    void load() {
        // ASSERT_TRUE needs a function returning void, and a failure leaves load() alone, not the
        // test that called it.
        ASSERT_TRUE(hw.problemsLoading(content, "Tabs", tabScene()).empty());
        // The group picks its first panel while running, so without this step a case with no calls
        // could not expect "P0".
        hw.step();
    }
    ActiveBarsC& tabs() { return *hw.world().findByPath("Tabs")->GetComponent<ActiveBarsC>(); }
    // Which of the three panels (and, separately, highlights) are shown, as "P0", "P02"...
    std::string shown(char prefix) {
        // With panels 0 and 2 both active this gives "P02", so a panel left open by mistake shows
        // up in the comparison.
        std::string out(1, prefix);
        for (int i = 0; i < 3; ++i)
            if (hw.world().findByPath(prefix + std::to_string(i))->activeSelf()) out += std::to_string(i);
        return out;
    }
    std::size_t errors() {
        std::size_t n = 0;
        // The comparison adds 1 for an error line and 0 for any other.
        for (const auto& line : hw.world().log().lines())
            n += line.level == engine::Log::Level::Error;
        return n;
    }

    // Declared before hw because members are built in declaration order and hw takes the path of
    // this folder.
    test::TempDir content;
    test::HeadlessWorld hw;
};

}

TEST_F(ActiveBarsTest, ShowsOnePanelAndItsHighlightAtATime) {
    struct Case {
        const char* name;
        std::vector<int> calls;
        const char* panels;
        std::size_t loggedLines;
    };
    const Case cases[] = {
        {"the first panel when it first runs", {}, "P0", 0},
        {"another panel hides the first", {2}, "P2", 0},
        {"each change hides the one before", {2, 1}, "P1", 0},
        {"the shown index ends shown", {1, 1}, "P1", 0},
        {"an index past the end changes nothing", {3}, "P0", 1},
        {"a negative index changes nothing", {-1}, "P0", 1},
        {"a bad index after a good one keeps the good one", {2, 5, -4}, "P2", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading again hides the panels and highlights once more, so no case starts from the
        // result of the one before.
        load();
        // Lines logged while loading must not count towards the errors of the calls.
        hw.world().log().clear();
        for (int index : c.calls)
            tabs().BarFunc(index);
        EXPECT_EQ(shown('P'), c.panels);
        // Skipping the first character turns "P2" into "2", hence "H2": the highlight must carry
        // the panel's index.
        EXPECT_EQ(shown('H'), std::string("H") + (c.panels + 1));
        EXPECT_EQ(errors(), c.loggedLines);
        // The digit becomes a number, '2' - '0' being 2. For the calls 2, 5, -4 the two bad
        // indexes log an error each and leave it at 2.
        const int expectedCurrent = c.panels[1] - '0';
        EXPECT_EQ(tabs().CurrentActiveBar, expectedCurrent);
    }
}

TEST_F(ActiveBarsTest, ATabButtonPassesItsPanelsIndex) {
    load();
    ASSERT_TRUE(hw.world().findByPath("Canvas/Tab2")->GetComponent<engine::Button>()->Click());
    EXPECT_EQ(shown('P'), "P2");
    EXPECT_EQ(shown('H'), "H2");
}

TEST_F(ActiveBarsTest, AGroupWithoutAHighlightPerPanelIsAFaultOfTheScene) {
    // Two highlights for three panels must be reported at load time, before anything could index
    // past the shorter list.
    test::expectOneProblemNaming(hw.problemsLoading(content, "Tabs", tabScene(R"(["@H0", "@H1"])")),
                                 "Tabs.json", {"Tabs", "btnBackGrounds", "one highlight per panel"});
}
