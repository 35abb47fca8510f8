#pragma once

#include <cstdint>
#include <vector>

namespace engine::synth {

// A vowel, by its first three formants in Hz (an adult man's; see Vocal::formantShift).
struct Vowel {
    float f1, f2, f3;
};

namespace vowels {
inline constexpr Vowel A{800.0f, 1200.0f, 2500.0f};
inline constexpr Vowel E{500.0f, 1800.0f, 2500.0f};
inline constexpr Vowel I{300.0f, 2300.0f, 3000.0f};
inline constexpr Vowel O{500.0f, 850.0f, 2500.0f};
inline constexpr Vowel U{350.0f, 700.0f, 2500.0f};
}

// One voice calling out. The pitch rises from `startPitch` to `peakPitch` over the first fifth of
// the call and falls to `endPitch`; the vowel moves from `from` to `to`.
struct Vocal {
    float seconds = 0.6f;
    float startPitch = 220.0f;
    float peakPitch = 260.0f;
    float endPitch = 150.0f;
    Vowel from = vowels::A;
    Vowel to = vowels::A;
    float breath = 0.2f;       // 0 a clear voice .. 1 a whisper
    float formantShift = 1.0f; // above 1 for shorter throats: women, children
    std::uint64_t seed = 1;
};

// The call at `rate` samples a second: a buzz from the throat shaped by the mouth's formants.
std::vector<float> voice(int rate, const Vocal& vocal);

}
