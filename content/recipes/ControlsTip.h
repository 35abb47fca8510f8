#pragma once

namespace engine {
class AssetRegistry;
}

namespace content {
// The help pictures of the play scene (320 x 282), the controls and what they do: "controls_tip" for the
// keys, "controls_tip_gamepad" for a pad's buttons and "controls_tip_pointer" for the on-screen ones.
void addControlsTip(engine::AssetRegistry& assets);
}
