/*
 * Checks the text notation for music: note names become MIDI pitches, `note:beats` tokens become
 * notes with a start and a length, and chord symbols become lists of pitches. Malformed text must
 * throw instead of giving a guess.
 */
#include "platform/audio/Score.h"

#include <gtest/gtest.h>
#include <stdexcept>

using engine::synth::chordOf;
using engine::synth::pitchOf;
using engine::synth::readLine;

TEST(Score, NoteNamesGiveMidiPitches) {
    // An octave is 12 steps, so C4 at 60 puts C-1 at 0.
    const std::pair<const char*, int> cases[] = {{"A4", 69}, {"C4", 60},  {"C#5", 73}, {"Bb3", 58},
                                                 {"E2", 40}, {"G#4", 68}, {"C-1", 0}};
    for (auto [name, pitch] : cases)
        EXPECT_EQ(pitchOf(name), pitch) << name;
    EXPECT_FLOAT_EQ(engine::synth::frequencyOf(69), 440.0f);
    EXPECT_NEAR(engine::synth::frequencyOf(60), 261.63f, 0.01f);
}

TEST(Score, ALineKeepsEachNotesPlaceAndCountsItsRests) {
    // Starts are running sums: .75 + .25 puts the rest at beat 1 and C5 at 2. The rest adds its
    // beat but no note.
    const auto line = readLine("E5:.75 D5:.25  r:1 C5:2");
    ASSERT_EQ(line.notes.size(), 3u);
    EXPECT_FLOAT_EQ(line.beats, 4.0f);
    EXPECT_FLOAT_EQ(line.notes[1].beat, 0.75f);
    EXPECT_FLOAT_EQ(line.notes[1].beats, 0.25f);
    EXPECT_EQ(line.notes[2].pitch, 72);
    EXPECT_FLOAT_EQ(line.notes[2].beat, 2.0f);
}

TEST(Score, UnreadableTokensAreRefusedByName) {
    for (const char* bad : {"A4", "H4:1", "A:1", "A4:0", "A4:x", "A4:-1", "A4x:1"}) {
        try {
            readLine(bad);
            ADD_FAILURE() << bad << " was read";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
    }
}

TEST(Score, ChordSymbolsGiveTheirNotesRootFirst) {
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"A", {57, 61, 64}},       {"Am", {57, 60, 64}},   {"E7", {52, 56, 59, 62}},
        {"Dm7", {50, 53, 57, 60}}, {"Bdim", {59, 62, 65}}, {"Bb", {58, 62, 65}}};
    // Octave 3 starts at C = 48, so E7 is 52 and then 4, 7 and 10 steps above it.
    for (const auto& [symbol, notes] : cases)
        EXPECT_EQ(chordOf(symbol, 3), notes) << symbol;
    EXPECT_THROW(chordOf("Asus4", 3), std::invalid_argument);
    EXPECT_THROW(chordOf("", 3), std::invalid_argument);
}
