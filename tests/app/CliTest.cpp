/*
 * Runs the game's executable through the shell and judges it by its exit status, its printed text
 * and the JSON dump of its final state. The scripted tests write an events file, let play() run a
 * scene for a number of seconds, and look objects, texts and canvases up in the dump by path.
 * Their data folder lies in a temporary folder, so saved progress starts empty and a script that
 * needs a later level has to bring it about itself. The last tests call openWithDesktop directly,
 * inside the test process.
 */
#include "app/DesktopLinks.h"
#include "platform/core/Log.h"
#include "tests/support/HeadlessWorld.h"

#include <chrono>
#include <thread>

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>

namespace {

// What one run of the executable left behind. The status is -1 when the command did not exit
// normally, which matches no status a program can return.
struct Outcome {
    int status;
    std::string output; // stdout and stderr together
};

// Runs the game's executable with `args` (already quoted for the shell), after `prefix` (such as an
// `env` that changes the environment).
Outcome corvalenta(const std::string& args, const test::TempDir& dir, const std::string& prefix = "") {
    // Runs that share a folder overwrite this file, which is why the text is read into the Outcome
    // before returning.
    const auto log = dir.path() / "output.txt";
    // The prefix stands before the program so that `env` or `timeout` wraps it. Standard output is
    // redirected first and errors are then sent to the same place; the other way round, errors
    // would miss the file.
    const std::string command =
        prefix + " " + std::string(CORVALENTA_BINARY) + " " + args + " >" + log.string() + " 2>&1";
    // std::system waits for the command to finish, so the output file is complete when it is
    // opened below.
    const int raw = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

// A missing or malformed file makes the parser throw, which GoogleTest reports as a failure of the
// test.
nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Finds the first element with this path, in a list of objects, texts or canvases, or gives null.
// The pointer leads into `list`, so the dump must outlive it.
const nlohmann::json* entry(const nlohmann::json& list, const std::string& path) {
    for (const auto& e : list)
        if (e["path"] == path) return &e;
    return nullptr;
}

}

TEST(CliTest, ValidateAcceptsTheGamesOwnContent) {
    test::TempDir dir;
    const Outcome run = corvalenta("validate", dir);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("files are sound"), std::string::npos) << run.output;
}

TEST(CliTest, ValidateNamesTheBrokenFileAndFails) {
    test::TempDir dir;
    // A font size given as text, two levels down, so the message has to show both the object's
    // path and the field with its component.
    const auto file = dir.write("Broken.json", R"({"objects": [{"name": "Hud", "children": [
        {"name": "Timer", "components": [{"type": "Text", "fontSize": "big"}]}]}]})");
    const Outcome run = corvalenta("validate " + file.string(), dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("Broken.json: object \"Hud/Timer\": field \"Text.fontSize\""),
              std::string::npos)
        << run.output;
}

TEST(CliTest, ValidateAndTheHeadlessGameNameWhatIsWrongInAFileOfTheWrongShape) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<const char*> fragments;
    };
    // A child without a usable name appears as "?" in the path. 1e400 is well-formed JSON but past
    // the largest double, about 1.8e308. The 50000 nested lists go far beyond the limit of 256
    // named in the message, so the depth must be refused and not followed down the stack.
    const Case cases[] = {
        {"a name that is no string",
         R"({"objects": [{"name": "Hud", "children": [{"name": 7}]}]})",
         {"object \"Hud/?\"", "field \"name\"", "expected a string"}},
        {"a number past a double",
         R"({"objects": [{"name": "Hud", "children": [{"name": "Timer", "components": [{"type": "Text", "fontSize": 1e400}]}]}]})",
         {"object \"Hud/Timer\"", "field \"Text.fontSize\"", "outside the range"}},
        {"lists nested too deep",
         R"({"objects": [{"name": "Hud", "position": )" + std::string(50000, '[') + std::string(50000, ']') +
             "}]}",
         {"object \"Hud\"", "field \"position\"", "nested deeper than 256 levels"}},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        // Laid out as a content folder, so one file serves both runs: validate takes it by its
        // path, the game by the scene name Odd.
        const auto file = dir.write("content/scenes/Odd.json", c.text);
        const Outcome checked = corvalenta("validate " + file.string(), dir);
        EXPECT_EQ(checked.status, 1) << c.name << ": " << checked.output;
        const Outcome played =
            corvalenta("--headless --scene Odd --data-dir " + (dir.path() / "data").string(), dir,
                       "env CORVALENTA_CONTENT=" + (dir.path() / "content").string());
        EXPECT_EQ(played.status, 1) << c.name << ": " << played.output;
        // Both ways of loading must give the same details, so a check made in just one of them
        // fails here.
        for (const Outcome& run : {checked, played}) {
            EXPECT_NE(run.output.find("Odd.json"), std::string::npos) << c.name << ": " << run.output;
            for (const char* fragment : c.fragments)
                EXPECT_NE(run.output.find(fragment), std::string::npos) << c.name << ": " << run.output;
            // The JSON library begins its own messages with this text; finding it would mean a raw
            // parser error reached the player.
            EXPECT_EQ(run.output.find("json.exception"), std::string::npos) << c.name << ": " << run.output;
        }
    }
}

