// Smoke tests of the game in a real window under Xvfb: the keyboard only (xdotool), the mouse only
// (xdotool, with the charge attack), and a gamepad only (SDL's virtual joystick, as these machines
// have no input devices). Each drives the game in this process from the frame hook, one step at a
// time once the screen shows what the step needs, and cuts the level's clock short so losing it
// takes seconds.
#include "app/WindowAdvert.h"
#include "app/WindowContext.h"
#include "app/WindowedGame.h"
#include "bull/PlayerAnimatorC.h"
#include "crowd/MentalRunner.h"
#include "gameflow/GameController.h"
#include "menus/PlayerInApp.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/OverlayGui.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widget.h"
#include "tests/render/OffscreenGl.h"
#include "tests/support/HeadlessWorld.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <epoxy/gl.h>
#include <filesystem>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

// The game draws with Mesa here, whose allocations cannot be told from ours at exit (see OffscreenGl.h).
extern "C" const char* __asan_default_options() {
    return test::kSanitizerOptionsForGl;
}

namespace {

using Clock = std::chrono::steady_clock;

bool onPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// An X server of our own on a free display, gone with the test.
class Xvfb {
public:
    Xvfb() {
        for (int n = 200 + static_cast<int>(getpid() % 500); n < 1000 && display_.empty(); ++n)
            if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
                !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                display_ = ":" + std::to_string(n);
        std::string program = "Xvfb", screen = "-screen", zero = "0", size = "1280x720x24", tcp = "-nolisten",
                    name = "tcp";
        char* argv[] = {program.data(), display_.data(), screen.data(), zero.data(),
                        size.data(),    tcp.data(),      name.data(),   nullptr};
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, argv, environ) != 0) pid_ = 0;
        const auto socket = "/tmp/.X11-unix/X" + display_.substr(1);
        for (int i = 0; i < 100 && pid_ && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (pid_) setenv("DISPLAY", display_.c_str(), 1);
    }
    ~Xvfb() {
        if (!pid_) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    bool running() const { return pid_ != 0; }

private:
    std::string display_;
    pid_t pid_ = 0;
};

// A gamepad that exists only in this process but reaches the game as a plugged-in one does.
class VirtualPad {
public:
    void attach() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.name = "Smoke test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    }
    ~VirtualPad() {
        if (joystick_) SDL_JoystickClose(joystick_);
    }
    bool attached() const { return joystick_ != nullptr; }
    // Every tapped button is up again, so the next tap is a press of its own.
    bool idle() const { return down_.empty() && quiet_ == 0; }
    // Down now, up a few frames later (see frame()).
    void tap(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick_, button, 1);
        down_.push_back({button, 4});
    }
    void stick(float x, float y) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767.0f));
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(-y * 32767.0f));
    }
    void frame() {
        if (quiet_ > 0) --quiet_;
        for (auto it = down_.begin(); it != down_.end();)
            if (--it->second == 0) {
                // SDL reads the pad once a frame: a release and a new press in one frame would be lost.
                SDL_JoystickSetVirtualButton(joystick_, it->first, 0);
                quiet_ = 3;
                it = down_.erase(it);
            } else {
                ++it;
            }
    }

private:
    SDL_Joystick* joystick_ = nullptr;
    std::vector<std::pair<SDL_GameControllerButton, int>> down_;
    int quiet_ = 0; // frames to wait after a release
};

// One step of a road: once `ready` holds, `act` runs.
struct Step {
    std::string what;
    std::function<bool(engine::World&)> ready;
    std::function<void(engine::World&)> act;
};

class WindowSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
        if (!xvfb.running()) GTEST_SKIP() << "Xvfb did not start";
    }

    // Runs the game in a window along `steps`; fails naming the step that never became ready.
    void drive(std::vector<Step> steps) {
        std::size_t next = 0;
        auto since = Clock::now();
        std::string stuck;
        CommandLine cl;
        cl.dataDir = data.path().string();
        cl.overlapFrames = overlapFrames;
        const int status = runWindowed(cl, [&](engine::World& world) {
            pad.frame();
            if (next == steps.size()) return world.Quit();
            if (Clock::now() - since > std::chrono::seconds(30)) {
                stuck = steps[next].what + " (in " + world.sceneName() + ", the focus on \"" +
                        focused(world) + "\")";
                return world.Quit();
            }
            if (!pad.idle() || !steps[next].ready(world)) return;
            shoot(next, steps[next].what);
            if (steps[next].act) steps[next].act(world);
            ++next;
            since = Clock::now();
        });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(stuck, "") << "the game never got there";
        EXPECT_EQ(next, steps.size());
    }

    // With CORVALENTA_SMOKE_SHOTS=DIR each step's screen, as the step begins, goes to DIR to be looked at.
    void shoot(std::size_t step, const std::string& what) {
        const char* dir = std::getenv("CORVALENTA_SMOKE_SHOTS");
        if (!dir || !onPath("import")) return;
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string file = name + "-" + std::to_string(100 + step).substr(1) + "-" + what + ".png";
        std::replace(file.begin(), file.end(), ' ', '-');
        std::system(("import -window root '" + std::string(dir) + "/" + file + "' >/dev/null 2>&1").c_str());
    }

    // The window's id, for xdotool.
    std::string window() {
        if (!window_.empty()) return window_;
        if (FILE* out = popen("xdotool search --name '^Corvalenta$' 2>/dev/null", "r")) {
            char line[64] = {};
            if (fgets(line, sizeof line, out)) window_ = std::string(line, strcspn(line, "\n"));
            pclose(out);
        }
        return window_;
    }
    void xdotool(const std::string& args) {
        EXPECT_EQ(std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()), 0) << args;
    }
    void key(const std::string& name) { xdotool("key --window " + window() + " " + name); }
    // A mouse click at a point of a widget: its centre, or `at` (0..1 across, 0..1 down).
    void click(engine::World& world, const std::string& path, engine::Vec2 at = {0.5f, 0.5f}) {
        auto* widget = world.findByPath(path)->GetComponent<engine::Widget>();
        const engine::UiRect r =
            engine::UiLayout(world.app().screenWidth, world.app().screenHeight).windowRect(*widget);
        const int x = static_cast<int>(r.x + r.width * at.x), y = static_cast<int>(r.y + r.height * at.y);
        xdotool("mousemove --window " + window() + " " + std::to_string(x) + " " + std::to_string(y) +
                " click 1");
    }

    static std::string focused(engine::World& world) {
        const auto* focus = world.system<engine::UiFocus>();
        return focus && focus->focused() ? focus->focused()->transform().path() : "";
    }
    static std::function<bool(engine::World&)> focusOn(const std::string& scene, const std::string& path) {
        return [=](engine::World& w) { return w.sceneName() == scene && focused(w) == path; };
    }
    static bool shown(engine::World& w, const std::string& path) {
        engine::GameObject* o = w.findByPath(path);
        return o && o->activeInHierarchy();
    }
    static bool playing(engine::World&) { return GameController::ins && GameController::ins->isStartGame; }
    static float bullZ(engine::World& w) { return w.findByPath("Bull")->transform().position().z; }
    // A few seconds left, so the level is lost soon.
    static void cutTheClock(engine::World&) {
        GameController::ins->t_timer.myMinutes = 0;
        GameController::ins->t_timer.myTime = 2.5f;
    }
    // The first level opens with the ring master's line: one press shows it whole, the next one
    // closes it and the start panel comes up.
    static std::vector<Step> skipOpening(const std::function<void(engine::World&)>& press) {
        const auto typing = [](engine::World& w) {
            return w.sceneName() == "MainScene" && shown(w, "Hud/Dialogue");
        };
        return {{"the opening line", typing, press},
                {"the opening line in full", [frames = 0](engine::World&) mutable { return ++frames > 10; },
                 press}};
    }
    // The road with the opening skipped on the way into the first level.
    static std::vector<Step> withOpening(std::vector<Step> road,
                                         const std::function<void(engine::World&)>& press) {
        auto at =
            std::find_if(road.begin(), road.end(), [](const Step& s) { return s.what == "the start panel"; });
        const std::vector<Step> opening = skipOpening(press);
        road.insert(at, opening.begin(), opening.end());
        return road;
    }
    // The fail panel's restart brings a new controller and a fresh start panel, without the opening
    // line: that is for a fresh visit.
    std::vector<Step> loseAndRestart(std::function<void(engine::World&)> restart) {
        return {{"the level is lost", [](engine::World& w) { return focused(w) == "Hud/FailPanel/Restart"; },
                 [this, restart](engine::World& w) {
                     before = GameController::ins;
                     restart(w);
                 }},
                {"a fresh play, straight to the start panel",
                 [this](engine::World& w) {
                     const bool fresh = !before && GameController::ins;
                     EXPECT_FALSE(fresh && shown(w, "Hud/Dialogue")) << "a restart shows the opening line";
                     return fresh && shown(w, "Hud/StartPanel");
                 },
                 {}}};
    }

    Xvfb xvfb;
    bool overlapFrames = true; // as the game starts
    test::TempDir data;
    VirtualPad pad;
    std::string window_;
    engine::Ref<GameController> before;
    float startZ = 0.0f;
};

