#pragma once

#include "platform/nav/NavInput.h"
#include "platform/nav/NavMeshBuilder.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

class NavMeshSettings;

// Built navigation meshes kept on disk, each named by a hash of everything its build reads (the static
// geometry, the settings, the build's version), so a scene whose inputs did not change loads its mesh
// instead of building it again. Nothing read is trusted: a file of the wrong length, key or checksum
// is not used, and the build that follows replaces it.
class NavMeshCache {
public:
    explicit NavMeshCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    static std::uint64_t key(const NavInput& input, const NavMeshSettings& settings);
    std::filesystem::path fileFor(std::uint64_t key) const;

    // The mesh kept for `key`, if a sound one is there.
    std::optional<NavMeshData> load(std::uint64_t key) const;
    // Written to a file of its own and renamed into place, so another process never reads half of it;
    // false when it cannot be written (the game then simply builds each time).
    bool store(std::uint64_t key, const NavMeshData& data) const;

private:
    std::filesystem::path folder_;
};

}
