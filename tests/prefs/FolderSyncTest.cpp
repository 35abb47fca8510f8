/*
 * Puts its own fsync and fdatasync in front of the C library's, notes each folder that is synced
 * together with the names in it, and then passes the call on. The tests search these records for
 * the latest sync of a folder. This matters because a new or renamed file is only sure to survive
 * a power cut once the folder holding its name has been synced. The records are shared by the
 * whole program and guarded by a mutex, and are cleared before each test.
 */
#include "platform/prefs/MoveAside.h"
#include "tests/prefs/StoreFixture.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <set>

namespace {

// One sync of a folder, with the names the folder held at that moment.
struct FolderSync {
    std::filesystem::path folder;
    std::set<std::string> names;
};

std::mutex syncsMutex;
std::vector<FolderSync> syncs;

// A descriptor carries no path, so the path is read back from its link under /proc/self/fd. Syncs
// of ordinary files are ignored.
void recordIfFolder(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode)) return;
    std::error_code error;
    const auto folder = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    if (error) return;
    FolderSync sync{folder, {}};
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        sync.names.insert(entry.path().filename().string());
    // The folder is listed before the lock is taken, so the lock covers only the append.
    std::lock_guard lock(syncsMutex);
    syncs.push_back(std::move(sync));
}

// RTLD_NEXT finds the definition that comes after this program's own. Calling fsync by name from
// the replacement would only call itself again.
template <class Fn> Fn next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}

// Every sync of this program (the store's own and SQLite's) passes through here, so a test can tell
// which folders were made durable and with what in them.
extern "C" int fsync(int fd) {
    static const auto real = next<int (*)(int)>("fsync");
    // Recorded before the real sync, so a name added while that runs is not credited to it.
    recordIfFolder(fd);
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto real = next<int (*)(int)>("fdatasync");
    recordIfFolder(fd);
    return real(fd);
}

namespace {

class FolderSyncTest : public StoreFixture {
protected:
    void SetUp() override {
        std::lock_guard lock(syncsMutex);
        syncs.clear();
    }
    // Whether `folder` was last synced holding `present` and none of `absent`.
    static testing::AssertionResult lastSyncOf(const std::filesystem::path& folder,
                                               const std::vector<std::string>& present,
                                               const std::vector<std::string>& absent = {}) {
        std::lock_guard lock(syncsMutex);
        // The link under /proc gives a resolved path, so `folder` must be resolved too, or a
        // symbolic link in the temporary path would prevent a match.
        const auto canonical = std::filesystem::canonical(folder);
        // Searched from the end, since an earlier sync may have held other names, such as a
        // journal that is gone by the last one.
        auto last = std::find_if(syncs.rbegin(), syncs.rend(),
                                 [&](const FolderSync& s) { return s.folder == canonical; });
        if (last == syncs.rend()) return testing::AssertionFailure() << folder << " was never synced";
        for (const std::string& name : present)
            if (!last->names.count(name))
                return testing::AssertionFailure() << folder << " was last synced without " << name;
        for (const std::string& name : absent)
            if (last->names.count(name))
                return testing::AssertionFailure() << folder << " was last synced still holding " << name;
        return testing::AssertionSuccess();
    }
};

TEST_F(FolderSyncTest, ANewStoreAndTheFoldersMadeForItAreSynced) {
    // The store is a temporary and closes at the end of this statement, so syncs made while
    // closing are recorded too.
    open()->SetInt("TotalScore", 200);
    EXPECT_TRUE(lastSyncOf(temp.path(), {"data"}));
    EXPECT_TRUE(lastSyncOf(dataDir().parent_path(), {"corvalenta"}));
    EXPECT_TRUE(lastSyncOf(dataDir(), {"prefs.sqlite3"}, {"prefs.sqlite3-journal"}));
}

TEST_F(FolderSyncTest, AFileMovedAsideIsSyncedUnderItsNewName) {
    std::filesystem::create_directories(dataDir());
    std::ofstream(file()) << "not a database";
    const auto movedTo = engine::moveAside(file());
    EXPECT_TRUE(lastSyncOf(dataDir(), {movedTo.filename().string()}, {"prefs.sqlite3"}));
}

}
