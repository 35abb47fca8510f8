/*
 * Creates folders and flushes their parents with POSIX fsync, so that the new names last.
 */
#include "platform/prefs/SyncFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>
#include <vector>

namespace engine {

void syncFolder(const std::filesystem::path& folder) {
    // A bare relative name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string createFolders(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> missing;
    std::error_code error;
    // For a/b/c with only a present, this collects a/b/c and a/b, so a/b and a are synced below.
    for (std::filesystem::path at = folder; !at.empty() && !std::filesystem::exists(at, error);
         at = at.parent_path()) {
        missing.push_back(at);
        // The root is its own parent, so without this a missing root would keep the walk going
        // forever.
        if (at == at.parent_path()) break;
    }
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot create the folder " + folder.string() + ": " + error.message();
    for (const std::filesystem::path& created : missing)
        syncFolder(created.parent_path());
    return {};
}

}
