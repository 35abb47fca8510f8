#pragma once

namespace engine {
class AssetRegistry;
}

namespace content {
// Synthesises the game's sounds and adds them as clips: "click", "win_sting", "fail_sting".
void addSounds(engine::AssetRegistry& assets);
}
