#pragma once

namespace engine {
class AssetRegistry;
}

namespace content {
// Adds the menu's icons, clear around their shape: the rating's stars "star_lit" and "star_unlit",
// and "lock_icon" beside a mode that is not open yet.
void addMenuTextures(engine::AssetRegistry& assets);
}
