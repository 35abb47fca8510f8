#include "platform/audio/Instruments.h"

#include "platform/audio/Biquad.h"
#include "platform/audio/Decay.h"
#include "platform/audio/MixBuffer.h"
#include "platform/audio/Noise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Pitch, vibrato and filter settings move in steps this many samples apart; finer steps are not
// heard and would cost a filter redesign per sample.
constexpr std::size_t kControlBlock = 32;

// Up in `attack`, held until `held`, down over `release`: the key being pressed and let go.
float gate(float t, float held, float attack, float release) {
    const float up = std::min(1.0f, t / attack);
    const float down = t < held ? 1.0f : std::max(0.0f, 1.0f - (t - held) / release);
    return up * down;
}

// The correction that removes a naive sawtooth's step, so high notes do not alias.
float polyBlep(float phase, float step) {
    if (phase < step) {
        const float x = phase / step;
        return x + x - x * x - 1.0f;
    }
    if (phase > 1.0f - step) {
        const float x = (phase - 1.0f) / step;
        return x * x + x + x + 1.0f;
    }
    return 0.0f;
}

// Vibrato that comes in after the attack, as a real player's does.
float vibratoAt(float t, float depth) {
    const float fadeIn = std::clamp((t - 0.2f) / 0.3f, 0.0f, 1.0f);
    return 1.0f + depth * fadeIn * std::sin(kTwoPi * 5.5f * t);
}
}

std::vector<float> pluck(int rate, float frequency, float seconds, float brightness, std::uint64_t seed) {
    const std::size_t count = frameCount(rate, seconds);
    // The averaging in the loop delays by half a sample; the rest is read between samples.
    const float delay = static_cast<float>(rate) / frequency - 0.5f;
    const std::size_t period = static_cast<std::size_t>(std::ceil(delay));

    Noise noise(seed);
    std::vector<float> burst(period);
    float smooth = 0.0f;
    const float hardness = 0.15f + 0.85f * brightness;
    for (float& b : burst) {
        smooth += hardness * (noise.next() - smooth);
        b = smooth;
    }
    // A burst with an offset would leave the string bent for as long as it rings.
    float mean = 0.0f;
    for (float b : burst)
        mean += b;
    mean /= static_cast<float>(period);

    // Each trip round the string loses enough for the note to fall by 60 dB over `seconds`.
    const float loss = std::pow(0.001f, 1.0f / (frequency * seconds));
    std::vector<float> out(count);
    auto at = [&](float position) {
        if (position < 0.0f) return 0.0f;
        const auto i = static_cast<std::size_t>(position);
        const float f = position - static_cast<float>(i);
        return out[i] * (1.0f - f) + out[i + 1] * f;
    };
    for (std::size_t n = 0; n < count; ++n) {
        const float back = static_cast<float>(n) - delay;
        const float excitation = n < period ? burst[n] - mean : 0.0f;
        out[n] = excitation + loss * 0.5f * (at(back) + at(back - 1.0f));
    }
    return out;
}

std::vector<float> brass(int rate, float frequency, float seconds, float brightness, float vibrato) {
    constexpr float kAttack = 0.03f, kRelease = 0.08f;
    const std::size_t count = frameCount(rate, seconds + kRelease);
    const float nyquistGuard = 0.45f * static_cast<float>(rate);
    Biquad tone(Biquad::Kind::LowPass, frequency, 0.9f, rate);
    std::vector<float> out(count);
    float phase = 0.0f, step = 0.0f, swell = 0.0f;
    for (std::size_t n = 0; n < count; ++n) {
        const float t = static_cast<float>(n) / static_cast<float>(rate);
        if (n % kControlBlock == 0) {
            // The lips find the note from slightly below.
            const float scoop = 1.0f - 0.012f * std::exp(-t / 0.025f);
            step = frequency * scoop * vibratoAt(t, vibrato) / static_cast<float>(rate);
            swell = 0.8f + 0.2f * std::exp(-t / 0.12f);
            // Blowing harder opens the sound: the filter follows the level.
            const float opening =
                1.0f + brightness * (2.0f + 6.0f * gate(t, seconds, kAttack, kRelease) * swell);
            tone.tune(std::min(nyquistGuard, frequency * opening), 0.9f);
        }
        phase += step;
        phase -= std::floor(phase);
        const float saw = 2.0f * phase - 1.0f - polyBlep(phase, step);
        out[n] = 0.5f * gate(t, seconds, kAttack, kRelease) * swell * tone(saw);
    }
    return out;
}

std::vector<float> flute(int rate, float frequency, float seconds, std::uint64_t seed) {
    constexpr float kAttack = 0.07f, kRelease = 0.15f;
    const std::size_t count = frameCount(rate, seconds + kRelease);
    Noise noise(seed);
    Biquad breath(Biquad::Kind::BandPass, std::min(2.0f * frequency, 0.45f * static_cast<float>(rate)), 2.0f,
                  rate);
    Decay chiff(rate, 1.0f / 0.08f);
    std::vector<float> out(count);
    float phase = 0.0f, step = 0.0f;
    for (std::size_t n = 0; n < count; ++n) {
        const float t = static_cast<float>(n) / static_cast<float>(rate);
        if (n % kControlBlock == 0)
            step = kTwoPi * frequency * vibratoAt(t, 0.005f) / static_cast<float>(rate);
        phase += step;
        if (phase > kTwoPi) phase -= kTwoPi;
        const float s = std::sin(phase), c = std::cos(phase);
        // The second and third harmonics, from the first by the multiple-angle formulas.
        const float tone = s + 0.12f * 2.0f * s * c + 0.04f * (3.0f * s - 4.0f * s * s * s);
        const float air = breath(noise.next()) * (0.3f + 0.7f * chiff());
        out[n] = 0.4f * gate(t, seconds, kAttack, kRelease) * (tone + 0.6f * air);
    }
    return out;
}

std::vector<float> bass(int rate, float frequency, float seconds) {
    constexpr float kAttack = 0.005f, kRelease = 0.1f;
    const std::size_t count = frameCount(rate, seconds + kRelease);
    Decay second(rate, 4.0f), third(rate, 8.0f), body(rate, 6.0f);
    std::vector<float> out(count);
    const float step = kTwoPi * frequency / static_cast<float>(rate);
    float phase = 0.0f;
    for (std::size_t n = 0; n < count; ++n) {
        const float t = static_cast<float>(n) / static_cast<float>(rate);
        phase += step;
        if (phase > kTwoPi) phase -= kTwoPi;
        const float s = std::sin(phase), c = std::cos(phase);
        const float sound =
            s + 0.35f * second() * 2.0f * s * c + 0.15f * third() * (3.0f * s - 4.0f * s * s * s);
        out[n] = 0.5f * gate(t, seconds, kAttack, kRelease) * (0.35f + 0.65f * body()) * sound;
    }
    return out;
}

}
