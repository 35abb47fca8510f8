#include "content/recipes/Sounds.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Asset.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace content {

namespace {
constexpr int kRate = 22050;

struct Note {
    float frequency;
    float seconds;
};

// Plucked-sounding notes in sequence: a sine with a soft attack and exponential decay.
std::vector<float> melody(const std::vector<Note>& notes, float decay) {
    std::vector<float> out;
    for (const Note& n : notes) {
        const int count = static_cast<int>(n.seconds * kRate);
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float envelope = std::min(1.0f, t * 200.0f) * std::exp(-t * decay);
            const float phase = 2.0f * std::numbers::pi_v<float> * n.frequency * t;
            out.push_back(0.5f * envelope * (std::sin(phase) + 0.3f * std::sin(2.0f * phase)));
        }
    }
    return out;
}
}

void addSounds(engine::AssetRegistry& assets) {
    assets.make<engine::AudioClip>("click", kRate, melody({{880.0f, 0.06f}}, 60.0f));
    assets.make<engine::AudioClip>(
        "win_sting", kRate,
        melody({{523.3f, 0.15f}, {659.3f, 0.15f}, {784.0f, 0.15f}, {1046.5f, 0.5f}}, 4.0f));
    assets.make<engine::AudioClip>("fail_sting", kRate,
                                   melody({{392.0f, 0.25f}, {349.2f, 0.25f}, {261.6f, 0.7f}}, 3.0f));
}

}
