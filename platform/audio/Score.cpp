/*
 * Turns note names, chord symbols and lines of timed notes into MIDI pitches and start times, and
 * a pitch into Hz. Each reader takes its text from the left: the letter and its sharps or flats
 * first, then the rest as an octave or a chord quality. Text that does not fit ends in one shared
 * throw that quotes what the caller was reading. Nothing is kept between calls.
 */
#include "platform/audio/Score.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine::synth {

namespace {
[[noreturn]] void unreadable(std::string_view what, std::string_view text) {
    throw std::invalid_argument("cannot read " + std::string(what) + " \"" + std::string(text) + "\"");
}

// The pitch class of a note letter with its sharps and flats, and how many characters it took.
// Errors name `whole`, the text the caller was reading.
std::pair<int, std::size_t> pitchClassOf(std::string_view text, std::string_view whole) {
    // A letter's place in kLetters picks its semitones above C from kClass, so the two must stay
    // in the same order. Lowercase letters are refused.
    static constexpr std::string_view kLetters = "CDEFGAB";
    static constexpr int kClass[] = {0, 2, 4, 5, 7, 9, 11};
    const std::size_t letter = text.empty() ? std::string_view::npos : kLetters.find(text[0]);
    if (letter == std::string_view::npos) unreadable("note", whole);
    int pitchClass = kClass[letter];
    std::size_t used = 1;
    for (; used < text.size() && (text[used] == '#' || text[used] == 'b'); ++used)
        pitchClass += text[used] == '#' ? 1 : -1;
    // Not wrapped into 0..11: "Cb" gives -1, so "Cb4" comes out as 59, just below C4.
    return {pitchClass, used};
}

int octaveOf(std::string_view text, std::string_view whole) {
    // A minus sign is accepted, so "C-1" is pitch 0; missing digits, or anything after them, are
    // refused.
    int octave = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), octave);
    if (error != std::errc() || end != text.data() + text.size()) unreadable("note", whole);
    return octave;
}

// Lengths are written "1", "1.5" or ".25".
float beatsOf(std::string_view text, std::string_view token) {
    const std::string padded = text.starts_with('.') ? "0" + std::string(text) : std::string(text);
    float beats = 0.0f;
    const auto [end, error] = std::from_chars(padded.data(), padded.data() + padded.size(), beats);
    // Leftovers as in "1x" are refused, as are zero and negative lengths.
    if (error != std::errc() || end != padded.data() + padded.size() || beats <= 0.0f)
        unreadable("note", token);
    return beats;
}

// The pitch of a note name; errors name `whole`.
int pitchIn(std::string_view name, std::string_view whole) {
    const auto [pitchClass, used] = pitchClassOf(name, whole);
    // Octave -1 starts at pitch 0, hence the + 1: "Bb3" is 12 * (3 + 1) + 10 = 58.
    return 12 * (octaveOf(name.substr(used), whole) + 1) + pitchClass;
}
}

float frequencyOf(int pitch) {
    return 440.0f * std::exp2(static_cast<float>(pitch - 69) / 12.0f);
}

int pitchOf(std::string_view name) {
    return pitchIn(name, name);
}

Line readLine(std::string_view text) {
    Line line;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view token = text.substr(at, end - at);
        at = end;
        const std::size_t colon = token.find(':');
        if (colon == std::string_view::npos) unreadable("note", token);
        const float beats = beatsOf(token.substr(colon + 1), token);
        const std::string_view name = token.substr(0, colon);
        // A rest adds no note but still moves the time on: "E5:.75 D5:.25 r:1" puts notes at beats
        // 0 and 0.75 and ends at 2.
        if (name != "r") line.notes.push_back({line.beats, beats, pitchIn(name, token)});
        line.beats += beats;
    }
    return line;
}

std::vector<int> chordOf(std::string_view symbol, int octave) {
    const auto [pitchClass, used] = pitchClassOf(symbol, symbol);
    const std::string_view quality = symbol.substr(used);
    std::vector<int> intervals;
    if (quality.empty())
        intervals = {0, 4, 7};
    else if (quality == "m")
        intervals = {0, 3, 7};
    else if (quality == "7")
        intervals = {0, 4, 7, 10};
    else if (quality == "m7")
        intervals = {0, 3, 7, 10};
    else if (quality == "dim")
        intervals = {0, 3, 6};
    else
        unreadable("chord", symbol);
    // "Am" in octave 3 has its root at 12 * 4 + 9 = 57, giving 57, 60, 64.
    const int root = 12 * (octave + 1) + pitchClass;
    for (int& i : intervals)
        i += root;
    return intervals;
}

}