TEST(CliTest, ValidateRefusesAFolderAsAFile) {
    test::TempDir dir;
    const Outcome run = corvalenta("validate " + dir.path().string(), dir);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(dir.path().string() + ": is a folder"), std::string::npos) << run.output;
}

TEST(CliTest, BadOptionsAreRefusedWithUsage) {
    test::TempDir dir;
    // Covers a missing value, a value that is no number, an unknown option, pairs that exclude
    // each other, and a bot option given to a plain headless run.
    for (const char* args : {"--frames", "--seconds ten", "--whatever", "--headless --seconds 1 --frames 2",
                             "bot --lazy --no-burst", "bot --forward-only --lazy", "--headless --no-burst"}) {
        const Outcome run = corvalenta(args, dir);
        // Status 2 stands for a command line that can't be accepted; broken content, scripts and
        // scenes give 1.
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.output.find("usage:"), std::string::npos) << args;
    }
}

TEST(CliTest, WithoutHomeOrADataFolderThePlayerIsToldInOneLine) {
    test::TempDir dir;
    // No --data-dir is given and both variables are removed, so nothing is left to say where the
    // data folder should be.
    const Outcome run = corvalenta("--headless --seconds 0.1", dir, "env -u HOME -u XDG_DATA_HOME");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("HOME is not set"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--data-dir"), std::string::npos) << run.output;
    // One line break means one line: neither usage nor a log may follow the message.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

TEST(CliTest, RunsThatWouldNeverEndAreRefusedInOneLine) {
    test::TempDir dir;
    // Each row pairs the arguments with the option that the message must name. Some values are no
    // usable number; others are finite but ask for far too many frames: 1 s in steps of 1e-9 would
    // be a thousand million.
    const std::pair<const char*, const char*> cases[] = {
        {"--seconds nan", "--seconds"},
        {"--seconds inf", "--seconds"},
        {"--seconds 1e308", "--seconds"},
        {"--frame-time 1e-300", "--frame-time"},
        {"--frame-time 1e-9 --seconds 1", "--frame-time"},
        {"--frame-time 1e-9", "--frame-time"},
        {"--frames 100000000", "--frames"},
    };
    for (const auto& [args, option] : cases) {
        // If a run were accepted after all, `timeout` would end it after 30 s with status 124,
        // which fails the check for 2 without hanging the tests.
        const Outcome run = corvalenta(
            "--headless " + std::string(args) + " --data-dir " + dir.path().string(), dir, "timeout 30");
        EXPECT_EQ(run.status, 2) << args << ": " << run.output;
        const std::string first = run.output.substr(0, run.output.find('\n'));
        // rfind from position 0 can match only at the start, so this asks whether the first line
        // begins with the program's name.
        EXPECT_EQ(first.rfind("corvalenta: ", 0), 0u) << args << ": " << run.output;
        // Looks in the first line alone, since usage text further down could name the option as
        // well.
        EXPECT_NE(first.find(option), std::string::npos) << args << ": " << first;
    }
}

TEST(CliTest, ADumpWritesTextThatIsNotUtf8Escaped) {
    test::TempDir dir;
    // A data folder whose name is not UTF-8, blocked by a file so the store says so in the log.
    const auto blocked = dir.write("sav\xff", "not a folder");
    // The byte 0xFF occurs in no valid UTF-8, and the JSON library throws when asked to write such
    // text, so the log line has to be escaped before it goes into the dump.
    const auto out = dir.path() / "dump.json";
    const Outcome run =
        corvalenta("--headless --frames 2 --data-dir '" + blocked.string() + "' --dump " + out.string(), dir);
    // The blocked data folder must not stop the run. Without a dump there would be nothing to
    // read, so the test ends here on failure.
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json dump = readJson(out);
    bool escaped = false;
    // The expected text is a backslash followed by xFF, four plain characters in place of the one
    // byte.
    for (const auto& line : dump["log"])
        escaped |= line["text"].get<std::string>().find("sav\\xFF") != std::string::npos;
    EXPECT_TRUE(escaped) << dump["log"].dump();
}

TEST(CliTest, ScriptsThatCannotBeReadNameTheFileAndWhere) {
    struct Case {
        const char* name;
        std::string events; // empty: the script is a folder
        std::vector<const char*> fragments;
    };
    // Events are counted from 0, so a fault in the second one is reported as event 1. Key names
    // are matched by case: "W" is refused, while other scripts here use "w".
    const Case cases[] = {
        {"a time past a double",
         R"({"at": 0.5, "key": "space"}, {"at": 1e400, "key": "space"})",
         {"event 1", "\"at\"", "outside the range"}},
        {"an unknown key",
         R"({"at": 0.5, "hold": "spacebar"})",
         {"event 0", "\"spacebar\" is not a key name"}},
        {"an upper-case key", R"({"at": 0.5, "key": "W"})", {"event 0", "\"W\""}},
        {"a folder", "", {"is a folder"}},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        // For the folder case the write is done only for its effect: it creates folder/x and with
        // it the folder, whose path is then the value of the whole expression.
        const auto script = c.events.empty() ? (dir.write("folder/x", ""), dir.path() / "folder")
                                             : dir.write("script.json", "{\"events\": [" + c.events + "]}");
        const Outcome run = corvalenta("--headless --seconds 1 --data-dir " + (dir.path() / "data").string() +
                                           " --script " + script.string(),
                                       dir);
        EXPECT_EQ(run.status, 1) << c.name << ": " << run.output;
        EXPECT_NE(run.output.find(script.string()), std::string::npos) << c.name << ": " << run.output;
        for (const char* fragment : c.fragments)
            EXPECT_NE(run.output.find(fragment), std::string::npos) << c.name << ": " << run.output;
        EXPECT_EQ(run.output.find("json.exception"), std::string::npos) << c.name << ": " << run.output;
        // With libstdc++, reading a folder as a file throws an error that names basic_filebuf; the
        // player should see the plain message instead.
        EXPECT_EQ(run.output.find("basic_filebuf"), std::string::npos) << c.name << ": " << run.output;
    }
}

TEST(CliTest, HeadlessRunRefusesABrokenStartScene) {
    test::TempDir dir;
    const Outcome run = corvalenta("--headless --scene NoSuchScene --data-dir " + dir.path().string(), dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("NoSuchScene.json"), std::string::npos) << run.output;
}

// Runs the game headless with a script and returns the final dump.
nlohmann::json play(const test::TempDir& dir, const std::string& scene, double seconds,
                    const std::string& events) {
    // A second call with the same folder replaces the script and the dump but finds the data
    // stored by the first. Tests that need a fresh store use a new folder.
    const auto script = dir.write("script.json", "{\"events\": [" + events + "]}");
    const auto out = dir.path() / "dump.json";
    const Outcome run = corvalenta("--headless --scene " + scene + " --seconds " + std::to_string(seconds) +
                                       " --data-dir " + (dir.path() / "data").string() + " --script " +
                                       script.string() + " --dump " + out.string(),
                                   dir);
    // The function returns a value, so ASSERT_* can't be used. If the run wrote no dump, readJson
    // throws and ends the test.
    EXPECT_EQ(run.status, 0) << run.output;
    return readJson(out);
}

// An unknown path fails the test and then reads as inactive, so a mistyped path can't slip through
// an EXPECT_FALSE.
bool active(const nlohmann::json& dump, const std::string& path) {
    const auto* e = entry(dump["objects"], path);
    EXPECT_NE(e, nullptr) << path;
    return e && (*e)["active"].get<bool>();
}

// As with active(), an unknown path is a failure in itself, even where the expected text is empty.
std::string textAt(const nlohmann::json& dump, const std::string& path) {
    const auto* e = entry(dump["texts"], path);
    EXPECT_NE(e, nullptr) << path;
    return e ? (*e)["text"].get<std::string>() : "";
}

TEST(CliTest, ScriptErrorsDuringTheRunFailItAfterItEndsListingThem) {
    test::TempDir dir;
    // Two events that can't be carried out come before one that can, so the last check shows
    // whether the script went on after the errors.
    const auto script = dir.write("script.json", R"({"events": [
        {"at": 0.2, "press": "Hud/NoSuchButton"},
        {"at": 0.4, "call": "@Controller#GameController", "method": "NoSuchMethod"},
        {"at": 0.6, "press": "Hud/StartPanel/Play"}]})");
    const auto out = dir.path() / "dump.json";
    const Outcome run =
        corvalenta("--headless --scene MainScene --seconds 1 --data-dir " + (dir.path() / "data").string() +
                       " --script " + script.string() + " --dump " + out.string(),
                   dir);
    EXPECT_EQ(run.status, 1) << run.output;
    // Leaving off the end of the word lets both "time" and "times" match.
    const std::size_t listed = run.output.find(script.string() + " went wrong 2 time");
    ASSERT_NE(listed, std::string::npos) << run.output;
    // The search starts at the closing list, since the same names may already have been logged
    // while the run was going on.
    const std::string summary = run.output.substr(listed);
    EXPECT_NE(summary.find("Hud/NoSuchButton"), std::string::npos) << run.output;
    EXPECT_NE(summary.find("NoSuchMethod"), std::string::npos) << run.output;
    ASSERT_TRUE(std::filesystem::exists(out)) << "the run went on to its end";
    EXPECT_FALSE(active(readJson(out), "Hud/StartPanel")) << "and later events still ran";
}

