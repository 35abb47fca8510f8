// Recorded plays replayed: headless plays end in the same state when replayed, and a recording that
// is damaged or does not fit this game is refused, naming the file and the line. The windowed play is
// in tests/replay_window.
#include "app/AutoplayBot.h"
#include "tests/app/ReplayRun.h"
#include "tests/support/HeadlessWorld.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using test::corvalenta;
using test::linesOf;
using test::Outcome;
using test::readText;
using test::replayed;
using test::run;

// Undoes linesOf() for text that ends in a newline: each line gets its newline back, the last one
// too. An undamaged recording would come out unchanged, so a case differs from the good one only
// by its own damage.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// A short scripted play of the first bullfight level, recorded: the bull runs, jumps and charges.
constexpr const char* kPlayScript = R"({"events": [
    {"at": 0.1, "key": "e"}, {"at": 0.2, "key": "e"}, {"at": 0.6, "press": "Hud/StartPanel/Play"},
    {"at": 0.8, "axes": [0.3, 1.0]}, {"at": 1.5, "hold": "left shift"}, {"at": 1.6, "release": "left shift"},
    {"at": 2.0, "key": "space"}, {"at": 3.0, "hold": "k"}, {"at": 3.4, "release": "k"},
    {"at": 3.5, "axes": [-1.0, 0.4]}, {"at": 4.5, "call": "@Controller#GameController", "method": "BtnPause", "arg": true},
    {"at": 5.0, "call": "@Controller#GameController", "method": "BtnPause", "arg": false}]})";

// The wardrobe's advert watched, closed early, and watched again: loads, fills, a miss and rewards.
constexpr const char* kAdvertScript = R"({"events": [
    {"at": 3.0, "press": "Canvas/WATCH"}, {"at": 8.0, "advert": "close"},
    {"at": 12.0, "press": "Canvas/WATCH"}, {"at": 14.0, "advert": "watch"}, {"at": 20.0, "press": "Canvas/WATCH"},
    {"at": 21.0, "advert": "watch"}]})";

// The recording is kept as a path, to be replayed or read again, while the dump is already the
// text of the file, empty if the run wrote none.
struct RecordedPlay {
    std::filesystem::path recording;
    std::string dump;
};

// Plays `scene` from a script and records it in the same run that writes the dump. The file names
// are fixed, so a second call with the same `dir` replaces the first play. `more` goes onto the
// command line as it is and may hold several options.
RecordedPlay recordHeadless(const test::TempDir& dir, const std::string& scene, double seconds,
                            const std::string& script, const std::string& more = "") {
    const auto file = dir.write("script.json", script);
    RecordedPlay play{dir.path() / "play.jsonl", ""};
    const auto dump = dir.path() / "play.json";
    const Outcome o =
        corvalenta("--headless --scene " + scene + " --seconds " + std::to_string(seconds) + " --script " +
                       file.string() + " --data-dir " + (dir.path() / "data").string() + " --record " +
                       play.recording.string() + " --dump " + dump.string() + " " + more,
                   dir);
    // An ASSERT cannot be used in a function that returns a value, so a failed run only marks the
    // test and goes on; callers that depend on the dump check it themselves.
    EXPECT_EQ(o.status, 0) << o.output;
    play.dump = readText(dump);
    return play;
}

}

TEST(ReplayTest, RecordedHeadlessPlaysReplayToTheSameState) {
    const struct {
        const char* what;
        const char* scene;
        double seconds;
        const char* script;
        const char* more;
    } plays[] = {
        {"keys, the stick, presses and calls in a level", "MainScene", 6.0, kPlayScript, ""},
        {"adverts watched and closed in the wardrobe", "ShopScene", 24.0, kAdvertScript, ""},
        {"at another seed and frame time", "MainScene", 4.0, kPlayScript, "--seed 9 --frame-time 0.025"},
    };
    for (const auto& p : plays) {
        SCOPED_TRACE(p.what);
        // Made anew for each play, so nothing one play leaves in its data directory reaches the
        // next.
        test::TempDir dir;
        const RecordedPlay play = recordHeadless(dir, p.scene, p.seconds, p.script, p.more);
        // replayed() returns an empty string on failure, and two empty dumps would compare equal
        // in the next check.
        ASSERT_FALSE(play.dump.empty());
        EXPECT_EQ(replayed(play.recording, dir), play.dump);
    }
}

