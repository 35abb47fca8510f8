#pragma once

#include <filesystem>

namespace engine {

// Moves `file` and its SQLite companions (-wal, -shm, -journal) to `<file>.damaged-<UTC time>`, adding
// -2, -3, ... when that name is taken; never replaces anything. Returns where `file` went; throws
// std::filesystem::filesystem_error when it cannot be moved.
std::filesystem::path moveAside(const std::filesystem::path& file);

}
