/*
 * Runs shell commands, and through them the game binary, and hands back the exit status with
 * everything printed. Each helper builds on the one before: replayed() calls corvalenta(), which
 * calls run(). They share the caller's TempDir, where each run overwrites output.txt, so the text
 * is read into the Outcome before returning.
 */
#pragma once

// The game's own binary run on recordings, for the replay tests headless and windowed.
#include "tests/support/HeadlessWorld.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace test {

struct Outcome {
    int status;
    std::string output;
};

inline Outcome run(const std::string& command, const test::TempDir& dir) {
    const auto log = dir.path() / "output.txt";
    // std::system gives a wait status, not an exit code, so WEXITSTATUS unpacks it; -1 stands for
    // a shell that did not exit normally.
    const int raw = std::system((command + " >" + log.string() + " 2>&1").c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

inline Outcome corvalenta(const std::string& args, const test::TempDir& dir) {
    return run(std::string(CORVALENTA_BINARY) + " " + args, dir);
}

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Replays `recording` headless and returns its dump (empty when it failed; the output says why).
inline std::string replayed(const std::filesystem::path& recording, const test::TempDir& dir,
                            Outcome* outcome = nullptr) {
    const auto dump = dir.path() / "replayed.json";
    // A dump left by an earlier replay in this directory must not pass for this one's.
    std::filesystem::remove(dump);
    const Outcome o = corvalenta("--replay " + recording.string() + " --dump " + dump.string(), dir);
    if (outcome) *outcome = o;
    EXPECT_EQ(o.status, 0) << o.output;
    return o.status == 0 ? readText(dump) : "";
}

}