TEST(ReplayTest, AReplayTakesTheAdvertsAnswersFromTheRecordingNotTheNetwork) {
    // Every load fills on this network; the recording says the wardrobe's second load found none.
    test::TempDir dir;
    const RecordedPlay play = recordHeadless(dir, "ShopScene", 24.0, kAdvertScript);
    // The raw text is searched first to prove that the recording holds a miss; without one, the
    // replay below would not show where the answers come from.
    const std::string text = readText(play.recording);
    ASSERT_NE(text.find(R"("result":"no fill")"), std::string::npos) << "the seed draws one miss";
    const nlohmann::json dump = nlohmann::json::parse(play.dump);
    // The advert closed at 8.0 s adds nothing to the score; the 200 comes from the two answered
    // with "watch", at 14.0 s and 21.0 s.
    EXPECT_EQ(dump["prefs"]["TotalScore"], 200) << "two adverts watched to their end";

    // Played again on a network that never fills, the replay still sees the recorded fills.
    const Outcome o =
        run("env CORVALENTA_ADVERTS='{\"noFill\": true}' " + std::string(CORVALENTA_BINARY) + " --replay " +
                play.recording.string() + " --dump " + (dir.path() / "r.json").string(),
            dir);
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_EQ(readText(dir.path() / "r.json"), play.dump);
}