TEST(CliTest, ScriptedPlayRunsTheCountdownToTheFailPanel) {
    // A fresh store plays the first bullfight level: 45 s on the clock once the start button is pressed.
    const std::string start =
        R"({"at": 0.1, "key": "e"}, {"at": 0.2, "key": "e"}, {"at": 0.6, "press": "Hud/StartPanel/Play"})";
    test::TempDir dir;
    // By 5 s the clock has run for about 4.4 of its 45 s, so it must show neither zero nor a full
    // minute.
    const nlohmann::json running = play(dir, "MainScene", 5.0, start);
    const std::string shown = textAt(running, "Hud/Timer");
    EXPECT_EQ(shown.substr(0, 3), "00:");
    EXPECT_NE(shown, "00:00");
    EXPECT_FALSE(active(running, "Hud/FailPanel"));
    EXPECT_TRUE((*entry(running["canvases"], "Controls"))["enabled"]) << "the player has control";
    EXPECT_EQ(textAt(running, "Hud/Quest"), "Quest : 1 / 8");

    // 00:00 comes at about 0.6 + 44.9 s; the fail panel 2.5 s later.
    test::TempDir again;
    // Every check needs its own run from the start, because a dump shows just the end. The panel
    // is due at about 0.6 + 44.9 + 2.5 = 48.0 s, so 47.8 falls just before it and 48.5 just after.
    const nlohmann::json before = play(again, "MainScene", 47.8, start);
    EXPECT_EQ(textAt(before, "Hud/Timer"), "00:00");
    EXPECT_FALSE(active(before, "Hud/FailPanel"));
    test::TempDir late;
    const nlohmann::json after = play(late, "MainScene", 48.5, start);
    EXPECT_TRUE(active(after, "Hud/FailPanel"));
    EXPECT_FALSE((*entry(after["canvases"], "Controls"))["enabled"]);
    bool failLogged = false;
    // The log must also hold a line that is exactly "yes" by the time the panel is up.
    for (const auto& line : after["log"])
        failLogged |= line["text"] == "yes";
    EXPECT_TRUE(failLogged);
}

