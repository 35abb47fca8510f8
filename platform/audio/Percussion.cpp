/*
 * Builds drum and hand percussion sounds as sample vectors, from decaying sines, seeded noise or
 * both. Most go through render(), whose callback advances the captured Decay, Biquad and Noise
 * objects by one step per sample; calling one of them twice in a callback would make it run at
 * double speed. clap() has its own loop because its envelope depends on the sample index.
 */
#include "platform/audio/Percussion.h"

#include "platform/audio/Biquad.h"
#include "platform/audio/Decay.h"
#include "platform/audio/MixBuffer.h"
#include "platform/audio/Noise.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine::synth {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Calls `sample(t)` for every sample of `seconds`, t in seconds, in order.
template <class Fn> std::vector<float> render(int rate, float seconds, Fn&& sample) {
    std::vector<float> out(frameCount(rate, seconds));
    for (std::size_t n = 0; n < out.size(); ++n)
        out[n] = sample(static_cast<float>(n) / static_cast<float>(rate));
    return out;
}
}

std::vector<float> kick(int rate) {
    // The fixed seed makes each kick at a given rate identical.
    Noise noise(7);
    Decay drop(rate, 35.0f), body(rate, 9.0f), beater(rate, 400.0f);
    float phase = 0.0f;
    return render(rate, 0.35f, [&](float) {
        // The pitch falls from 128 Hz towards 48 Hz and is near 77 Hz after 1/35 s. Because it
        // changes, the phase is summed step by step; a sine of frequency times t would bend the
        // pitch wrongly.
        phase += kTwoPi * (48.0f + 80.0f * drop()) / static_cast<float>(rate);
        if (phase > kTwoPi) phase -= kTwoPi;
        return 0.8f * body() * std::sin(phase) + 0.25f * beater() * noise.next();
    });
}

std::vector<float> snare(int rate, std::uint64_t seed) {
    Noise noise(seed);
    Biquad wires(Biquad::Kind::BandPass, 2000.0f, 0.6f, rate);
    Biquad sizzle(Biquad::Kind::HighPass, 5000.0f, 0.7f, rate);
    Decay rattle(rate, 16.0f), hiss(rate, 25.0f), head(rate, 30.0f);
    return render(rate, 0.25f, [&](float t) {
        // Drawn once and fed to both filters, so wires and sizzle colour the same noise.
        const float n = noise.next();
        const float drum = 0.5f * std::sin(kTwoPi * 190.0f * t) + 0.25f * std::sin(kTwoPi * 330.0f * t);
        return 1.4f * rattle() * wires(n) + 0.4f * hiss() * sizzle(n) + head() * drum;
    });
}

std::vector<float> cymbal(int rate, float seconds, std::uint64_t seed) {
    Noise noise(seed);
    Biquad shimmer(Biquad::Kind::HighPass, 6000.0f, 0.7f, rate);
    // The filter needs a corner below half the rate, so this one calls for a rate above 18000.
    Biquad body(Biquad::Kind::BandPass, 9000.0f, 1.5f, rate);
    // Dividing by the length makes the ring end at exp(-5), under 1% of its start, however long
    // the cymbal is.
    Decay ring(rate, 5.0f / seconds), crash(rate, 40.0f);
    return render(rate, seconds, [&](float) {
        const float n = noise.next();
        return (ring() + 0.6f * crash()) * (0.6f * shimmer(n) + body(n));
    });
}

std::vector<float> timpani(int rate, float frequency, float seconds, std::uint64_t seed) {
    // A drum head's partials are not harmonics; these give the kettle drum its pitch.
    constexpr std::array<float, 4> kRatio{1.0f, 1.5f, 1.98f, 2.44f};
    constexpr std::array<float, 4> kLevel{1.0f, 0.5f, 0.35f, 0.2f};
    Noise noise(seed);
    Biquad felt(Biquad::Kind::LowPass, 600.0f, 0.7f, rate);
    Decay mallet(rate, 60.0f);
    // Higher partials die sooner: at the end the first is still near 8% and the last near 0.1%, so
    // the note settles on its fundamental.
    std::array<Decay, 4> partial{Decay(rate, 2.5f / seconds), Decay(rate, 4.0f / seconds),
                                 Decay(rate, 5.5f / seconds), Decay(rate, 7.0f / seconds)};
    return render(rate, seconds, [&](float t) {
        float ring = 0.0f;
        for (std::size_t k = 0; k < kRatio.size(); ++k)
            ring += kLevel[k] * partial[k]() * std::sin(kTwoPi * frequency * kRatio[k] * t);
        return 0.5f * ring + mallet() * felt(noise.next());
    });
}

std::vector<float> castanets(int rate, std::uint64_t seed) {
    Noise noise(seed);
    Biquad wood(Biquad::Kind::BandPass, 3000.0f, 4.0f, rate);
    constexpr float kSecond = 0.035f;
    return render(rate, 0.09f, [&](float t) {
        // Time starts again at the second click, which restarts both the envelope and the sine: t
        // = 0.040 gives 0.005 and a hit of about 0.22. The noise and the filter simply run on.
        const float since = t < kSecond ? t : t - kSecond;
        const float hit = std::exp(-since * 300.0f);
        return hit * (2.0f * wood(noise.next()) + 0.5f * std::sin(kTwoPi * 2400.0f * since));
    });
}

std::vector<float> clap(int rate, std::uint64_t seed) {
    Noise noise(seed);
    Biquad palms(Biquad::Kind::BandPass, 1300.0f, 1.2f, rate);
    // The hands meet in a few quick slaps, then the room answers.
    constexpr int kSlaps = 3;
    const std::size_t slap = frameCount(rate, 0.009f);
    Decay hit(rate, 300.0f), room(rate, 30.0f);
    std::vector<float> out(frameCount(rate, 0.15f));
    for (std::size_t n = 0; n < out.size(); ++n) {
        // At a rate of 48000 a slap is 432 samples, so the envelope restarts at samples 0, 432 and
        // 864, and the room takes over at 1296.
        if (n % slap == 0 && n < kSlaps * slap) hit = Decay(rate, 300.0f);
        // room() is not called during the slaps, so its decay starts from full level when they
        // end.
        const float level = n < kSlaps * slap ? hit() : 0.7f * room();
        out[n] = 1.5f * level * palms(noise.next());
    }
    return out;
}

}
