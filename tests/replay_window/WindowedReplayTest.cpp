// A play in a real window under Xvfb replayed headless: a program of its own, as it takes seconds of a
// real window and runs with the long tests.
#include "tests/app/ReplayRun.h"
#include "tests/support/SanitizerOptions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using test::linesOf;
using test::Outcome;
using test::readText;
using test::replayed;
using test::run;

// A play in a real window under Xvfb, with xdotool's keys and mouse and the window's own frame
// times, replays headless to the state the window ended in.
TEST(ReplayTest, ARecordedWindowedPlayReplaysHeadlessToTheSameState) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    test::TempDir dir;
    const auto recording = dir.path() / "window.jsonl", dump = dir.path() / "window.json";
    const auto play = dir.write(
        "play.sh", std::string("ASAN_OPTIONS=") + test::kSanitizerOptionsForGl +
                       " \"$1\" --scene MainScene --data-dir \"$2/data\" --record \"$2/window.jsonl\" "
                       "--dump \"$2/window.json\" --frames 420 &\n"
                       "game=$!\n"
                       "xdotool search --sync --name Corvalenta >/dev/null\n"
                       "sleep 1; xdotool key e; sleep 0.3; xdotool key e; sleep 0.8\n"
                       "xdotool key Return; sleep 0.3; xdotool keydown w; sleep 1; xdotool keyup w\n"
                       "xdotool mousemove 640 360 click 1; xdotool key k\n"
                       "wait $game\n");
    const Outcome o = run("timeout 120 xvfb-run -a -s '-screen 0 1280x720x24 -nolisten tcp' sh " +
                              play.string() + " " + CORVALENTA_BINARY + " " + dir.path().string(),
                          dir);
    ASSERT_EQ(o.status, 0) << o.output;
    const std::string text = readText(recording);
    EXPECT_NE(text.find(R"("driver":"window")"), std::string::npos);
    EXPECT_NE(text.find(R"({"key":"w","do":"down"})"), std::string::npos) << "the keys reached the game";
    EXPECT_NE(text.find(R"({"pointer":"down")"), std::string::npos) << "and the mouse";
    // The window's frames take what they take: the steps are the measured ones, not a fixed one.
    std::set<std::string> steps;
    for (const std::string& line : linesOf(text))
        if (line.rfind("{\"f\":", 0) == 0) steps.insert(nlohmann::json::parse(line)["dt"].dump());
    EXPECT_GT(steps.size(), 10u);
    EXPECT_EQ(replayed(recording, dir), readText(dump));
}

}