TEST(CliTest, FromTheMenuThroughTheWardrobeAndTheLoaderIntoTheChosenMode) {
    test::TempDir dir;
    const nlohmann::json dump = play(dir, "MainMenu", 6.0, R"(
        {"at": 0.1, "press": "Canvas/MainPanel/PLAY"},
        {"at": 0.2, "press": "Canvas/ModePanel/STREETRAMPAGE"},
        {"at": 1.5, "press": "Canvas/PLAY"})");
    EXPECT_EQ(dump["scene"], "MainScene");
    // The choice of mode is stored by number: the bullfight is 0, the street rampage 1 and the
    // race 2, as the other menu tests show.
    EXPECT_EQ(dump["prefs"]["GameModesIndex"], 1);
    EXPECT_TRUE(active(dump, "Levels/StreetRampage"));
    EXPECT_FALSE(active(dump, "Levels/BullFight"));
    EXPECT_TRUE(active(dump, "Levels/StreetRampage/Level 1"));
    EXPECT_EQ(textAt(dump, "Hud/Quest"), "Quest : 1 / 8");
}

TEST(CliTest, WinningAndPressingNextPlaysTheNextLevel) {
    test::TempDir dir;
    // The win is brought about by calling the controller's method, so the bull doesn't have to
    // play the level. Next is pressed 2.8 s later, and the second left after that is enough for
    // the scene to load again.
    const nlohmann::json dump = play(dir, "MainScene", 4.5, R"(
        {"at": 0.1, "key": "e"}, {"at": 0.2, "key": "e"}, {"at": 0.6, "press": "Hud/StartPanel/Play"},
        {"at": 0.7, "call": "@Controller#GameController", "method": "Func_Success", "arg": true},
        {"at": 3.5, "press": "Hud/SuccessPanel/Next"})");
    EXPECT_EQ(dump["prefs"]["TotalScore"], 200);
    // Counts the levels done, so 1 stands for level 1 won and makes level 2 the one that opens.
    EXPECT_EQ(dump["prefs"]["BullFight"], 1);
    EXPECT_TRUE(active(dump, "Levels/BullFight/Level 2"));
    EXPECT_FALSE(active(dump, "Levels/BullFight/Level 1"));
    EXPECT_EQ(textAt(dump, "Hud/Quest"), "Quest : 2 / 8");
    EXPECT_FALSE(active(dump, "Hud/SuccessPanel")) << "a fresh play after the reload";
}

