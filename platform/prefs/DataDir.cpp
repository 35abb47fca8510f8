/*
 * Works out the per-user folders from the environment without creating them: an absolute XDG
 * variable wins, then a default below HOME.
 */
#include "platform/prefs/DataDir.h"

#include <cstdlib>
#include <stdexcept>

namespace engine {

std::filesystem::path defaultDataDir() {
    // Relative values are to be ignored, as the XDG base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "corvalenta";
    }
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, or the result would be a relative path that depends on the
    // working directory.
    if (!home || !*home)
        throw std::runtime_error(
            "cannot find the data folder: HOME is not set and XDG_DATA_HOME is not an absolute path; "
            "give one with --data-dir DIR");
    return std::filesystem::path(home) / ".local" / "share" / "corvalenta";
}

std::filesystem::path defaultCacheDir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "corvalenta";
    const char* home = std::getenv("HOME");
    // Unlike the data folder, a missing cache folder is no error.
    if (!home || !*home) return {};
    return std::filesystem::path(home) / ".cache" / "corvalenta";
}

}
