#include "platform/audio/Instruments.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {
constexpr int kRate = 44100;

// The period, in samples, that best repeats the sound from `from` on, searched within a fifth of
// `expected` so that a strong overtone cannot pass for the note.
double periodNear(const std::vector<float>& s, std::size_t from, double expected) {
    const std::size_t span = 4096;
    auto similarity = [&](std::size_t lag) {
        double sum = 0.0, energy = 0.0;
        for (std::size_t i = from; i < from + span; ++i) {
            sum += static_cast<double>(s[i]) * s[i + lag];
            energy += static_cast<double>(s[i + lag]) * s[i + lag];
        }
        return energy > 0.0 ? sum / std::sqrt(energy) : 0.0;
    };
    const auto low = static_cast<std::size_t>(expected * 0.8),
               high = static_cast<std::size_t>(expected * 1.25);
    std::size_t best = low;
    for (std::size_t lag = low; lag <= high; ++lag)
        if (similarity(lag) > similarity(best)) best = lag;
    // Between samples: the peak of a parabola through the best lag and its neighbours.
    const double a = similarity(best - 1), b = similarity(best), c = similarity(best + 1);
    return static_cast<double>(best) + 0.5 * (a - c) / (a - 2.0 * b + c);
}

struct Instrument {
    const char* name;
    std::function<std::vector<float>(float frequency)> play;
};

const Instrument kInstruments[] = {
    {"pluck", [](float f) { return engine::synth::pluck(kRate, f, 1.0f, 0.5f, 1); }},
    {"brass", [](float f) { return engine::synth::brass(kRate, f, 0.6f, 1.0f, 0.0f); }},
    {"flute", [](float f) { return engine::synth::flute(kRate, f, 0.6f, 1); }},
    {"bass", [](float f) { return engine::synth::bass(kRate, f, 0.6f); }},
};
}

TEST(Instruments, PlayInTune) {
    for (const Instrument& instrument : kInstruments)
        for (float frequency : {110.0f, 440.0f, 1318.5f}) {
            const auto sound = instrument.play(frequency);
            const double period = periodNear(sound, kRate / 10, kRate / frequency);
            // A twentieth of a semitone: closer than the ear can tell.
            const double cents = 1200.0 * std::log2((kRate / period) / frequency);
            EXPECT_NEAR(cents, 0.0, 5.0) << instrument.name << " at " << frequency << " Hz";
        }
}

TEST(Instruments, HoldTheirNoteAndThenRelease) {
    for (const Instrument& instrument : kInstruments) {
        const auto sound = instrument.play(440.0f);
        EXPECT_GE(sound.size(), static_cast<std::size_t>(0.6f * kRate)) << instrument.name;
        EXPECT_LE(sound.size(), static_cast<std::size_t>(1.0f * kRate)) << instrument.name;
        EXPECT_LT(std::abs(sound.back()), 0.01f) << instrument.name << " ends abruptly";
    }
}