TEST(CliTest, TheSuccessPanelOfTheFifthAndTheLastBullfightLevelsSaysWhatTheWinMeans) {
    struct Case {
        int done;
        std::string quest, note;
    };
    // The level on show is one more than the levels done: 3 done shows "4 / 8". That first case
    // checks that an ordinary win leaves the note empty.
    for (const Case& c : {Case{3, "Quest : 4 / 8", ""}, Case{4, "Quest : 5 / 8", "Racing Bull unlocked!"},
                          Case{7, "Quest : 8 / 8", "Bull Fight complete!"}}) {
        // Levels done as "next" after a win counts them, then the level that follows, won.
        std::string events;
        // Each call counts one more level as done while the first level stays open; the restart at
        // 0.5 s then opens the level that the count leads to.
        for (int i = 0; i < c.done; ++i)
            events += R"({"at": 0.3, "call": "@Levels/BullFight#LevelActive", "method": "onNext"}, )";
        events += R"({"at": 0.5, "call": "@Controller#GameController", "method": "BtnRestart"},
            {"at": 1.6, "press": "Hud/StartPanel/Play"},
            {"at": 1.8, "call": "@Controller#GameController", "method": "Func_Success", "arg": true})";
        test::TempDir dir;
        // Ends 3 s after the win, by which time the panel and its note must be showing.
        const nlohmann::json dump = play(dir, "MainScene", 4.8, events);
        EXPECT_EQ(textAt(dump, "Hud/Quest"), c.quest);
        EXPECT_TRUE(active(dump, "Hud/SuccessPanel")) << c.done;
        EXPECT_EQ(textAt(dump, "Hud/SuccessPanel/Note"), c.note) << c.done;
    }
}

// The described fields of the first component of class `type` on the object at `path`.
const nlohmann::json* fieldsOf(const nlohmann::json& dump, const std::string& path, const std::string& type) {
    // Null means that either the object or the component is missing, so callers check the result
    // before reading fields. The pointer leads into `dump`.
    const auto* object = entry(dump["objects"], path);
    if (!object) return nullptr;
    for (const auto& c : (*object)["components"])
        if (c["type"] == type) return &c["fields"];
    return nullptr;
}

TEST(CliTest, TheBullRunsJumpsAndAttacksUnderAScript) {
    test::TempDir dir;
    // The first level's runners jog off in a line ahead of the bull: a turn to the left at first takes
    // it out of their way, so it lands on the sand, not on one of them.
    const std::string events =
        R"({"at": 0.1, "key": "e"}, {"at": 0.2, "key": "e"}, {"at": 0.6, "press": "Hud/StartPanel/Play"},
        {"at": 0.8, "axes": [-1.0, 1.0]}, {"at": 1.3, "axes": [0.0, 1.0]},
        {"at": 2.0, "press": "Controls/Jump"}, {"at": 4.0, "press": "Controls/RunAttack"})";
    // Stops at 0.5 s, before Play and the stick, so this run gives the bull's starting place under
    // the very same script.
    const nlohmann::json early = play(dir, "MainScene", 0.5, events);
    // Ends 0.6 s after the run attack is pressed, while its shot must still be in the scene, and
    // long enough after the jump at 2.0 for the bull to be down again.
    const nlohmann::json later = play(dir, "MainScene", 4.6, events);
    const auto* start = entry(early["objects"], "Bull");
    const auto* end = entry(later["objects"], "Bull");
    ASSERT_TRUE(start && end);
    // The third coordinate, z, is the way ahead, and the second is height, which must be back
    // within 0.3 of the ground.
    EXPECT_GT((*end)["position"][2].get<double>() - (*start)["position"][2].get<double>(), 5.0)
        << "the bull moved on";
    EXPECT_LT(std::abs((*end)["position"][1].get<double>()), 0.3) << "and landed after its jump";
    const auto* bull = fieldsOf(later, "Bull", "PlayerAnimatorC");
    ASSERT_NE(bull, nullptr);
    EXPECT_FALSE((*bull)["isJumping"]);
    bool shot = false;
    // Shots are known by their object's path, which contains "Shot"; one anywhere in the scene is
    // enough.
    for (const auto& o : later["objects"])
        shot |= o["path"].get<std::string>().find("Shot") != std::string::npos;
    EXPECT_TRUE(shot) << "a run attack's shot is out in front of the bull";
}

