#pragma once

#include "platform/core/System.h"

namespace engine {

// Frame step 8: advances every running animator and clip player by the frame's scaled time and poses
// their bones, the same way in headless and windowed runs. Animators go before clip players, so a clip
// player on the same bones has the last word.
class AnimationStep final : public System {
public:
    const char* name() const override { return "animation"; }
    void animate(World& world, float seconds) override;
};

}
