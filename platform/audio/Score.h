#pragma once

#include <string_view>
#include <vector>

// Music written as text, for tunes made in code. Pitches are MIDI note numbers (60 is middle C).
namespace engine::synth {

struct Note {
    float beat;  // from the start of its line
    float beats; // how long
    int pitch;
};

struct Line {
    std::vector<Note> notes;
    float beats = 0.0f; // the whole line, rests included
};

// The frequency of a MIDI note (69 is A4, 440 Hz).
float frequencyOf(int pitch);
// A note name with its octave: "A4" is 69, "C#5" 73, "Bb3" 58. Throws std::invalid_argument.
int pitchOf(std::string_view name);
// A line such as "E5:.75 D5:.25 r:1": note names, or "r" for a rest, each with its length in beats.
// Throws std::invalid_argument naming the token it cannot read.
Line readLine(std::string_view text);
// The notes of a chord symbol, root first, with the root in `octave`: "A" major, "Am" minor, "E7"
// dominant seventh, "Dm7", "Bdim". Throws std::invalid_argument.
std::vector<int> chordOf(std::string_view symbol, int octave);

}