// A script's keys and stick act as a player's: through the on-screen controls, so not before Play.
TEST(CliTest, ScriptedKeysAndTheStickActAsThePlayersDo) {
    // Ends in a comma, so another event has to follow it for the list to be valid.
    const std::string play06 =
        R"({"at": 0.1, "key": "e"}, {"at": 0.2, "key": "e"}, {"at": 0.6, "press": "Hud/StartPanel/Play"}, )";
    struct Case {
        const char* name;
        std::string events;
        double seconds;
        std::function<void(const nlohmann::json& bull, const nlohmann::json& dump)> check;
    };
    // Distance moved ahead: the bull starts at z = -21, so -19 reads as 2. The first case also
    // checks that start, as its bull must still be at 0.
    const auto z = [](const nlohmann::json& bull) { return bull["position"][2].get<double>() + 21.0; };
    // The times decide what each case shows. The first ends at 0.55 s, before any Play. Holding w
    // from 0.7 to 1.8 must carry the bull past 2, while letting go at 1.0 must not. The jump is
    // looked at 0.3 s after the key, with the bull still in the air.
    const Case cases[] = {
        {"the stick before Play", R"({"at": 0.1, "axes": [0.0, 1.0]}, {"at": 0.1, "hold": "w"})", 0.55,
         [&](const nlohmann::json& bull, const nlohmann::json&) { EXPECT_NEAR(z(bull), 0.0, 1e-3); }},
        {"w held after Play", play06 + R"({"at": 0.7, "hold": "w"})", 1.8,
         [&](const nlohmann::json& bull, const nlohmann::json&) { EXPECT_GT(z(bull), 2.0); }},
        {"w let go", play06 + R"({"at": 0.7, "hold": "w"}, {"at": 1.0, "release": "w"})", 1.8,
         [&](const nlohmann::json& bull, const nlohmann::json&) { EXPECT_LT(z(bull), 2.0); }},
        {"space jumps", play06 + R"({"at": 1.0, "key": "space"})", 1.3,
         [&](const nlohmann::json& bull, const nlohmann::json&) { EXPECT_GT(bull["position"][1], 0.3); }},
        {"escape pauses", play06 + R"({"at": 1.0, "key": "escape"})", 1.3,
         [&](const nlohmann::json&, const nlohmann::json& dump) {
             EXPECT_TRUE(active(dump, "Hud/PausePanel"));
         }},
        {"escape again resumes", play06 + R"({"at": 1.0, "key": "escape"}, {"at": 1.2, "key": "escape"})",
         1.4,
         [&](const nlohmann::json&, const nlohmann::json& dump) {
             EXPECT_FALSE(active(dump, "Hud/PausePanel"));
             EXPECT_TRUE((*entry(dump["canvases"], "Controls"))["enabled"]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const nlohmann::json dump = play(dir, "MainScene", c.seconds, c.events);
        const auto* bull = entry(dump["objects"], "Bull");
        ASSERT_NE(bull, nullptr);
        c.check(*bull, dump);
    }
}

// The road of one game by keyboard alone: the focus ring carries every press.
TEST(CliTest, TheKeyboardAloneTakesAGameFromTheMenuToARestart) {
    // The presses of return go through the main menu, the mode, the wardrobe's PLAY, twice through
    // the opening line, and the start panel. Then w walks for half a second, escape pauses and
    // resumes, and the last return takes Restart on the fail panel.
    const std::string road = R"({"at": 0.3, "key": "return"}, {"at": 0.6, "key": "return"},
        {"at": 2.2, "key": "return"}, {"at": 5.5, "key": "return"}, {"at": 5.7, "key": "return"},
        {"at": 6.0, "key": "return"},
        {"at": 7.0, "hold": "w"}, {"at": 7.5, "release": "w"},
        {"at": 7.6, "key": "escape"}, {"at": 8.0, "key": "escape"}, {"at": 56.0, "key": "return"})";
    struct Stop {
        double at;
        const char* scene;
        // A path, or JSON null where nothing should hold the focus because the player has control
        // of the bull.
        nlohmann::json focus;
        std::function<void(const nlohmann::json&)> check;
    };
    const auto controls = [](const nlohmann::json& d) {
        return (*entry(d["canvases"], "Controls"))["enabled"];
    };
    const Stop stops[] = {
        {0.7, "MainMenu", "Canvas/ModePanel/BULLFIGHT",
         [](const nlohmann::json& d) { EXPECT_FALSE(active(d, "Canvas/MainPanel")); }},
        {2.0, "ShopScene", "Canvas/PLAY",
         [](const nlohmann::json& d) { EXPECT_EQ(d["prefs"]["GameModesIndex"], 0); }},
        {5.9, "MainScene", "Hud/StartPanel/Play",
         [](const nlohmann::json& d) { EXPECT_TRUE(active(d, "Hud/StartPanel")); }},
        {7.8, "MainScene", "Hud/PausePanel/Resume",
         [&](const nlohmann::json& d) {
             EXPECT_TRUE(active(d, "Hud/PausePanel"));
             EXPECT_FALSE(controls(d));
             // The bull starts at z = -21, so this asks for more than 1 of headway from half a
             // second of w.
             EXPECT_GT((*entry(d["objects"], "Bull"))["position"][2].get<double>(), -20.0)
                 << "w walked it on";
         }},
        {8.3, "MainScene", nullptr,
         [&](const nlohmann::json& d) {
             EXPECT_FALSE(active(d, "Hud/PausePanel"));
             EXPECT_TRUE(controls(d)) << "resumed";
         }},
        {55.5, "MainScene", "Hud/FailPanel/Restart",
         [](const nlohmann::json& d) { EXPECT_EQ(textAt(d, "Hud/Timer"), "00:00"); }},
        // A restart goes straight to the start panel: the ring master's line is for a fresh visit.
        {57.0, "MainScene", "Hud/StartPanel/Play",
         [](const nlohmann::json& d) {
             EXPECT_FALSE(active(d, "Hud/FailPanel")) << "a fresh play";
             EXPECT_FALSE(active(d, "Hud/Dialogue")) << "without the opening line";
         }},
    };
    // Each stop plays the whole road again from an empty store and ends at its own time; events
    // due later are simply not reached. The fail panel comes at about 6.0 + 44.9 + 2.5 = 53.4 s,
    // and even with the 0.4 s pause added it is open by 55.5.
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.at);
        test::TempDir dir;
        const nlohmann::json dump = play(dir, "MainMenu", stop.at, road);
        EXPECT_EQ(dump["scene"], stop.scene);
        EXPECT_EQ(dump["focus"], stop.focus);
        stop.check(dump);
    }
}

