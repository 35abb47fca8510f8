#include "tests/support/HeadlessWorld.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>

namespace {

struct Outcome {
    int status;
    std::string output; // stdout and stderr together
};

// Runs the game's executable with `args` (already quoted for the shell).
Outcome corvalenta(const std::string& args, const test::TempDir& dir) {
    const auto log = dir.path() / "output.txt";
    const std::string command = std::string(CORVALENTA_BINARY) + " " + args + " >" + log.string() + " 2>&1";
    const int raw = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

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
    const auto file = dir.write("Broken.json", R"({"objects": [{"name": "Hud", "children": [
        {"name": "Timer", "components": [{"type": "Text", "fontSize": "big"}]}]}]})");
    const Outcome run = corvalenta("validate " + file.string(), dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("Broken.json: object \"Hud/Timer\": field \"Text.fontSize\""),
              std::string::npos)
        << run.output;
}

TEST(CliTest, BadOptionsAreRefusedWithUsage) {
    test::TempDir dir;
    for (const char* args :
         {"--frames", "--seconds ten", "--whatever", "--headless --seconds 1 --frames 2"}) {
        const Outcome run = corvalenta(args, dir);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.output.find("usage:"), std::string::npos) << args;
    }
}

TEST(CliTest, HeadlessRunRefusesABrokenStartScene) {
    test::TempDir dir;
    const Outcome run = corvalenta("--headless --scene NoSuchScene --data-dir " + dir.path().string(), dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("NoSuchScene.json"), std::string::npos) << run.output;
}

TEST(CliTest, ScriptedPlayRunsTheCountdownToTheFailPanel) {
    test::TempDir dir;
    const auto script =
        dir.write("start.json", R"({"events": [{"at": 0.6, "press": "Hud/StartPanel/Play"}]})");
    const auto dump = [&](double seconds) {
        const auto out = dir.path() / ("dump-" + std::to_string(seconds) + ".json");
        const Outcome run = corvalenta("--headless --scene MainScene --seconds " + std::to_string(seconds) +
                                           " --data-dir " + (dir.path() / "data").string() + " --script " +
                                           script.string() + " --dump " + out.string(),
                                       dir);
        EXPECT_EQ(run.status, 0) << run.output;
        return readJson(out);
    };
    const nlohmann::json running = dump(5.0);
    const auto* timer = entry(running["texts"], "Hud/Timer");
    ASSERT_NE(timer, nullptr);
    const std::string shown = (*timer)["text"];
    EXPECT_EQ(shown.substr(0, 3), "00:");
    EXPECT_NE(shown, "00:00");
    EXPECT_FALSE((*entry(running["objects"], "Hud/FailPanel"))["active"]);
    EXPECT_TRUE((*entry(running["canvases"], "Controls"))["enabled"]) << "the player has control";

    // The countdown starts at 30.5 s: 00:00 at about 30.1 s, the fail panel 2.5 s later.
    const nlohmann::json before = dump(32.3);
    EXPECT_EQ((*entry(before["texts"], "Hud/Timer"))["text"], "00:00");
    EXPECT_FALSE((*entry(before["objects"], "Hud/FailPanel"))["active"]);
    const nlohmann::json after = dump(33.0);
    EXPECT_TRUE((*entry(after["objects"], "Hud/FailPanel"))["active"]);
    EXPECT_FALSE((*entry(after["canvases"], "Controls"))["enabled"]);
    bool failLogged = false;
    for (const auto& line : after["log"])
        failLogged |= line["text"] == "yes";
    EXPECT_TRUE(failLogged);
    EXPECT_EQ(after["scene"], "MainScene");
}
