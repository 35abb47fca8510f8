#include "tests/prefs/StoreFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace {

// More writes than any kill point, so the writer is normally still busy when it is killed.
constexpr int kWrites = 20000;

std::string keyFor(int i) {
    return "key-" + std::to_string(i);
}

StoreFixture::Value valueFor(int i) {
    if (i % 2 == 0) return i * 7 - 30000;
    return static_cast<float>(i) * 0.25f - 1000.0f;
}

class CrashTest : public StoreFixture, public testing::WithParamInterface<int> {
protected:
    // Runs in the child: writes until killed, telling the parent of every write that has returned.
    [[noreturn]] void writeUntilKilled(int acknowledgements) {
        auto prefs = engine::SqlitePreferences::open(dataDir(), [](const std::string&) { _exit(3); });
        for (int i = 0; i < kWrites; ++i) {
            set(*prefs, keyFor(i), valueFor(i));
            if (write(acknowledgements, &i, sizeof i) != sizeof i) _exit(2);
        }
        _exit(0);
    }

    // Reads acknowledgements until `count` have arrived, or all of them when count is negative.
    static void readAcknowledged(int from, std::vector<int>& acknowledged, int count) {
        int i;
        while ((count < 0 || static_cast<int>(acknowledged.size()) < count) &&
               read(from, &i, sizeof i) == sizeof i) {
            acknowledged.push_back(i);
        }
    }
};

TEST_P(CrashTest, EveryAcknowledgedWriteSurvivesAKill) {
    const int killAfter = GetParam();
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        close(channel[0]);
        writeUntilKilled(channel[1]);
    }
    close(channel[1]);

    std::vector<int> acknowledged;
    readAcknowledged(channel[0], acknowledged, killAfter);
    kill(writer, SIGKILL);
    // Writes acknowledged before the kill landed are still in the pipe; they count too.
    readAcknowledged(channel[0], acknowledged, -1);
    close(channel[0]);
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "the writer failed with status " << status;
    ASSERT_GE(static_cast<int>(acknowledged.size()), killAfter);

    auto prefs = open();
    EXPECT_TRUE(warnings.empty());
    for (std::size_t n = 0; n < acknowledged.size(); ++n) {
        ASSERT_EQ(acknowledged[n], static_cast<int>(n));
        ASSERT_TRUE(holds(*prefs, keyFor(acknowledged[n]), valueFor(acknowledged[n])));
    }
}

INSTANTIATE_TEST_SUITE_P(KillPoints, CrashTest, testing::Values(1, 2, 17, 150, 600));

}
