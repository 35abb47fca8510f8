#pragma once

namespace engine {
class AssetRegistry;
}

namespace content {
// Adds the pictures of the player's status bars: the frame behind them "hud_bar_frame" and the
// fills "hud_bar_health", "hud_bar_mana" and "hud_bar_exp".
void addHudTextures(engine::AssetRegistry& assets);
}
