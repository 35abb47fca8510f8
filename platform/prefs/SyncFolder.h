#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Makes the folder's list of names durable, so a file created, renamed or deleted in it survives a power
// loss. Best effort: a folder that cannot be synced keeps its names as well as its file system does.
void syncFolder(const std::filesystem::path& folder);

// Creates `folder` and any missing folders above it, syncing the parent of each one created so the new
// folders themselves survive a power loss. Returns why it failed, empty on success.
std::string createFolders(const std::filesystem::path& folder);

}
