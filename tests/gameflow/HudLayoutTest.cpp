#include "behaviours/HealthBarC.h"
#include "gameflow/GameController.h"
#include "menus/ActiveBarsC.h"
#include "platform/core/World.h"
#include "platform/input/Joystick.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>

namespace {

using engine::UiRect;

struct Screen {
    const char* name;
    int width, height;
};

// The sizes players' windows and screens come in, from 4:3 to 21:9.
const Screen kScreens[] = {{"720p", 1280, 720},   {"1080p", 1920, 1080},    {"XGA", 1024, 768},
                           {"SVGA", 800, 600},    {"WXGA", 1280, 800},      {"SXGA", 1280, 1024},
                           {"Laptop", 1366, 768}, {"UltraWide", 2560, 1080}};

// The parts of the playing HUD, each of which must stay clear of the others and of the middle of the
// screen, where the bull and the people are. A backing stands for the texts it holds.
const char* kPlayBlocks[] = {"Hud/CountersBacking",
                             "Hud/Timer",
                             "Hud/ScoreBacking",
                             "Hud/Combo",
                             "Hud/Race/Position",
                             "Hud/Race/Finish",
                             "Hud/QuestPop/Instruction",
                             "Hud/Hint",
                             "Hud/Check",
                             "Controls/Pause",
                             "Controls/Walk",
                             "Controls/Look",
                             "Controls/Joystick",
                             "Controls/Attack",
                             "Controls/Jump",
                             "Controls/RunAttack",
                             "Controls/JumpAttack",
                             "Controls/Boost"};

// What each backing holds: its texts must lie on it.
const std::map<std::string, std::vector<std::string>> kBackings = {
    {"Hud/CountersBacking",
     {"Hud/Quest", "Hud/Counters/Runners", "Hud/Counters/Runners/Icon", "Hud/Counters/Runners/Caption",
      "Hud/Counters/Fighters", "Hud/Counters/Fighters/Icon", "Hud/Counters/Fighters/Caption",
      "Hud/Counters/RunnersPop", "Hud/Counters/FightersPop"}},
    {"Hud/ScoreBacking", {"Hud/ScoreBadge/Label", "Hud/ScoreBadge/Score"}},
    {"Hud/RaceBacking", {"Hud/Race/Position", "Hud/Race/Finish"}}};

const char* kLinesAPanelMustNotCut[] = {
    "Hud/Timer",       "Hud/CountersBacking", "Hud/ScoreBacking", "Hud/QuestPop/InstructionBacking",
    "Hud/HintBacking", "Hud/Race/Position",   "Hud/Race/Finish"};

const char* kPanels[] = {"Hud/StartPanel", "Hud/SuccessPanel", "Hud/FailPanel", "Hud/PausePanel"};

bool overlap(const UiRect& a, const UiRect& b) {
    constexpr float kSlack = 0.5f; // touching edges are fine
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
           b.y + kSlack < a.y + a.height;
}

bool inside(const UiRect& inner, const UiRect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

std::string describe(const UiRect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ") " +
           std::to_string(int(r.width)) + "x" + std::to_string(int(r.height));
}

// Every UI element of a scene, by path; texts inside buttons go with their button.
void widgets(engine::GameObject& object, const std::string& path,
             const std::function<void(const std::string&, engine::Widget&)>& visit) {
    for (engine::Widget* w : object.GetComponents<engine::Widget>())
        visit(path, *w);
    for (engine::Transform* child : object.transform().children())
        widgets(child->gameObject(), path + "/" + child->gameObject().name, visit);
}

class ScreenLayoutTest : public ::testing::TestWithParam<Screen> {
protected:
    void open(const std::string& scene) {
        hw.world().app().screenWidth = GetParam().width;
        hw.world().app().screenHeight = GetParam().height;
        hw.load(scene);
        hw.step();
    }
    // A bullring level that counts both runners and bullfighters, in play.
    void play() {
        hw.prefs().SetInt("GameModesIndex", 0);
        hw.prefs().SetInt("BullFight", 4);
        open("MainScene");
        hw.stepSeconds(0.6);
        engine::GameObject* start = hw.world().findByPath("Hud/StartPanel/Play");
        ASSERT_TRUE(start && start->GetComponent<engine::Button>()->Click());
        hw.stepSeconds(0.5);
    }
    UiRect rect(const std::string& path) {
        engine::GameObject* o = hw.world().findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {};
        auto* w = o->GetComponent<engine::Widget>();
        EXPECT_NE(w, nullptr) << path << " is not a UI element";
        return w ? layout().windowRect(*w) : UiRect{};
    }
    engine::UiLayout layout() const { return engine::UiLayout(GetParam().width, GetParam().height); }
    UiRect window() const {
        return {0.0f, 0.0f, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    }
    // Every element of every object at the scene's top, shown or not, lies on the screen.
    void expectEverythingOnScreen(const std::string& scene) {
        for (engine::GameObject* root : hw.world().roots())
            widgets(*root, root->name, [&](const std::string& path, engine::Widget& w) {
                const UiRect r = layout().windowRect(w);
                EXPECT_TRUE(inside(r, window())) << scene << ": " << path << " at " << describe(r);
            });
    }
    // Buttons that share a parent (one panel's) never overlap; with `shownOnly`, those that show now
    // (a play's controls swap buttons in one place by mode).
    void expectNoButtonsOverlap(const std::string& scene, bool shownOnly = false) {
        std::map<engine::Transform*, std::vector<std::pair<std::string, UiRect>>> byParent;
        for (engine::GameObject* root : hw.world().roots())
            widgets(*root, root->name, [&](const std::string& path, engine::Widget& w) {
                if (dynamic_cast<engine::Button*>(&w) && (!shownOnly || w.gameObject().activeInHierarchy()))
                    byParent[w.transform().parent()].emplace_back(path, layout().windowRect(w));
            });
        for (const auto& [parent, buttons] : byParent)
            for (std::size_t i = 0; i < buttons.size(); ++i)
                for (std::size_t j = i + 1; j < buttons.size(); ++j)
                    EXPECT_FALSE(overlap(buttons[i].second, buttons[j].second))
                        << scene << ": " << buttons[i].first << " and " << buttons[j].first;
    }

    test::HeadlessWorld hw;
};

TEST_P(ScreenLayoutTest, ThePlayHudKeepsToTheEdgesAndClearOfItself) {
    play();
    expectEverythingOnScreen("MainScene");
    expectNoButtonsOverlap("MainScene", true);

    const UiRect screen = window();
    // The middle of the screen, a third of it each way, is the play's.
    const UiRect middle{screen.width / 3, screen.height / 3, screen.width / 3, screen.height / 3};
    std::vector<std::pair<std::string, UiRect>> blocks;
    for (const char* path : kPlayBlocks)
        blocks.emplace_back(path, rect(path));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_FALSE(overlap(blocks[i].second, middle))
            << blocks[i].first << " at " << describe(blocks[i].second);
        for (std::size_t j = i + 1; j < blocks.size(); ++j)
            EXPECT_FALSE(overlap(blocks[i].second, blocks[j].second))
                << blocks[i].first << " at " << describe(blocks[i].second) << " and " << blocks[j].first
                << " at " << describe(blocks[j].second);
    }
    // The status bars are drawn on the overlay, and keep clear of the HUD as its parts do.
    const UiRect statusBars = hw.world().findByPath("Status Bars")->GetComponent<HealthBarC>()->frameRect();
    for (const auto& [path, r] : blocks)
        EXPECT_FALSE(overlap(statusBars, r))
            << "the status bars at " << describe(statusBars) << " and " << path << " at " << describe(r);
    for (const auto& [backing, texts] : kBackings)
        for (const std::string& text : texts) {
            EXPECT_TRUE(hw.world().findByPath(text)->activeInHierarchy()) << text << " shows in this level";
            EXPECT_TRUE(inside(rect(text), rect(backing))) << text << " lies on " << backing;
        }
    // A line of the HUD in play lies wholly under a panel that opens (pause, result) or wholly clear of
    // it: a panel's edge never cuts one in half (an empty backing peeking out, "0 / 1" of "0 / 10").
    for (const char* panel : kPanels)
        for (const char* line : kLinesAPanelMustNotCut) {
            const UiRect r = rect(line), area = rect(panel);
            EXPECT_TRUE(!overlap(r, area) || inside(r, area))
                << line << " at " << describe(r) << " and " << panel << " at " << describe(area);
        }
    // The controls sit in the corners they are meant for: the stick bottom left, the attacks bottom
    // right, pause top right, however wide or tall the screen.
    const UiRect stick = rect("Controls/Joystick"), attack = rect("Controls/Attack"),
                 pause = rect("Controls/Pause");
    EXPECT_LT(stick.x + stick.width, screen.width / 3);
    EXPECT_GT(stick.y, screen.height / 2);
    EXPECT_GT(attack.x, screen.width * 2 / 3);
    EXPECT_GT(attack.y, screen.height / 2);
    EXPECT_GT(pause.x, screen.width * 2 / 3);
    EXPECT_LT(pause.y + pause.height, screen.height / 4);
}

// M, or MAP on the pause panel, shows the minimap: it is seen whole, over none of the HUD that shows
// with it (the status bars included), and under none of the panels: with the pause panel up, MAP
// shows it beside the panel.
TEST_P(ScreenLayoutTest, TheMinimapLiesClearOfWhatShowsWithIt) {
    const UiRect screen = window();
    const auto expectClear = [&](const std::string& when, std::vector<std::string> shown) {
        engine::GameObject* map = hw.world().findByPath("MinimapCamera");
        ASSERT_NE(map, nullptr);
        map->SetActive(true);
        hw.step();
        const auto* camera = map->GetComponent<engine::Camera>();
        const auto* bars = hw.world().findByPath("Status Bars")->GetComponent<HealthBarC>();
        ASSERT_TRUE(camera && bars);
        // The viewport counts from the lower left in parts of the window; the UI from the top left.
        const UiRect minimap{camera->viewportPosition.x * screen.width,
                             (1.0f - camera->viewportPosition.y - camera->viewportSize.y) * screen.height,
                             camera->viewportSize.x * screen.width, camera->viewportSize.y * screen.height};
        EXPECT_TRUE(inside(minimap, screen)) << when << ": " << describe(minimap);
        EXPECT_GT(minimap.height, 100.0f * layout().scale()) << when << ": big enough to read";
        EXPECT_FALSE(overlap(minimap, bars->frameRect())) << when << ": the minimap at " << describe(minimap);
        // The controls that show, wherever they are.
        if (hw.world().findByPath("Controls")->GetComponent<engine::Canvas>()->enabled())
            for (const char* block : kPlayBlocks)
                if (std::string(block).starts_with("Controls/") &&
                    hw.world().findByPath(block)->activeInHierarchy())
                    shown.push_back(block);
        for (const std::string& path : shown)
            EXPECT_FALSE(overlap(minimap, rect(path))) << when << ": the minimap at " << describe(minimap)
                                                       << " and " << path << " at " << describe(rect(path));
    };
    const std::vector<std::string> corners = {"Hud/CountersBacking", "Hud/ScoreBacking", "Hud/Timer"};
    const auto with = [&](const char* panel) {
        std::vector<std::string> shown = corners;
        shown.push_back(panel);
        EXPECT_TRUE(hw.world().findByPath(panel)->activeInHierarchy()) << panel;
        return shown;
    };

    hw.prefs().SetInt("GameModesIndex", 0);
    hw.prefs().SetInt("BullFight", 4);
    open("MainScene");
    hw.stepSeconds(0.6);
    expectClear("before play", with("Hud/StartPanel"));
    play();
    expectClear("in play", std::vector<std::string>(std::begin(kPlayBlocks), std::end(kPlayBlocks)));
    // Reading a notice: the dialogue box over the lower middle, the play's HUD round it (but for a
    // race's lines: the boards stand in the streets).
    hw.world().findByPath("Hud/Dialogue")->SetActive(true);
    std::vector<std::string> reading = {"Hud/Dialogue"};
    for (const char* block : kPlayBlocks)
        if (!std::string(block).starts_with("Hud/Race/")) reading.push_back(block);
    expectClear("reading a notice", reading);
    hw.world().findByPath("Hud/Dialogue")->SetActive(false);
    GameController::ins->BtnPause(true);
    expectClear("paused", with("Hud/PausePanel"));
    GameController::ins->BtnPause(false);
    GameController::ins->Func_Success(true);
    hw.stepSeconds(3.0);
    expectClear("won", with("Hud/SuccessPanel"));
    play();
    GameController::ins->Func_Fail(true);
    hw.stepSeconds(3.0);
    expectClear("lost", with("Hud/FailPanel"));
}

TEST_P(ScreenLayoutTest, PanelsHoldTheirButtonsAndCoverTheHud) {
    open("MainScene");
    for (const char* panel : kPanels) {
        const UiRect area = rect(panel);
        engine::GameObject* object = hw.world().findByPath(panel);
        ASSERT_NE(object, nullptr);
        widgets(*object, panel, [&](const std::string& path, engine::Widget& w) {
            EXPECT_TRUE(inside(layout().windowRect(w), area)) << path << " lies on its panel";
        });
        // Over the middle, where the eye is.
        EXPECT_TRUE(overlap(area, {window().width / 2, window().height / 2, 1, 1})) << panel;
    }
}

// The two result panels share their rows: RESTART, HOME and WARDROBE lie where they lie on the other,
// and no empty row gapes between one row of buttons and the next.
TEST_P(ScreenLayoutTest, TheResultPanelsStackTheirButtonsInTheSameRows) {
    open("MainScene");
    std::map<std::string, std::map<std::string, UiRect>> buttons; // by panel, by name
    for (const char* panel : {"Hud/SuccessPanel", "Hud/FailPanel"}) {
        engine::GameObject* object = hw.world().findByPath(panel);
        ASSERT_NE(object, nullptr) << panel;
        widgets(*object, panel, [&](const std::string&, engine::Widget& w) {
            if (dynamic_cast<engine::Button*>(&w))
                buttons[panel][w.gameObject().name] = layout().windowRect(w);
        });
        std::map<float, float> rows; // top to bottom: each row's top and its lowest edge
        for (const auto& [name, r] : buttons[panel])
            rows[r.y] = std::max(rows[r.y], r.y + r.height);
        ASSERT_GE(rows.size(), 2u) << panel;
        for (auto row = rows.begin(), next = std::next(row); next != rows.end(); ++row, ++next)
            EXPECT_LT(next->first - row->second, 60.0f * layout().scale())
                << panel << ": a row's room left empty under the row at " << row->first;
    }
    for (const auto& [name, r] : buttons["Hud/FailPanel"]) {
        ASSERT_TRUE(buttons["Hud/SuccessPanel"].count(name)) << name;
        EXPECT_EQ(describe(r), describe(buttons["Hud/SuccessPanel"][name])) << name;
    }
}

TEST_P(ScreenLayoutTest, MenusAndWardrobeStayOnScreen) {
    for (const char* scene : {"MainMenu", "ShopScene", "GameLoader"}) {
        open(scene);
        expectEverythingOnScreen(scene);
        expectNoButtonsOverlap(scene);
    }
}

// The gold ring shows the control Return presses; the open tab's highlight must not look like it,
// or a keyboard or pad player cannot tell the two apart: it keeps clear of where the ring is drawn
// (up to 9 units round a control of its panel) and so is no frame round a tab.
TEST_P(ScreenLayoutTest, TheOpenTabIsMarkedApartFromTheFocusRing) {
    const float ringReach = 9.0f * layout().scale();
    for (const char* scene : {"MainMenu", "ShopScene"}) {
        open(scene);
        int highlights = 0;
        for (const ActiveBarsC* bars : hw.world().componentsOfType<ActiveBarsC>())
            for (const auto& highlight : bars->btnBackGrounds) {
                ++highlights;
                const UiRect mark = layout().windowRect(*highlight->GetComponent<engine::Widget>());
                engine::GameObject& panel = highlight->transform().parent()->gameObject();
                widgets(panel, panel.name, [&](const std::string& path, engine::Widget& w) {
                    if (!dynamic_cast<engine::Button*>(&w) && !dynamic_cast<engine::Slider*>(&w)) return;
                    const UiRect r = layout().windowRect(w);
                    const UiRect ring{r.x - ringReach, r.y - ringReach, r.width + 2 * ringReach,
                                      r.height + 2 * ringReach};
                    EXPECT_FALSE(overlap(mark, ring))
                        << scene << ": " << highlight->transform().path() << " at " << describe(mark)
                        << " and the ring round " << path;
                });
            }
        EXPECT_GT(highlights, 0) << scene << " has tabs";
    }
}

// The ribbon that announces a mode lies over the menu's title, not over the mode panel's own lines.
TEST_P(ScreenLayoutTest, TheUnlockBannerLeavesTheModePanelReadable) {
    open("MainMenu");
    const UiRect banner = rect("Canvas/UnlockBanner");
    engine::GameObject* modes = hw.world().findByPath("Canvas/ModePanel");
    ASSERT_NE(modes, nullptr);
    widgets(*modes, "Canvas/ModePanel", [&](const std::string& path, engine::Widget& w) {
        EXPECT_FALSE(overlap(banner, layout().windowRect(w))) << path << " under the banner";
    });
}

// A window or panel that opens over others hides them whole: even a slightly see-through one lets the
// white labels under it read through its own.
TEST(CoveringWindowsTest, WindowsAndPanelsAreOpaque) {
    const std::pair<const char*, const char*> windows[] = {
        {"MainMenu", "Canvas/SettingsWindow"}, {"MainMenu", "Canvas/RateWindow"},
        {"MainMenu", "Canvas/ExitWindow"},     {"MainScene", "Hud/StartPanel"},
        {"MainScene", "Hud/PausePanel"},       {"MainScene", "Hud/SuccessPanel"},
        {"MainScene", "Hud/FailPanel"}};
    test::HeadlessWorld hw;
    std::string loaded;
    for (const auto& [scene, path] : windows) {
        if (loaded != scene) hw.load(loaded = scene);
        engine::GameObject* o = hw.world().findByPath(path);
        ASSERT_NE(o, nullptr) << path;
        const auto* image = o->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr) << path;
        EXPECT_EQ(image->color.a, 1.0f) << scene << ": " << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}
