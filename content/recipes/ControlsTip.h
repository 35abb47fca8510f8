#pragma once

namespace engine {
class AssetRegistry;
}

namespace content {
// The help picture of the play scene, "controls_tip" (320 x 282): the keys and what they do.
void addControlsTip(engine::AssetRegistry& assets);
}