TEST(ReplayTest, ADamagedOrMismatchedRecordingIsRefusedNamingTheFileAndLine) {
    test::TempDir dir;
    // 8 seconds take in the first press on WATCH at 3.0 s, so the recording has an advert load for
    // the cases below to damage.
    const RecordedPlay play = recordHeadless(dir, "ShopScene", 8.0, kAdvertScript);
    const std::vector<std::string> good = linesOf(readText(play.recording));
    // The cases edit lines by fixed index near the start and expect a real end line far from them,
    // so a very short recording would make them meaningless.
    ASSERT_GT(good.size(), 100u);
    // Changes the first match only, in a copy of the line. A missing `from` fails the test, since
    // the case would otherwise run on an undamaged line. When `to` is `from` with something added,
    // the old value stays behind it: "game":" becoming "game":"9. turns any version into one that
    // starts with 9.
    const auto replace = [](std::string line, const std::string& from, const std::string& to) {
        const auto at = line.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? line : line.replace(at, from.size(), to);
    };
    const std::size_t answered = [&] {
        for (std::size_t i = 0; i < good.size(); ++i)
            if (good[i].find(R"("what":"load")") != std::string::npos) return i;
        return std::size_t{0};
    }();
    ASSERT_GT(answered, 0u);

    // One way to spoil a recording and the complaint it must cause. `damage` takes the lines by
    // value, so each case starts from the good recording and not from the one spoiled before it.
    // An empty `line` means the message names only the file.
    struct Case {
        const char* what;
        std::function<std::string(std::vector<std::string>)> damage;
        std::string line; // the line the message names
        const char* problem;
    };
    // Messages count lines from 1, so the size is also the number of the end line. The cut-off
    // case drops 10 characters, the final newline and 9 before it, which still falls inside that
    // line.
    const std::string last = std::to_string(good.size());
    const Case cases[] = {
        {"another format",
         [&](auto l) {
             return l[0] = replace(l[0], R"("corvalentaRecording":1)", R"("corvalentaRecording":2)"),
                    joined(l);
         },
         "1", "recording format 2; this game reads format 1"},
        {"another game version",
         [&](auto l) { return l[0] = replace(l[0], R"("game":")", R"("game":"9.)"), joined(l); }, "1",
         "recorded by game version 9."},
        {"an unknown scene",
         [&](auto l) {
             return l[0] = replace(l[0], R"("scene":"ShopScene")", R"("scene":"Shop")"), joined(l);
         },
         "1", "unknown scene \"Shop\""},
        {"a scene path",
         [&](auto l) {
             // A scene is given by name only: a path that ends in a real scene's name is refused
             // like an unknown one.
             return l[0] = replace(l[0], R"("scene":"ShopScene")", R"("scene":"../ShopScene")"), joined(l);
         },
         "1", "unknown scene"},
        {"changed content",
         [&](auto l) {
             // Puts a 0 before the value recorded for this content file, so it no longer agrees
             // with the content the game reads.
             return l[0] = replace(l[0], R"("scenes/ShopScene.json":")", R"("scenes/ShopScene.json":"0)"),
                    joined(l);
         },
         "1", "content/scenes/ShopScene.json has changed since the recording"},
        {"not a recording", [](auto l) { return l[0] = R"({"events": []})", joined(l); }, "1",
         "not a recording"},
        {"a line cut off", [](auto l) { return joined(l).substr(0, joined(l).size() - 10); }, last,
         "cut off"},
        {"no end line", [](auto l) { return l.pop_back(), joined(l); }, std::to_string(good.size() - 1),
         "without its end line"},
        {"a frame missing", [](auto l) { return l.erase(l.begin() + 5), joined(l); }, "6",
         "frame 6 where frame 5 was due"},
        {"not JSON", [](auto l) { return l[3] = "{\"f\": 3, \"dt\": 0.016", joined(l); }, "4",
         "not a JSON line"},
        {"a time step of nothing", [&](auto l) { return l[2] = R"({"f":2,"dt":0})", joined(l); }, "3",
         "\"dt\""},
        {"a key with no name",
         [](auto l) { return l[2] = R"({"f":2,"dt":0.02,"in":[{"key":"nokey","do":"down"}]})", joined(l); },
         "3", "\"nokey\" is not a key name"},
        {"an unknown input",
         [](auto l) { return l[2] = R"({"f":2,"dt":0.02,"in":[{"mouse":1}]})", joined(l); }, "3",
         "unknown input"},
        {"a load that ends oddly",
         [&](auto l) {
             // This also relies on the first load having been filled; if it were a miss, replace()
             // would find nothing and fail the case.
             return l[answered] = replace(l[answered], R"("result":"filled")", R"("result":"maybe")"),
                    joined(l);
         },
         std::to_string(answered + 1), "\"maybe\" is not how a load ends"},
        // Well formed, but not what this game asks of the network at that frame.
        {"an answer the game did not wait for",
         [&](auto l) { return l[answered] = replace(l[answered], R"("task":)", R"("task":4)"), joined(l); },
         std::to_string(answered + 1), "the game went another way"},
        {"an advert closed that is not on screen",
         [](auto l) {
             // Frame 4 comes less than 0.1 s into the play, while the script first asks for an
             // advert at 3.0 s, so there is nothing to close yet.
             return l[4] =
                        R"({"f":4,"dt":0.016666668,"adverts":[{"task":0,"what":"viewer","result":"close"}]})",
                    joined(l);
         },
         "5", "there is none on screen"},
        {"the end line miscounts", [](auto l) { return l.back() = R"({"end":3})", joined(l); }, last,
         "the end line counts 3 frames"},
        {"an empty file", [](auto) { return std::string(); }, "", "is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = dir.write("broken.jsonl", c.damage(good));
        const auto dump = dir.path() / "broken-dump.json";
        // The cases share one dump name, and the last check of the loop wants no such file.
        std::filesystem::remove(dump);
        const Outcome o = corvalenta("--replay " + file.string() + " --dump " + dump.string(), dir);
        // 1 is the status for a recording that cannot be played; a wrong command line gives 2, as
        // the next test expects.
        EXPECT_EQ(o.status, 1) << o.output;
        const std::string place = file.string() + (c.line.empty() ? ": " : ": line " + c.line + ": ");
        EXPECT_NE(o.output.find(place), std::string::npos) << o.output;
        EXPECT_NE(o.output.find(c.problem), std::string::npos) << o.output;
        EXPECT_FALSE(std::filesystem::exists(dump)) << "nothing is played on a broken recording";
    }
}

TEST(ReplayTest, TheCommandLineKeepsWhatTheRecordingDecides) {
    test::TempDir dir;
    // This test writes none of the files named here, so the complaint has to be about the options
    // and not about a file that cannot be opened.
    const struct {
        const char* args;
        const char* problem;
    } cases[] = {
        {"--replay r.jsonl --seed 3", "--seed comes from the recording"},
        {"--replay r.jsonl --scene MainScene", "--scene comes from the recording"},
        {"--replay r.jsonl --script s.json", "--script comes from the recording"},
        {"--replay r.jsonl --record again.jsonl", "--record comes from the recording"},
        {"--window", "--window goes with --replay"},
        {"bot --record r.jsonl", "--record-failures"},
    };
    for (const auto& c : cases) {
        const Outcome o = corvalenta(c.args, dir);
        EXPECT_EQ(o.status, 2) << c.args;
        EXPECT_NE(o.output.find(c.problem), std::string::npos) << o.output;
    }
    // A proper command line with no file behind it counts as a bad recording, hence 1 and not 2.
    const Outcome missing = corvalenta("--replay " + (dir.path() / "none.jsonl").string(), dir);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("none.jsonl: cannot be read"), std::string::npos) << missing.output;
}