// Frames overlap where asked for and the second context allows it (GLX with no flush on release),
// and fall back to the plain frame elsewhere; either way frames go on being shown, and the window
// closes with a frame in flight.
TEST_F(WindowSmokeTest, FramesOverlapWhereAskedAndTheDriverAllowsIt) {
    struct Case {
        const char* driver;
        bool asked, overlapped;
    };
    for (const Case& c :
         {Case{"x11", true, true}, Case{"x11", false, false}, Case{"offscreen", true, false}}) {
        SCOPED_TRACE(std::string(c.driver) + (c.asked ? ", asked" : ", not asked"));
        setenv("SDL_VIDEODRIVER", c.driver, 1);
        {
            WindowContext window(320, 180, false, c.asked);
            EXPECT_EQ(window.overlapped(), c.overlapped);
            for (int frame = 0; frame < 3; ++frame) {
                window.beginFrame();
                glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                window.endOverlay(320, 180);
                window.present();
            }
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
        unsetenv("SDL_VIDEODRIVER");
    }
}

// The keyboard's way from the main menu through a play, a pause and a lost level to a restart.
class KeyboardRoadTest : public WindowSmokeTest, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Frames, KeyboardRoadTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Overlapped" : "Plain"; });

// Overlapped, each frame is shown at the end of the next: the window closes with one in flight.
TEST_P(KeyboardRoadTest, TheKeyboardAlonePlaysFromTheMenuToARestart) {
    overlapFrames = GetParam();
    std::vector<Step> road = {
        {"the main menu", focusOn("MainMenu", "Canvas/MainPanel/PLAY"),
         [this](engine::World&) { key("Return"); }},
        {"the mode panel", focusOn("MainMenu", "Canvas/ModePanel/BULLFIGHT"),
         [this](engine::World&) { key("Return"); }},
        {"the wardrobe", focusOn("ShopScene", "Canvas/PLAY"), [this](engine::World&) { key("Return"); }},
        {"the start panel", focusOn("MainScene", "Hud/StartPanel/Play"),
         [this](engine::World&) { key("Return"); }},
        {"play", playing,
         [this](engine::World& w) {
             startZ = bullZ(w);
             xdotool("keydown --window " + window() + " w");
         }},
        {"the bull walks", [this](engine::World& w) { return bullZ(w) > startZ + 1.0f; },
         [this](engine::World&) {
             xdotool("keyup --window " + window() + " w");
             key("Escape");
         }},
        {"paused", [](engine::World& w) { return shown(w, "Hud/PausePanel"); },
         [this](engine::World&) { key("Escape"); }},
        {"resumed", playing, cutTheClock},
    };
    const auto enter = [this](engine::World&) { key("Return"); };
    road = withOpening(std::move(road), enter);
    for (Step& s : loseAndRestart(enter))
        road.push_back(std::move(s));
    drive(road);
}

TEST_F(WindowSmokeTest, TheMouseAlonePlaysAndCharges) {
    const auto clickOn = [this](const std::string& path) {
        return [this, path](engine::World& w) { click(w, path); };
    };
    const auto usable = [](const std::string& scene, const std::string& path) {
        return [=](engine::World& w) {
            engine::GameObject* o = w.sceneName() == scene ? w.findByPath(path) : nullptr;
            return o && o->GetComponent<engine::Button>()->usable();
        };
    };
    std::vector<Step> road = {
        {"the main menu", usable("MainMenu", "Canvas/MainPanel/PLAY"), clickOn("Canvas/MainPanel/PLAY")},
        {"the mode panel", usable("MainMenu", "Canvas/ModePanel/BULLFIGHT"),
         clickOn("Canvas/ModePanel/BULLFIGHT")},
        {"the wardrobe", usable("ShopScene", "Canvas/PLAY"), clickOn("Canvas/PLAY")},
        {"the start panel", usable("MainScene", "Hud/StartPanel/Play"), clickOn("Hud/StartPanel/Play")},
        {"play", playing,
         [this](engine::World& w) {
             startZ = bullZ(w);
             click(w, "Controls/Joystick", {0.5f, 0.06f}); // the top of the ring: straight on
         }},
        {"the bull walks on its own", [this](engine::World& w) { return bullZ(w) > startZ + 1.0f; },
         clickOn("Controls/RunAttack")},
        {"the charge",
         [](engine::World& w) { return w.findByPath("Bull")->GetComponent<PlayerAnimatorC>()->runAttack; },
         {}},
        {"the charge's shot",
         [](engine::World& w) {
             for (engine::GameObject* o : w.allObjects())
                 if (o->name.find("Shot") != std::string::npos) return true;
             return false;
         },
         clickOn("Controls/Pause")},
        {"paused", usable("MainScene", "Hud/PausePanel/Resume"), clickOn("Hud/PausePanel/Resume")},
        {"resumed", playing, cutTheClock},
        {"the restart button", usable("MainScene", "Hud/FailPanel/Restart"), {}},
    };
    road = withOpening(std::move(road), clickOn("Hud/Dialogue"));
    for (Step& s : loseAndRestart([this](engine::World& w) { click(w, "Hud/FailPanel/Restart"); }))
        road.push_back(std::move(s));
    drive(road);
}

TEST_F(WindowSmokeTest, AGamepadAlonePlaysFromTheMenuToARestart) {
    const auto a = [this](engine::World&) { pad.tap(SDL_CONTROLLER_BUTTON_A); };
    std::vector<Step> road = {
        {"the pad plugged in", [](engine::World&) { return true; },
         [this](engine::World&) {
             pad.attach();
             ASSERT_TRUE(pad.attached()) << SDL_GetError();
         }},
        {"the main menu", focusOn("MainMenu", "Canvas/MainPanel/PLAY"),
         [this](engine::World&) { pad.tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN); }},
        {"the wardrobe button", focusOn("MainMenu", "Canvas/MainPanel/WARDROBE"),
         [this](engine::World&) { pad.tap(SDL_CONTROLLER_BUTTON_DPAD_UP); }},
        {"back on play", focusOn("MainMenu", "Canvas/MainPanel/PLAY"), a},
        {"the mode panel", focusOn("MainMenu", "Canvas/ModePanel/BULLFIGHT"),
         [this](engine::World&) { pad.tap(SDL_CONTROLLER_BUTTON_B); }},
        {"back to the main panel", focusOn("MainMenu", "Canvas/MainPanel/PLAY"), a},
        {"the mode panel again", focusOn("MainMenu", "Canvas/ModePanel/BULLFIGHT"), a},
        {"the wardrobe", focusOn("ShopScene", "Canvas/PLAY"), a},
        {"the start panel", focusOn("MainScene", "Hud/StartPanel/Play"), a},
        {"play", playing,
         [this](engine::World& w) {
             startZ = bullZ(w);
             pad.stick(0.0f, 1.0f);
         }},
        {"the bull walks", [this](engine::World& w) { return bullZ(w) > startZ + 1.0f; },
         [this](engine::World&) {
             pad.stick(0.0f, 0.0f);
             pad.tap(SDL_CONTROLLER_BUTTON_START);
         }},
        {"paused", [](engine::World& w) { return focused(w) == "Hud/PausePanel/Resume"; },
         [this](engine::World&) { pad.tap(SDL_CONTROLLER_BUTTON_START); }},
        {"resumed", playing, cutTheClock},
    };
    road = withOpening(std::move(road), a);
    for (Step& s : loseAndRestart(a))
        road.push_back(std::move(s));
    drive(road);
}

