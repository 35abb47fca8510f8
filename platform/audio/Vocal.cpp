/*
 * Synthesises a called vowel by passing a sawtooth mixed with noise through three parallel
 * band-pass filters whose centres slide from one vowel to another. Once every kRetune samples the
 * loop recomputes pitch, filter tuning and level from the position in the call; in between, only
 * the level is interpolated. One noise generator feeds both the pitch drift and the breath, so the
 * order of its draws is part of what a seed sounds like.
 */
#include "platform/audio/Vocal.h"

#include "platform/audio/Biquad.h"
#include "platform/audio/MixBuffer.h"
#include "platform/audio/Noise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::synth {

namespace {
// Moves by equal ratios, so equal times cover equal musical intervals: 200 to 800 is at 400
// halfway. Both ends must be above zero.
float glide(float from, float to, float u) {
    return from * std::pow(to / from, std::clamp(u, 0.0f, 1.0f));
}

float smoothstep(float u) {
    return u * u * (3.0f - 2.0f * u);
}
}

std::vector<float> voice(int rate, const Vocal& v) {
    constexpr std::array<float, 3> kBandwidth{90.0f, 110.0f, 150.0f};
    constexpr std::array<float, 3> kLevel{1.0f, 0.6f, 0.25f};
    constexpr float kPeakAt = 0.2f;
    // Pitch, formants and level move in steps this many samples apart; finer steps are not heard.
    constexpr std::size_t kRetune = 32;

    const std::size_t count = frameCount(rate, v.seconds);
    Noise noise(v.seed);
    auto formantsAt = [&](float u) {
        const float w = smoothstep(u);
        return std::array<float, 3>{(v.from.f1 + w * (v.to.f1 - v.from.f1)) * v.formantShift,
                                    (v.from.f2 + w * (v.to.f2 - v.from.f2)) * v.formantShift,
                                    (v.from.f3 + w * (v.to.f3 - v.from.f3)) * v.formantShift};
    };
    const auto start = formantsAt(0.0f);
    std::array<Biquad, 3> mouth{Biquad(Biquad::Kind::BandPass, start[0], start[0] / kBandwidth[0], rate),
                                Biquad(Biquad::Kind::BandPass, start[1], start[1] / kBandwidth[1], rate),
                                Biquad(Biquad::Kind::BandPass, start[2], start[2] / kBandwidth[2], rate)};

    std::vector<float> out(count);
    float phase = 0.0f, wobble = 0.0f, pitch = v.startPitch, level = 0.0f, levelStep = 0.0f;
    // Rises from zero over the first 0.03 s and fades to zero at the end of the call. The cap on u
    // matters because the loop asks for the level kRetune samples ahead, which can lie past the
    // end, where pow would get a negative base.
    auto levelAt = [&](std::size_t n) {
        const float u = std::min(1.0f, static_cast<float>(n) / static_cast<float>(count));
        return std::min(1.0f, static_cast<float>(n) / (0.03f * static_cast<float>(rate))) *
               std::pow(1.0f - u, 0.6f);
    };
    for (std::size_t n = 0; n < count; ++n) {
        if (n % kRetune == 0) {
            const float u = static_cast<float>(n) / static_cast<float>(count);
            const auto f = formantsAt(u);
            for (std::size_t k = 0; k < mouth.size(); ++k)
                mouth[k].tune(f[k], f[k] / kBandwidth[k]);
            // With the default pitches, u = 0.6 is halfway down the fall: sqrt(260 * 150), about
            // 197 Hz.
            pitch = u < kPeakAt ? glide(v.startPitch, v.peakPitch, u / kPeakAt)
                                : glide(v.peakPitch, v.endPitch, (u - kPeakAt) / (1.0f - kPeakAt));
            level = levelAt(n);
            levelStep = (levelAt(n + kRetune) - level) / static_cast<float>(kRetune);
        }
        // A strained voice never holds its pitch: a slow random drift.
        wobble += 0.002f * (noise.next() - wobble);
        phase += pitch * (1.0f + 0.6f * wobble) / static_cast<float>(rate);
        phase -= std::floor(phase);
        const float buzz = 2.0f * phase - 1.0f;
        const float source = (1.0f - v.breath) * buzz + v.breath * 1.5f * noise.next();
        float shaped = 0.0f;
        for (std::size_t k = 0; k < mouth.size(); ++k)
            shaped += kLevel[k] * mouth[k](source);
        out[n] = level * shaped;
        level += levelStep;
    }
    return out;
}

}