TEST(ReplayTest, ALevelTheBotLostReplaysToTheSameLoss) {
    test::TempDir dir;
    // The bot plays inside the test process, while the replay runs in the game binary, so the two
    // must agree across separate programs.
    BotRun lost;
    lost.mode = 0;
    lost.level = 0;
    lost.seed = 2;
    lost.lazy = true; // loses for certain, and records the same way the playing bot's losses are
    lost.keepState = true;
    std::ostringstream recording;
    // Only a pointer is handed over, so the stream has to outlive playLevel(); its text is written
    // to a file afterwards for the binary to read.
    lost.record = &recording;
    const BotLevelResult result = playLevel(lost);
    // A level that was never decided is ruled out first, since `won` being false would not by
    // itself mean a loss.
    ASSERT_TRUE(result.decided);
    ASSERT_FALSE(result.won);
    const auto file = dir.write("lost.jsonl", recording.str());
    const std::string dump = replayed(file, dir);
    ASSERT_FALSE(dump.empty());
    const nlohmann::json state = nlohmann::json::parse(dump);
    // Compared as parsed JSON and not as text, so spacing in the dump makes no difference.
    EXPECT_EQ(state, result.finalState);
    // Stays false if the panel is absent from the dump as well as when it is there but inactive.
    bool failShown = false;
    for (const auto& o : state["objects"])
        failShown |= o["path"] == "Hud/FailPanel" && o["active"] == true;
    EXPECT_TRUE(failShown) << "the recording goes on to the fail panel";
}

TEST(ReplayTest, TheBotSavesALevelItLostWhereItsLineSaysAndItReplaysToTheLoss) {
    // Content whose levels last 3 s: the playing bot cannot win them.
    test::TempDir dir;
    // The levels are shortened in a copy, which leaves the source tree's content as it was for
    // other tests.
    const auto content = dir.path() / "content";
    std::filesystem::copy(std::string(CORVALENTA_SOURCE_DIR) + "/content", content,
                          std::filesystem::copy_options::recursive);
    const auto scene = content / "scenes" / "MainScene.json";
    nlohmann::json doc = nlohmann::json::parse(readText(scene));
    // A std::function and not auto, because the lambda calls itself by name to reach nested
    // children. Objects are passed by reference so that the changes land in `doc`.
    std::function<void(nlohmann::json&)> shorten = [&](nlohmann::json& object) {
        if (object.contains("components"))
            for (auto& c : object["components"])
                if (c.contains("secondsGame")) c["secondsGame"] = 3.0, c["GameInMinutes"] = 0;
        if (object.contains("children"))
            for (auto& child : object["children"])
                shorten(child);
    };
    for (auto& object : doc["objects"])
        shorten(object);
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // bot is started on it.
    std::ofstream(scene) << doc.dump(1);

    const auto failures = dir.path() / "failures";
    // Used for the replay as well as for the bot: a recording is refused when the content has
    // changed since, so replaying on the ordinary content would fail.
    const std::string env = "env CORVALENTA_CONTENT=" + content.string() + " ";
    const Outcome bot =
        run(env + CORVALENTA_BINARY + " bot --mode 0 --level 1 --record-failures " + failures.string(), dir);
    // The bot's own run exits with 1 here because it lost the level, not because it failed to
    // start; the checks on its output below tell the two apart.
    EXPECT_EQ(bot.status, 1) << bot.output;
    // No seed is passed on the command line, so this name also expects the bot to start from seed
    // 1.
    const auto saved = failures / "BullFight-level1-seed1.jsonl";
    EXPECT_NE(bot.output.find("lost"), std::string::npos) << bot.output;
    // The printed command must hold the full path of the saved file, so that it can be pasted and
    // run as it stands.
    EXPECT_NE(bot.output.find("watch it: corvalenta --replay " + saved.string() + " --window"),
              std::string::npos)
        << bot.output;
    ASSERT_TRUE(std::filesystem::exists(saved));

    const Outcome replay = run(env + CORVALENTA_BINARY + " --replay " + saved.string() + " --dump " +
                                   (dir.path() / "lost.json").string(),
                               dir);
    // Stops here on failure, because parsing a dump that was not written would throw and hide the
    // replay's own message.
    ASSERT_EQ(replay.status, 0) << replay.output;
    const nlohmann::json state = nlohmann::json::parse(readText(dir.path() / "lost.json"));
    bool failShown = false;
    for (const auto& o : state["objects"])
        failShown |= o["path"] == "Hud/FailPanel" && o["active"] == true;
    EXPECT_TRUE(failShown) << "the replay ends on the fail panel";
}