// A player with only a pad wins the first level as its hint teaches: the stick after the nearest
// runner, X when the NOW cue shows. The pad then goes on to the second level, which it plays until
// a cut clock ends it.
TEST_F(WindowSmokeTest, AGamepadAloneWinsTheFirstLevelOnTheCueAndPlaysTheSecond) {
    const auto a = [this](engine::World&) { pad.tap(SDL_CONTROLLER_BUTTON_A); };
    const auto chase = [this](engine::World& w) {
        const engine::Transform& bull = w.findByPath("Bull")->transform();
        const engine::GameObject* runners = w.findByPath("Levels/BullFight/Level 1/Runners");
        float nearest = 1e9f, bearing = 0.0f;
        for (engine::Transform* child : runners->transform().children()) {
            const auto* runner = child->gameObject().GetComponent<MentalRunner>();
            if (!runner || runner->isDead) continue;
            const engine::Vec3 d = child->position() - bull.position();
            const float along = glm::dot(d, bull.forward()), across = glm::dot(d, bull.right());
            if (const float distance = std::hypot(along, across); distance < nearest) {
                nearest = distance;
                bearing = glm::degrees(std::atan2(across, along));
            }
        }
        pad.stick(bearing > 10.0f ? 0.6f : (bearing < -10.0f ? -0.6f : 0.0f), 1.0f);
        if (!w.findByPath("Hud/HeadCue")->GetComponent<engine::Text>()->text.empty())
            pad.tap(SDL_CONTROLLER_BUTTON_X);
    };
    std::vector<Step> road = {
        {"the pad plugged in", [](engine::World&) { return true; },
         [this](engine::World&) {
             pad.attach();
             ASSERT_TRUE(pad.attached()) << SDL_GetError();
         }},
        {"the main menu", focusOn("MainMenu", "Canvas/MainPanel/PLAY"), a},
        {"the mode panel", focusOn("MainMenu", "Canvas/ModePanel/BULLFIGHT"), a},
        {"the wardrobe", focusOn("ShopScene", "Canvas/PLAY"), a},
        {"the start panel", focusOn("MainScene", "Hud/StartPanel/Play"), a},
        {"play", playing, {}},
        {"the first level won",
         [chase](engine::World& w) {
             if (focused(w) == "Hud/SuccessPanel/Next") return true;
             if (playing(w)) chase(w);
             return false;
         },
         [this, a](engine::World& w) {
             pad.stick(0.0f, 0.0f);
             EXPECT_EQ(GameController::ins->_runninCounter, 3);
             a(w);
         }},
        {"the start panel of the second level",
         [](engine::World& w) {
             return focused(w) == "Hud/StartPanel/Play" && shown(w, "Levels/BullFight/Level 2");
         },
         a},
        {"the second level", playing,
         [this](engine::World&) {
             pad.tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER); // the booster, as its hint says
             pad.stick(0.3f, 1.0f);
         }},
        {"the charge", [](engine::World& w) { return GameController::ins && w.time().time > 0.0; },
         [this](engine::World& w) {
             pad.tap(SDL_CONTROLLER_BUTTON_B);
             cutTheClock(w);
         }},
        {"the second level over",
         [](engine::World& w) { return GameController::ins->outcomeDecided() && shown(w, "Hud/FailPanel"); },
         {}},
    };
    drive(withOpening(std::move(road), a));
}

