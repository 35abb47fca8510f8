#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its data: $XDG_DATA_HOME/corvalenta, or ~/.local/share/corvalenta when
// XDG_DATA_HOME is unset, empty or relative. Throws std::runtime_error when HOME is needed but unset.
std::filesystem::path defaultDataDir();
// Where the game keeps what it can make again (built navigation meshes): $XDG_CACHE_HOME/corvalenta,
// or ~/.cache/corvalenta; empty when neither is known, and then nothing is kept.
std::filesystem::path defaultCacheDir();

}
