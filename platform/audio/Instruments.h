#pragma once

#include <cstdint>
#include <vector>

// Pitched instruments for music made in code. Each call returns one note at `rate` samples a
// second: `seconds` is how long it is held (or, for plucked strings, how long it rings), and the
// instrument's own release follows.
namespace engine::synth {

// A plucked gut string (Karplus-Strong). `brightness` 0..1 is how hard it is plucked.
std::vector<float> pluck(int rate, float frequency, float seconds, float brightness, std::uint64_t seed);
// Brass, trumpet to tuba by register: a band-limited sawtooth whose filter opens with the breath.
// `vibrato` is the depth of the pitch's wobble, as a fraction of it, on notes long enough to have one.
std::vector<float> brass(int rate, float frequency, float seconds, float brightness, float vibrato = 0.004f);
// A soft flute: nearly a sine, with breath on the attack and a late vibrato.
std::vector<float> flute(int rate, float frequency, float seconds, std::uint64_t seed);
// A round plucked bass: a sine whose overtones die first, settling to a hum.
std::vector<float> bass(int rate, float frequency, float seconds);

}
