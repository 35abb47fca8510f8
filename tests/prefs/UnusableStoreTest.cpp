#include "platform/prefs/PrefsDatabase.h"
#include "tests/prefs/StoreFixture.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr uid_t kNobody = 65534;
constexpr int kSkipped = 77;

// Thrown inside the child when the machine cannot set the case up.
struct Unavailable {
    std::string reason;
};

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `body` in a child process (mounts and a changed user stay there) and returns the `key=value`
// lines it reported. A child that cannot set its case up skips the test.
std::map<std::string, std::string> inChild(const std::function<void(std::ostream&)>& body,
                                           std::string& skip) {
    int channel[2];
    if (pipe(channel) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::ostringstream report;
        int status = 0;
        try {
            body(report);
        } catch (const Unavailable& unavailable) {
            report.str(unavailable.reason);
            status = kSkipped;
        } catch (const std::exception& e) {
            report << "failure=" << e.what() << "\n";
            status = 1;
        }
        const std::string text = report.str();
        if (write(channel[1], text.data(), text.size()) < 0) status = 1;
        _exit(status);
    }
    close(channel[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::map<std::string, std::string> lines;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kSkipped) {
        skip = text;
        return lines;
    }
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (auto equals = line.find('='); equals != std::string::npos)
            lines[line.substr(0, equals)] = line.substr(equals + 1);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) lines["exit"] = std::to_string(status);
    return lines;
}

// A mount namespace of the child's own, so nothing it mounts is seen outside it.
void ownMounts() {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        throw Unavailable{std::string("cannot mount here (") + std::strerror(errno) + ")"};
}

void mountReadOnly(const std::filesystem::path& folder) {
    ownMounts();
    if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        throw Unavailable{std::string("cannot mount a read-only folder (") + std::strerror(errno) + ")"};
}

// Puts `folder` on a 64 KiB file system, with what it held copied over, and fills that to the last byte.
void fillUp(const std::filesystem::path& folder) {
    ownMounts();
    std::map<std::string, std::string> held;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        held[entry.path().filename().string()] = contents(entry.path());
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
        throw Unavailable{std::string("cannot mount a small file system (") + std::strerror(errno) + ")"};
    for (const auto& [name, bytes] : held)
        std::ofstream(folder / name, std::ios::binary) << bytes;
    std::ofstream filler(folder / "filler", std::ios::binary);
    const std::string block(512, 'x');
    while (filler.write(block.data(), block.size()))
        filler.flush();
}

void freeUp(const std::filesystem::path& folder) {
    std::filesystem::remove(folder / "filler");
}

// Runs the rest as another user, as a player whose file is not theirs would; root ignores file modes.
// The effective user only, so the child can look at the file again afterwards.
void becomeNobody(const std::filesystem::path& top) {
    if (geteuid() != 0) return;
    for (std::filesystem::path at = top; at.has_relative_path(); at = at.parent_path()) {
        std::error_code ignored;
        std::filesystem::permissions(at, std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add, ignored);
    }
    if (setegid(kNobody) != 0 || seteuid(kNobody) != 0)
        throw Unavailable{std::string("cannot run as nobody (") + std::strerror(errno) + ")"};
}

void becomeMyself() {
    if (getuid() == 0 && (seteuid(0) != 0 || setegid(0) != 0))
        throw std::runtime_error("cannot become root again");
}

namespace fs = std::filesystem;

struct UnusableCase {
    const char* name;
    // Makes the saved store in `folder` unusable; runs in the child.
    std::function<void(const fs::path& folder)> make;
    bool asNobody;       // the store is then opened by a user the file does not belong to
    bool valuesReadable; // the saved values can still be read
    // The case has a way to make the store usable again within the run, for checking the retry.
    std::function<void(const fs::path& folder)> heal;
};

void PrintTo(const UnusableCase& c, std::ostream* out) {
    *out << c.name;
}