TEST(CliTest, AttacksKnockDownCrowdRunnersAndRaiseTheCounter) {
    // The second bullfight level's sprinters circle the ring past the bull's start (the first level's
    // runners jog, slower than the bull walks). "next" counts the first level, restart opens the second.
    std::string events = R"({"at": 0.1, "call": "@Levels/BullFight#LevelActive", "method": "onNext"},
        {"at": 0.2, "call": "@Controller#GameController", "method": "BtnRestart"},
        {"at": 1.0, "press": "Hud/StartPanel/Play"})";
    // Presses Attack at 1.4, 2.9 and so on up to 10.4, seven times, since which press meets a
    // runner depends on where they are in their circle.
    for (double t = 1.4; t < 10.5; t += 1.5)
        events += R"(, {"at": )" + std::to_string(t) + R"(, "press": "Controls/Attack"})";
    test::TempDir dir;
    const nlohmann::json dump = play(dir, "MainScene", 10.5, events);
    const auto* controller = fieldsOf(dump, "Controller", "GameController");
    ASSERT_NE(controller, nullptr);
    // How many fall is left open as long as one does; what matters is that the number on screen
    // agrees with the controller's own count.
    const int knocked = (*controller)["_runninCounter"];
    EXPECT_GE(knocked, 1);
    EXPECT_EQ(textAt(dump, "Hud/Counters/Runners"), std::to_string(knocked) + " / 6");
}