// The streets' first level starts with the bull facing a notice board. Its prompt waits for the start
// panel to go, names the control of the device in use, and reads the board; the pause panel turns
// the minimap on. `drive` and `prompt` are the pad's or the mouse's.
std::vector<Step> noticeBoardRoad(const std::function<void(engine::World&, const std::string&)>& use,
                                  const std::string& prompt) {
    const auto on = [use](const std::string& path) {
        return [use, path](engine::World& w) { use(w, path); };
    };
    const auto usable = [](const std::string& scene, const std::string& path) {
        return [=](engine::World& w) {
            engine::GameObject* o = w.sceneName() == scene ? w.findByPath(path) : nullptr;
            return o && o->activeInHierarchy() && o->GetComponent<engine::Button>()->usable();
        };
    };
    const auto prompts = [](engine::World& w) {
        std::vector<std::string> texts;
        for (const auto& item : w.system<engine::OverlayGui>()->items())
            if (item.text.find("Check") != std::string::npos) texts.push_back(item.text);
        return texts;
    };
    return {
        {"the main menu", usable("MainMenu", "Canvas/MainPanel/PLAY"), on("Canvas/MainPanel/PLAY")},
        {"the mode panel", usable("MainMenu", "Canvas/ModePanel/STREETRAMPAGE"),
         on("Canvas/ModePanel/STREETRAMPAGE")},
        {"the wardrobe", usable("ShopScene", "Canvas/PLAY"), on("Canvas/PLAY")},
        {"the opening line",
         [](engine::World& w) {
             const engine::GameObject* box = w.findByPath("Hud/Dialogue");
             return w.sceneName() == "MainScene" && box && box->activeInHierarchy();
         },
         on("Hud/Dialogue")},
        {"the opening line in full", [frames = 0](engine::World&) mutable { return ++frames > 10; },
         on("Hud/Dialogue")},
        {"the start panel", usable("MainScene", "Hud/StartPanel/Play"),
         [=](engine::World& w) {
             EXPECT_EQ(prompts(w), std::vector<std::string>{}) << "no prompt over the start panel";
             use(w, "Hud/StartPanel/Play");
         }},
        {"the prompt",
         [=](engine::World& w) { return !prompts(w).empty() && usable("MainScene", "Hud/Check")(w); },
         [=](engine::World& w) {
             EXPECT_EQ(prompts(w), std::vector<std::string>{prompt});
             use(w, "Hud/Check");
         }},
        {"the notice",
         [](engine::World& w) {
             engine::GameObject* speaker = w.findByPath("Hud/Dialogue/Speaker");
             return speaker && speaker->activeInHierarchy() &&
                    speaker->GetComponent<engine::Text>()->text == "Notice";
         },
         {}},
    };
}