// Waits for the file to hold `value` for TotalScore, as a second reader sees it.
bool savedEventually(const fs::path& file, int value) {
    for (int i = 0; i < 200; ++i) {
        try {
            auto entries = engine::PrefsDatabase::open(file).entries;
            if (entries.count("TotalScore") && std::get<int>(entries["TotalScore"]) == value) return true;
        } catch (const engine::PrefsDatabase::OpenError&) {
        }
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

class UnusableStoreTest : public StoreFixture, public testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableStoreTest, IsLeftInPlaceWithWhatCouldBeReadAndTheRunsChangesInMemory) {
    {
        auto prefs = open();
        prefs->SetInt("TotalScore", 800);
        prefs->SetFloat("Click", 0.5f);
    }
    ASSERT_TRUE(warnings.empty());
    const UnusableCase& c = GetParam();
    std::string skip;
    auto report = inChild(
        [&](std::ostream& out) {
            c.make(dataDir());
            const std::string before = contents(file());
            if (c.asNobody) becomeNobody(temp.path());
            std::vector<std::string> said;
            {
                auto prefs = engine::SqlitePreferences::open(
                    dataDir(), [&](const std::string& w) { said.push_back(w); });
                out << "warnings=" << said.size() << "\n";
                out << "warning=" << (said.empty() ? "" : said[0]) << "\n";
                out << "TotalScore=" << prefs->GetInt("TotalScore", -1) << "\n";
                out << "Click=" << prefs->GetFloat("Click", -1.0f) << "\n";
                prefs->SetInt("TotalScore", 1000);
                out << "kept=" << prefs->GetInt("TotalScore") << "\n";
                if (c.heal) {
                    becomeMyself();
                    c.heal(dataDir());
                    out << "savedOnceHealed=" << savedEventually(file(), 1000) << "\n";
                }
                out << "warningsAtEnd=" << said.size() << "\n";
            }
            becomeMyself();
            out << "untouched=" << (c.heal || contents(file()) == before) << "\n";
            int moved = 0;
            for (const auto& entry : fs::directory_iterator(dataDir()))
                moved += entry.path().filename().string().find("damaged") != std::string::npos;
            out << "moved=" << moved << "\n";
        },
        skip);
    if (!skip.empty()) GTEST_SKIP() << c.name << ": " << skip;
    ASSERT_EQ(report.count("exit"), 0u) << report["failure"];
    EXPECT_EQ(report["warnings"], "1");
    EXPECT_TRUE(mentions(report["warning"], file())) << report["warning"];
    EXPECT_EQ(report["TotalScore"], c.valuesReadable ? "800" : "-1") << report["warning"];
    EXPECT_EQ(report["Click"], c.valuesReadable ? "0.5" : "-1");
    EXPECT_EQ(report["kept"], "1000");
    if (c.heal) {
        EXPECT_EQ(report["savedOnceHealed"], "1");
    }
    EXPECT_EQ(report["warningsAtEnd"], "1");
    EXPECT_EQ(report["untouched"], "1");
    EXPECT_EQ(report["moved"], "0");

    // The file the child could not change (or, for the full disk, hid under its own mount) is still the
    // player's progress.
    auto prefs = open();
    EXPECT_EQ(prefs->GetInt("TotalScore"), 800);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// The player's own folder, holding a file nobody may read.
void makeUnreadable(const fs::path& folder) {
    fs::permissions(folder / "prefs.sqlite3", fs::perms::none);
    fs::permissions(folder, fs::perms::all);
}

// Readable by all, writable by its owner only, in a folder that takes no new files from others.
void makeAnotherOwners(const fs::path& folder) {
    using fs::perms;
    fs::permissions(folder / "prefs.sqlite3",
                    perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
    fs::permissions(folder, perms::others_read, fs::perm_options::add);
}

INSTANTIATE_TEST_SUITE_P(Unusable, UnusableStoreTest,
                         testing::Values(UnusableCase{"Unreadable", makeUnreadable, true, false, {}},
                                         UnusableCase{"AnotherOwnersFile", makeAnotherOwners, true, true, {}},
                                         UnusableCase{"ReadOnlyMount", mountReadOnly, false, true, {}},
                                         UnusableCase{"FullDisk", fillUp, false, true, freeUp}),
                         [](const testing::TestParamInfo<UnusableCase>& info) { return info.param.name; });

TEST(EmptyDiskTest, TheEmptyFileAFullDiskLeavesIsNeitherDataNorDamage) {
    TempDir temp;
    const fs::path folder = temp.path() / "corvalenta";
    fs::create_directories(folder);
    std::string skip;
    auto report = inChild(
        [&](std::ostream& out) {
            fillUp(folder);
            std::vector<std::string> said;
            auto warn = [&](const std::string& w) { said.push_back(w); };
            engine::SqlitePreferences::open(folder, warn)->SetInt("TotalScore", 200);
            out << "firstRunWarnings=" << said.size() << "\n";
            out << "leftBehind=" << fs::file_size(folder / "prefs.sqlite3") << "\n";

            // The disk is still full at the next start, and has room again later in that run.
            said.clear();
            auto prefs = engine::SqlitePreferences::open(folder, warn);
            out << "nextRunWarnings=" << said.size() << "\n";
            out << "nextRunWarning=" << (said.empty() ? "" : said[0]) << "\n";
            out << "TotalScore=" << prefs->GetInt("TotalScore", -1) << "\n";
            prefs->SetInt("TotalScore", 400);
            freeUp(folder);
            out << "savedOnceFreed=" << savedEventually(folder / "prefs.sqlite3", 400) << "\n";
            prefs.reset();
            said.clear();
            out << "saved=" << engine::SqlitePreferences::open(folder, warn)->GetInt("TotalScore") << "\n";
            out << "warnings=" << said.size() << "\n";
        },
        skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    ASSERT_EQ(report.count("exit"), 0u) << report["failure"];
    EXPECT_EQ(report["firstRunWarnings"], "1");
    EXPECT_EQ(report["leftBehind"], "0");
    EXPECT_EQ(report["nextRunWarnings"], "1");
    EXPECT_EQ(report["nextRunWarning"].find("damaged"), std::string::npos) << report["nextRunWarning"];
    EXPECT_EQ(report["TotalScore"], "-1");
    EXPECT_EQ(report["savedOnceFreed"], "1");
    EXPECT_EQ(report["saved"], "400");
    EXPECT_EQ(report["warnings"], "0");
}

}
