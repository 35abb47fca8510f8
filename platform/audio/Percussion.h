#pragma once

#include <cstdint>
#include <vector>

// Struck and shaken sounds for music made in code, each a whole hit at `rate` samples a second.
namespace engine::synth {

// Bass drum: a thump that drops in pitch.
std::vector<float> kick(int rate);
// Snare drum: rattling wires over a short drum tone.
std::vector<float> snare(int rate, std::uint64_t seed);
// Crash cymbal, ringing out over `seconds`.
std::vector<float> cymbal(int rate, float seconds, std::uint64_t seed);
// Kettle drum tuned to `frequency`, ringing out over `seconds`.
std::vector<float> timpani(int rate, float frequency, float seconds, std::uint64_t seed);
// The double click of a pair of castanets.
std::vector<float> castanets(int rate, std::uint64_t seed);
// One pair of hands clapping.
std::vector<float> clap(int rate, std::uint64_t seed);

}