TEST_F(WindowSmokeTest, AGamepadAloneReadsTheNoticeBoardAndTurnsOnTheMinimap) {
    // The pad's way to each control the road names: the ringed button's A, or the prompt's R3.
    const auto use = [this](engine::World&, const std::string& path) {
        if (path == "Hud/Check")
            pad.tap(SDL_CONTROLLER_BUTTON_RIGHTSTICK);
        else if (path == "Canvas/ModePanel/STREETRAMPAGE")
            pad.tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        else
            pad.tap(SDL_CONTROLLER_BUTTON_A);
    };
    std::vector<Step> road = {{"the pad plugged in", [](engine::World&) { return true; },
                               [this](engine::World&) {
                                   pad.attach();
                                   ASSERT_TRUE(pad.attached()) << SDL_GetError();
                               }}};
    for (Step& s : noticeBoardRoad(use, "[R3] Check"))
        road.push_back(std::move(s));
    // Down to STREET RAMPAGE, then A on it.
    const auto mode =
        std::find_if(road.begin(), road.end(), [](const Step& s) { return s.what == "the mode panel"; });
    road.insert(mode + 1, Step{"street rampage", focusOn("MainMenu", "Canvas/ModePanel/STREETRAMPAGE"),
                               [this](engine::World&) { pad.tap(SDL_CONTROLLER_BUTTON_A); }});
    const auto tap = [this](SDL_GameControllerButton b) { return [this, b](engine::World&) { pad.tap(b); }; };
    // A shows each line whole, then goes on, until the notice is read.
    const auto readOn = [this](engine::World& w) {
        if (!shown(w, "Hud/Dialogue")) return true;
        pad.tap(SDL_CONTROLLER_BUTTON_A);
        return false;
    };
    for (Step s : std::vector<Step>{
             {"read", readOn, tap(SDL_CONTROLLER_BUTTON_START)},
             {"paused", focusOn("MainScene", "Hud/PausePanel/Resume"), tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN)},
             {"restart", focusOn("MainScene", "Hud/PausePanel/Restart"),
              tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN)},
             {"home", focusOn("MainScene", "Hud/PausePanel/Home"), tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN)},
             {"the pause panel's toggles",
              [](engine::World& w) {
                  return focused(w) == "Hud/PausePanel/Help" || focused(w) == "Hud/PausePanel/Map";
              },
              tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)},
             {"map", focusOn("MainScene", "Hud/PausePanel/Map"), tap(SDL_CONTROLLER_BUTTON_A)},
             {"the minimap", [](engine::World& w) { return shown(w, "MinimapCamera"); }, {}}})
        road.push_back(std::move(s));
    drive(road);
}

