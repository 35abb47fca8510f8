#include "platform/prefs/MoveAside.h"

#include "platform/prefs/SyncFolder.h"

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <system_error>

namespace engine {
namespace {

// A write-ahead log or rollback journal left next to a new database would be replayed into it.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};
constexpr int kMaxAttempts = 1000;

std::filesystem::path withSuffix(const std::filesystem::path& path, const std::string& suffix) {
    return std::filesystem::path(path.string() + suffix);
}

bool present(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

bool taken(const std::filesystem::path& target) {
    if (present(target)) return true;
    for (const char* companion : kCompanions) {
        if (present(withSuffix(target, companion))) return true;
    }
    return false;
}

std::string utcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// RENAME_NOREPLACE makes the move fail rather than replace a file that appeared since the name was chosen.
void moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        throw std::filesystem::filesystem_error("cannot move the file aside", from, to,
                                                std::error_code(errno, std::generic_category()));
    }
}

}

std::filesystem::path moveAside(const std::filesystem::path& file) {
    std::filesystem::path base = withSuffix(file, ".damaged-" + utcStamp());
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        std::filesystem::path target = attempt == 1 ? base : withSuffix(base, "-" + std::to_string(attempt));
        if (taken(target)) continue;
        moveWithoutReplacing(file, target);
        for (const char* companion : kCompanions) {
            std::filesystem::path from = withSuffix(file, companion);
            if (present(from)) moveWithoutReplacing(from, withSuffix(target, companion));
        }
        // Without it a power loss can bring the damaged file back under the store's name.
        syncFolder(file.parent_path());
        return target;
    }
    throw std::filesystem::filesystem_error("no free name to move the file aside to", file,
                                            std::make_error_code(std::errc::file_exists));
}

}