TEST(CliTest, WithoutADisplayThePlayerIsToldHowToRunHeadless) {
    test::TempDir dir;
    // Started without --headless and with the display variables removed, so the game has no screen
    // to open a window on.
    const Outcome run = corvalenta("--data-dir " + dir.path().string(), dir,
                                   "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("corvalenta --headless"), std::string::npos) << run.output;
}

TEST(CliTest, TheRaceIsWonByCrossingFirstAndLostBehindTheRivals) {
    // Through the wardrobe, which stores the default skin's run speed, into the first race, past its
    // opening line.
    const std::string toTheRace =
        R"({"at": 0.3, "call": "@Canvas/ModePanel#ModeSelection", "method": "BtnModeSet", "arg": 2},
        {"at": 1.5, "press": "Canvas/PLAY"}, {"at": 4.8, "key": "e"}, {"at": 4.9, "key": "e"},
        {"at": 5.5, "press": "Hud/StartPanel/Play"})";
    struct Case {
        const char* name;
        // When the stick is first pushed forward; Play is pressed at 5.5 s, so 12.0 gives the
        // rivals a lead of more than six seconds.
        double startRunning;
        bool bursts;
        bool won;
    };
    // The rivals outrun the bull's run speed: only its bursts (each as soon as it has recharged) win.
    for (const Case& c : {Case{"straight away, bursting", 5.7, true, true},
                          Case{"straight away, no bursts", 5.7, false, false},
                          Case{"after the rivals are gone", 12.0, true, false}}) {
        test::TempDir dir;
        // The first two cases differ in nothing but the bursts, which shows that these decide the
        // race. The third bursts just as often but starts too late.
        std::string input =
            toTheRace + R"(, {"at": )" + std::to_string(c.startRunning) + R"(, "axes": [0.0, 1.0]})";
        if (c.bursts)
            for (double t : {c.startRunning + 0.1, c.startRunning + 6.7})
                input += R"(, {"at": )" + std::to_string(t) + R"(, "press": "Controls/Burst"})";
        const nlohmann::json dump = play(dir, "MainMenu", 40.0, input);
        EXPECT_TRUE(active(dump, "Levels/RacingBull/Level 1")) << c.name;
        // Exactly one of the two panels must be up after 40 s, so a race that hasn't been decided
        // by then fails as well.
        EXPECT_EQ(active(dump, "Hud/SuccessPanel"), c.won) << c.name;
        EXPECT_EQ(active(dump, "Hud/FailPanel"), !c.won) << c.name;
    }
}

TEST(DesktopLinksTest, TheLinkReachesTheHandlerAsOneArgumentWithoutAShell) {
    test::TempDir dir;
    // A stand-in handler that writes the arguments it was given, one a line.
    const auto got = dir.path() / "got.txt";
    const auto handler = dir.write(
        "bin/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + got.string() +
                            ".part && /bin/mv " + got.string() + ".part " + got.string() + "\n");
    std::filesystem::permissions(handler, std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied at once, because the pointer from getenv may no longer hold after setenv.
    const std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", (dir.path() / "bin").c_str(), 1);
    engine::Log log;
    // A shell would split this at the spaces and the semicolon and run what stands in $( ) and in
    // backquotes, so it arrives whole only if no shell takes part.
    const std::string link =
        "mailto:help@example.org?subject=Five stars; $(touch owned) `x`&body=it's \"great\"";
    const bool handed = openWithDesktop(link, log);
    // Put back before the assertion, which would otherwise leave the test early and keep the
    // changed PATH for the tests that follow.
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(handed);
    // The handler may still be running when the call returns, so its file is waited for, for at
    // most 500 * 10 ms = 5 s.
    for (int i = 0; i < 500 && !std::filesystem::exists(got); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(got);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), link + "\n") << "exactly one argument, untouched";
    // The command inside the link would have created this file in the working folder if a shell
    // had run it.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "owned"));
}

TEST(DesktopLinksTest, WhatIsNoLinkIsRefused) {
    engine::Log log;
    // Nothing at all, something a handler would read as an option, text without a scheme, and a
    // colon with no scheme before it.
    for (const char* notALink : {"", "--help", "no scheme here", ":missing"}) {
        EXPECT_FALSE(openWithDesktop(notALink, log)) << notALink;
    }
    // Four refusals, four lines: each one is logged once.
    EXPECT_EQ(log.lines().size(), 4u);
}