TEST_F(WindowSmokeTest, TheMouseAloneReadsTheNoticeBoardAndTurnsOnTheMinimap) {
    const auto use = [this](engine::World& w, const std::string& path) { click(w, path); };
    std::vector<Step> road = noticeBoardRoad(use, "Check");
    const auto clickOn = [this](const std::string& path) {
        return [this, path](engine::World& w) { click(w, path); };
    };
    // A click on the box shows each line whole, then goes on, until the notice is read.
    const auto readOn = [this, frames = 0](engine::World& w) mutable {
        if (!shown(w, "Hud/Dialogue")) return true;
        if (++frames % 15 == 0) click(w, "Hud/Dialogue");
        return false;
    };
    for (Step s :
         std::vector<Step>{{"read", readOn, clickOn("Controls/Pause")},
                           {"paused", [](engine::World& w) { return shown(w, "Hud/PausePanel/Map"); },
                            clickOn("Hud/PausePanel/Map")},
                           {"the minimap", [](engine::World& w) { return shown(w, "MinimapCamera"); }, {}}})
        road.push_back(std::move(s));
    drive(road);
}

// The pad goes everywhere the menus lead: a slider in the settings, back out with B, the wardrobe's
// tabs and advert (which A, B or Start closes, and after which A still presses), and from the start
// panel back to the menu.
TEST_F(WindowSmokeTest, AGamepadAloneWorksTheMenusTheWardrobeAndItsAdvert) {
    setenv(
        "CORVALENTA_ADVERTS",
        R"({"advertSeconds": 2, "closableAfter": 1, "minLoadSeconds": 0.1, "maxLoadSeconds": 0.2, "fillRate": 1})",
        1);
    const auto tap = [this](SDL_GameControllerButton b) { return [this, b](engine::World&) { pad.tap(b); }; };
    const auto a = tap(SDL_CONTROLLER_BUTTON_A);
    const auto advertShown = [](engine::World& w) { return WindowAdvert().onScreen(w); };
    float music = 0.0f;
    std::vector<Step> road = {
        {"the pad plugged in", [](engine::World&) { return true; },
         [this](engine::World&) {
             pad.attach();
             ASSERT_TRUE(pad.attached()) << SDL_GetError();
         }},
        {"the main menu", focusOn("MainMenu", "Canvas/MainPanel/PLAY"), tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN)},
        {"the wardrobe button", focusOn("MainMenu", "Canvas/MainPanel/WARDROBE"),
         tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN)},
        {"the settings button", focusOn("MainMenu", "Canvas/MainPanel/SETTINGS"), a},
        {"the music slider", focusOn("MainMenu", "Canvas/SettingsWindow/Sound/Music"),
         [&](engine::World& w) {
             music =
                 w.findByPath("Canvas/SettingsWindow/Sound/Music")->GetComponent<engine::Slider>()->value();
             pad.tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
         }},
        {"the music turned down",
         [&](engine::World& w) {
             return w.findByPath("Canvas/SettingsWindow/Sound/Music")
                        ->GetComponent<engine::Slider>()
                        ->value() < music - 0.05f;
         },
         tap(SDL_CONTROLLER_BUTTON_B)},
        {"the settings closed", focusOn("MainMenu", "Canvas/MainPanel/SETTINGS"),
         tap(SDL_CONTROLLER_BUTTON_DPAD_UP)},
        {"up to the wardrobe", focusOn("MainMenu", "Canvas/MainPanel/WARDROBE"), a},
        {"the wardrobe", focusOn("ShopScene", "Canvas/PLAY"), tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT)},
        {"the advert button", focusOn("ShopScene", "Canvas/WATCH"), a},
        {"the advert", advertShown, {}},
        {"the reward", [](engine::World&) { return PlayerInApp::ins && PlayerInApp::ins->TotalScore == 100; },
         tap(SDL_CONTROLLER_BUTTON_B)},
        {"the advert closed", [&](engine::World& w) { return !advertShown(w); },
         tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)},
        {"the play button", focusOn("ShopScene", "Canvas/PLAY"), a},
        {"the start panel", focusOn("MainScene", "Hud/StartPanel/Play"), tap(SDL_CONTROLLER_BUTTON_B)},
        {"back in the menu", focusOn("MainMenu", "Canvas/MainPanel/PLAY"), {}},
    };
    road = withOpening(std::move(road), a);
    drive(road);
    unsetenv("CORVALENTA_ADVERTS");
}

}
