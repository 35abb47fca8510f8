/*
 * Makes the game's effects and music by calculation. A list near the end pairs each name and
 * length with a recipe function, and the clips built from it carry that function instead of
 * finished samples. Effects are either a formula evaluated frame by frame or instruments and
 * voices mixed into a buffer. The two tunes are written as text, placed by bar and beat in a
 * looping buffer, and played by a band that keeps the notes it has already made. Noise seeds are
 * fixed or counted up from fixed numbers, so a recipe gives the same sound on each run.
 */
#include "content/recipes/Sounds.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/Biquad.h"
#include "platform/audio/Instruments.h"
#include "platform/audio/MixBuffer.h"
#include "platform/audio/Noise.h"
#include "platform/audio/Percussion.h"
#include "platform/audio/Score.h"
#include "platform/audio/Vocal.h"
#include "platform/core/Asset.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>

namespace content {

namespace {
// Named one by one: content has a Noise of its own, for textures.
using engine::synth::Biquad;
using engine::synth::chordOf;
using engine::synth::frameCount;
using engine::synth::frequencyOf;
using engine::synth::Line;
using engine::synth::MixBuffer;
using engine::synth::Noise;
using engine::synth::Note;
using engine::synth::pitchOf;
using engine::synth::readLine;
using engine::synth::Vocal;
using engine::synth::Vowel;
namespace synth = engine::synth;
namespace vowels = engine::synth::vowels;

constexpr int kRate = 44100;
// Pitches are counted in semitones with C at the multiples of 12, so any E leaves 4 when divided
// by 12.
constexpr int kPitchClassE = 4;
// Each length is used twice, by the recipe that renders the sound and by the list that gives the
// clip its frame count. Keeping both on one constant keeps them equal.
constexpr float kClickSeconds = 0.06f, kThudSeconds = 0.4f, kHoofSeconds = 0.2f, kCheerSeconds = 8.0f,
                kWinSeconds = 2.4f, kFailSeconds = 2.8f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Calls `sample` once per frame in rising order of time. The recipes rely on this, because their
// lambdas carry filter memory, a noise sequence or a running phase from one frame to the next.
template <class Fn> std::vector<float> render(float seconds, Fn&& sample) {
    std::vector<float> out(frameCount(kRate, seconds));
    for (std::size_t n = 0; n < out.size(); ++n)
        out[n] = sample(static_cast<float>(n) / kRate);
    return out;
}

// Passes the sound through a buffer of its own length just to use the buffer's scaling. Recipes
// therefore only need the right balance between their terms; the loudness is decided here, and it
// has to come after the fade.
std::vector<float> peakAt(std::vector<float> sound, float peak) {
    MixBuffer mix(kRate, static_cast<float>(sound.size()) / kRate, false);
    mix.add(0.0f, sound);
    mix.normalise(peak);
    return std::move(mix).take();
}

// A short fade, so a sound cut while its tail still rings does not click.
std::vector<float> fadedOut(std::vector<float> sound) {
    // 44100 / 200 is 220 frames, about 5 ms. The minimum keeps a shorter sound from being indexed
    // before its start, and an empty one skips the loop. The last frame is multiplied by 0, the
    // one before it by 1/220.
    const std::size_t fade = std::min<std::size_t>(sound.size(), kRate / 200);
    for (std::size_t i = 0; i < fade; ++i)
        sound[sound.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return sound;
}

float note(std::string_view name) {
    return frequencyOf(pitchOf(name));
}

// --- effects -------------------------------------------------------------------------------------

std::vector<float> click() {
    Noise noise(1);
    return peakAt(fadedOut(render(kClickSeconds,
                                  [&](float t) {
                                      // Two sines an octave apart give the click its pitch, the
                                      // higher one dying sooner. The noise falls to about a third
                                      // within roughly a millisecond, so it only sharpens the
                                      // attack.
                                      return 0.6f * std::exp(-t * 90.0f) * std::sin(kTwoPi * 1400.0f * t) +
                                             0.25f * std::exp(-t * 160.0f) * std::sin(kTwoPi * 2800.0f * t) +
                                             0.3f * std::exp(-t * 900.0f) * noise.next();
                                  })),
                  0.5f);
}

std::vector<float> thud() {
    Noise noise(2);
    Biquad dirt(Biquad::Kind::LowPass, 500.0f, 0.7f, kRate);
    Biquad crunch(Biquad::Kind::BandPass, 1200.0f, 1.0f, kRate);
    float phase = 0.0f;
    return peakAt(fadedOut(render(kThudSeconds,
                                  [&](float t) {
                                      // The pitch falls from 115 Hz towards 45 Hz, so the phase is
                                      // summed frame by frame. Multiplying the current frequency
                                      // by `t` would bend the pitch wrongly, since it would apply
                                      // the new frequency to all the time already passed.
                                      phase += kTwoPi * (45.0f + 70.0f * std::exp(-t * 25.0f)) / kRate;
                                      // One noise value feeds both filters, so the low dirt and
                                      // the brighter crunch come from the same burst. Drawing
                                      // twice would also advance the sequence twice per frame.
                                      const float n = noise.next();
                                      return std::exp(-t * 11.0f) * std::sin(phase) +
                                             0.8f * std::exp(-t * 30.0f) * dirt(n) +
                                             0.3f * std::exp(-t * 60.0f) * crunch(n);
                                  })),
                  0.9f);
}

std::vector<float> hoofStep() {
    Noise noise(3);
    // The narrow band around 950 Hz makes the noise ring like a hollow knock, while the high-pass
    // below keeps only the gritty top.
    Biquad hollow(Biquad::Kind::BandPass, 950.0f, 5.0f, kRate);
    Biquad grit(Biquad::Kind::HighPass, 3000.0f, 0.7f, kRate);
    return peakAt(fadedOut(render(kHoofSeconds,
                                  [&](float t) {
                                      const float n = noise.next();
                                      return 2.0f * std::exp(-t * 45.0f) * hollow(n) +
                                             0.4f * std::exp(-t * 60.0f) * std::sin(kTwoPi * 520.0f * t) +
                                             0.7f * std::exp(-t * 30.0f) * std::sin(kTwoPi * 90.0f * t) +
                                             0.2f * std::exp(-t * 80.0f) * grit(n);
                                  })),
                  0.7f);
}

// The four people the bull throws: a man's "whoa-ah", a woman's scream, a short "ay!" and an older
// man's groan.
const Vocal kCries[] = {
    {.seconds = 0.7f,
     .startPitch = 240.0f,
     .peakPitch = 300.0f,
     .endPitch = 150.0f,
     .from = vowels::O,
     .to = vowels::A,
     .breath = 0.25f,
     .formantShift = 1.0f,
     .seed = 11},
    {.seconds = 0.6f,
     .startPitch = 420.0f,
     .peakPitch = 560.0f,
     .endPitch = 330.0f,
     .from = vowels::A,
     .to = vowels::A,
     .breath = 0.35f,
     .formantShift = 1.18f,
     .seed = 12},
    {.seconds = 0.5f,
     .startPitch = 260.0f,
     .peakPitch = 380.0f,
     .endPitch = 200.0f,
     .from = vowels::A,
     .to = vowels::I,
     .breath = 0.2f,
     .formantShift = 1.0f,
     .seed = 13},
    {.seconds = 0.75f,
     .startPitch = 180.0f,
     .peakPitch = 200.0f,
     .endPitch = 110.0f,
     .from = vowels::U,
     .to = vowels::O,
     .breath = 0.4f,
     .formantShift = 0.95f,
     .seed = 14},
};

// The hiss of many people talking at once, in a Hann window so that grains overlapping by half add
// up to an even level.
std::vector<float> murmurGrain(float seconds, std::uint64_t seed) {
    Noise noise(seed);
    Biquad low(Biquad::Kind::BandPass, 700.0f, 0.7f, kRate);
    Biquad high(Biquad::Kind::BandPass, 1600.0f, 1.0f, kRate);
    return render(seconds, [&](float t) {
        // The window is 0 at both ends and 1 in the middle. Half a grain apart, two windows add up
        // to 1: a quarter of the way in, one is at 0.5 and its neighbour is at 0.5 too.
        const float window = 0.5f - 0.5f * std::cos(kTwoPi * t / seconds);
        const float n = noise.next();
        return window * (low(n) + 0.6f * high(n));
    });
}

// Layers a steady murmur, 56 separate shouts and 120 claps in a looping buffer. Sounds may start
// anywhere up to the end, since what runs past it carries on at the beginning.
std::vector<float> crowdCheer() {
    constexpr float kGrain = 1.0f;
    constexpr Vowel kShouts[] = {vowels::A, vowels::E, vowels::O};
    MixBuffer mix(kRate, kCheerSeconds, true);
    // All random choices are drawn from this one sequence, so adding, removing or reordering a
    // draw changes every shout and clap after it.
    Noise pick(2024);
    // Counts up through all three layers, so no two sounds share a seed: grains take 100 to 115,
    // shouts 116 to 171 and claps 172 to 291.
    std::uint64_t seed = 100;
    // Sixteen grains start half a second apart. The last starts at 7.5 s, and its second half
    // wraps round to overlap the first grain's rise, which keeps the level even across the seam.
    for (int g = 0; g < static_cast<int>(2.0f * kCheerSeconds / kGrain); ++g)
        mix.add(static_cast<float>(g) * kGrain / 2.0f, murmurGrain(kGrain, seed++), 0.35f);
    for (int i = 0; i < 56; ++i) {
        const float pitch = pick.uniform(130.0f, 420.0f);
        Vocal shout;
        shout.seconds = pick.uniform(0.35f, 1.4f);
        shout.startPitch = 0.9f * pitch;
        shout.peakPitch = pitch * pick.uniform(1.05f, 1.3f);
        shout.endPitch = pitch * pick.uniform(0.7f, 0.95f);
        // The cast cuts off the fraction, so values up to 2.99 give index 0, 1 or 2 and stay
        // inside the array.
        shout.from = kShouts[static_cast<int>(pick.uniform(0.0f, 2.99f))];
        shout.to = i % 4 == 0 ? vowels::E : shout.from; // now and then an "olé"
        shout.breath = pick.uniform(0.15f, 0.5f);
        // Higher voices get raised formants as well, as the scream in `kCries` does; a higher
        // pitch alone would sound like the same speaker straining.
        shout.formantShift = pitch > 250.0f ? 1.15f : 1.0f;
        shout.seed = seed++;
        const float at = pick.uniform(0.0f, kCheerSeconds);
        // Each shout is first brought to a peak of 1, so the random gain alone decides how near it
        // seems.
        mix.add(at, peakAt(synth::voice(kRate, shout), 1.0f), pick.uniform(0.15f, 0.4f));
    }
    for (int i = 0; i < 120; ++i) {
        const float at = pick.uniform(0.0f, kCheerSeconds);
        mix.add(at, synth::clap(kRate, seed++), pick.uniform(0.08f, 0.2f));
    }
    mix.normalise(0.6f);
    return std::move(mix).take();
}

// A rising pick-up of three short notes, 0.13 s apart, leads to a held C major chord at 0.42 s.
// The longest part there, the cymbal, is asked for 1.9 s and so ends at 2.32 s, within the 2.4 s
// of the sound.
std::vector<float> winSting() {
    constexpr float kHold = 0.42f, kHeld = 1.5f;
    MixBuffer mix(kRate, kWinSeconds, false);
    const std::string_view pickUp[] = {"C5", "E5", "G5"};
    for (int i = 0; i < 3; ++i) {
        mix.add(0.13f * static_cast<float>(i), synth::brass(kRate, note(pickUp[i]), 0.1f, 1.0f, 0.0f), 0.5f);
        mix.add(0.13f * static_cast<float>(i), synth::snare(kRate, 20 + static_cast<std::uint64_t>(i)),
                0.15f);
    }
    mix.add(kHold, synth::brass(kRate, note("C6"), kHeld, 1.0f, 0.006f), 0.5f);
    for (std::string_view harmony : {"G5", "E5"})
        mix.add(kHold, synth::brass(kRate, note(harmony), kHeld, 0.8f, 0.006f), 0.3f);
    for (std::string_view low : {"C3", "G3", "C4"})
        mix.add(kHold, synth::brass(kRate, note(low), kHeld, 0.5f, 0.0f), 0.25f);
    // The drum falls on the third pick-up note (2 x 0.13 s) with a G, which then resolves to the C
    // struck under the chord.
    mix.add(0.26f, synth::timpani(kRate, note("G2"), 0.6f, 24), 0.3f);
    mix.add(kHold, synth::timpani(kRate, note("C2"), 1.8f, 25), 0.6f);
    mix.add(kHold, synth::cymbal(kRate, 1.9f, 26), 0.25f);
    mix.normalise(0.85f);
    return std::move(mix).take();
}

// Four brass notes step down by semitones from G3 to E3. The first three last 0.38 s in steps of
// 0.45 s, so a short gap parts them; the last starts at 1.35 s and is held until 2.55 s, which
// leaves a little room for its tail.
std::vector<float> failSting() {
    constexpr float kStep = 0.45f, kLast = 3.0f * kStep;
    MixBuffer mix(kRate, kFailSeconds, false);
    const std::string_view slide[] = {"G3", "F#3", "F3"};
    for (int i = 0; i < 3; ++i)
        mix.add(kStep * static_cast<float>(i), synth::brass(kRate, note(slide[i]), 0.38f, 0.55f, 0.0f), 0.6f);
    // The last note wobbles, the trombonist shaking the slide.
    mix.add(kLast, synth::brass(kRate, note("E3"), 1.2f, 0.55f, 0.03f), 0.6f);
    mix.add(kLast, synth::brass(kRate, note("E2"), 1.2f, 0.3f, 0.0f), 0.3f);
    mix.add(kLast, synth::timpani(kRate, note("E2"), 1.2f, 30), 0.3f);
    mix.normalise(0.85f);
    return std::move(mix).take();
}

// --- music ---------------------------------------------------------------------------------------

// A tune as it is written: a chord and a line of melody for every bar.
struct Tune {
    float bpm;
    int beatsPerBar;
    // Entry by entry, `chords` and `melody` describe the same bar, so they must have the same
    // length. In the melody a note is written as its name and its length in beats, with `r` for a
    // rest.
    std::vector<std::string_view> chords;
    std::vector<std::string_view> melody;

    int bars() const { return static_cast<int>(chords.size()); }
    float beatSeconds() const { return 60.0f / bpm; }
    // The length of one pass of the loop: 24 bars of 2 beats at 116 beats a minute give about 24.8
    // s.
    float seconds() const { return static_cast<float>(bars() * beatsPerBar) * beatSeconds(); }
};

// A tune laid out in a looping buffer, to mix its parts into by bar and beat.
class TuneMix {
public:
    explicit TuneMix(const Tune& tune) : tune_(tune), mix_(kRate, tune.seconds(), true) {
        // The counts are compared first because the loop below reads a melody line for each chord,
        // without a bounds check. A badly written tune throws when its music is synthesised, not
        // when the sounds are listed.
        if (tune.melody.size() != tune.chords.size())
            throw std::logic_error("the tune has a different number of chords and melody bars");
        for (int bar = 0; bar < tune.bars(); ++bar)
            if (melody(bar).beats != static_cast<float>(tune.beatsPerBar))
                throw std::logic_error("bar " + std::to_string(bar + 1) + " of the melody does not fill it");
    }

    std::string_view chord(int bar) const { return tune_.chords[static_cast<std::size_t>(bar)]; }
    // Parses the bar's text anew on each call and returns the result by value.
    Line melody(int bar) const { return readLine(tune_.melody[static_cast<std::size_t>(bar)]); }
    void add(int bar, float beat, const std::vector<float>& sound, float gain) {
        // Bar 3, beat 1.5 of a tune with 2 beats a bar is beat 7.5 overall; at 116 beats a minute
        // that is 3.88 s, plus the lead. Bars and beats both count from 0.
        mix_.add(kLead + (static_cast<float>(bar * tune_.beatsPerBar) + beat) * tune_.beatSeconds(), sound,
                 gain);
    }
    // Gives the buffer away, so it can only be called on a mix that is being given up, hence the
    // `std::move` at the callers.
    std::vector<float> finish(float peak) && {
        mix_.normalise(peak);
        return std::move(mix_).take();
    }

private:
    // The loop starts this long before the first downbeat, so that its seam falls among ringing
    // notes rather than on the attack of a drum.
    static constexpr float kLead = 0.03f;

    // Only a reference is kept, so the tune must outlive the mix; the tunes used here are
    // constants that last as long as the program.
    const Tune& tune_;
    MixBuffer mix_;
};

// The players of a tune. A tune plays the same notes again and again; each is synthesised once.
class Band {
public:
    const std::vector<float>& brass(int pitch, float seconds, float brightness, float vibrato = 0.004f) {
        return once(Part::Brass, pitch, seconds, brightness, vibrato,
                    [&] { return synth::brass(kRate, frequencyOf(pitch), seconds, brightness, vibrato); });
    }
    const std::vector<float>& pluck(int pitch, float seconds, float brightness) {
        return once(Part::Pluck, pitch, seconds, brightness, 0.0f, [&] {
            // The seed comes from the pitch, so the key already covers it, and different strings
            // do not share the same noise.
            return synth::pluck(kRate, frequencyOf(pitch), seconds, brightness,
                                static_cast<std::uint64_t>(pitch));
        });
    }
    const std::vector<float>& flute(int pitch, float seconds) {
        return once(Part::Flute, pitch, seconds, 0.0f, 0.0f, [&] {
            return synth::flute(kRate, frequencyOf(pitch), seconds, static_cast<std::uint64_t>(pitch));
        });
    }
    const std::vector<float>& bass(int pitch, float seconds) {
        return once(Part::Bass, pitch, seconds, 0.0f, 0.0f,
                    [&] { return synth::bass(kRate, frequencyOf(pitch), seconds); });
    }
    // Drums come in a few takes, `take` picks one, so repeated hits do not sound stamped.
    const std::vector<float>& snare(int take) {
        // The same remainder picks the stored take and its seed: takes 1 and 5 both give seed 41.
        return once(Part::Snare, take % 4, 0.0f, 0.0f, 0.0f,
                    [&] { return synth::snare(kRate, 40 + static_cast<std::uint64_t>(take % 4)); });
    }
    const std::vector<float>& kick() {
        return once(Part::Kick, 0, 0.0f, 0.0f, 0.0f, [&] { return synth::kick(kRate); });
    }
    const std::vector<float>& cymbal(float seconds) {
        return once(Part::Cymbal, 0, seconds, 0.0f, 0.0f, [&] { return synth::cymbal(kRate, seconds, 50); });
    }
    const std::vector<float>& castanets(int take) {
        return once(Part::Castanets, take % 2, 0.0f, 0.0f, 0.0f,
                    [&] { return synth::castanets(kRate, 60 + static_cast<std::uint64_t>(take % 2)); });
    }

private:
    enum class Part { Brass, Pluck, Flute, Bass, Snare, Kick, Cymbal, Castanets };
    using Key = std::tuple<Part, int, float, float, float>;

    // Looks a note up by everything that shapes its sound and calls `make` only on the first
    // request. Any new parameter of an instrument must go into the key as well, or notes that
    // differ only in it would come back as the same sound. Lengths are compared exactly, so equal
    // notes need equal calculations.
    template <class Make>
    const std::vector<float>& once(Part part, int pitch, float seconds, float a, float b, Make&& make) {
        auto [it, added] = notes_.try_emplace(Key{part, pitch, seconds, a, b});
        if (added) it->second = make();
        return it->second;
    }

    // A map leaves its entries where they are when others are added, so the references handed out
    // stay valid for as long as the band lives.
    std::map<Key, std::vector<float>> notes_;
};

// `pitch` moved by octaves into the octave starting at `lowest`.
int into(int pitch, int lowest) {
    // The result lies between `lowest` and `lowest` + 11: with 36 as the lowest, 52 comes down to
    // 40 and 29 goes up to 41.
    while (pitch < lowest)
        pitch += 12;
    while (pitch >= lowest + 12)
        pitch -= 12;
    return pitch;
}

// The chord's notes in close position from `lowest` up.
std::vector<int> closeVoicing(std::string_view chord, int lowest) {
    std::vector<int> notes = chordOf(chord, 3);
    for (int& n : notes)
        n = into(n, lowest);
    // Moving notes by octaves can change their order. From 55 up, the root of E7 lands on 64,
    // above its G sharp at 56. Callers that strum or pick rely on the notes rising.
    std::sort(notes.begin(), notes.end());
    return notes;
}

// A paso doble: the melody on trumpet over an oom-pah of tuba and brass, with a march drum. An
// A minor strain twice, then a trio in C major that leads back.
const Tune kPasoDoble{116.0f,
                      2,
                      {"Am", "Am", "Dm", "Am", "E7", "E7", "Am", "E7", "Am", "Am", "Dm", "Am",
                       "F",  "E7", "Am", "G7", "C",  "C",  "G7", "G7", "G7", "G7", "C",  "E7"},
                      {"E5:.75 D5:.25 C5:.5 B4:.5",
                       "A4:.5 C5:.5 E5:1",
                       "F5:.75 E5:.25 D5:.5 F5:.5",
                       "E5:1 C5:.5 A4:.5",
                       "B4:.75 C5:.25 D5:.5 B4:.5",
                       "G#4:.5 B4:.5 E5:1",
                       "C5:.75 B4:.25 A4:.5 E4:.5",
                       "B4:.75 A4:.25 G#4:.5 B4:.5",
                       "E5:.75 D5:.25 C5:.5 B4:.5",
                       "A4:.5 C5:.5 E5:.5 A5:.5",
                       "A5:.75 G5:.25 F5:.5 D5:.5",
                       "E5:.75 D5:.25 C5:.5 A4:.5",
                       "A4:.5 C5:.5 F5:.75 E5:.25",
                       "D5:.5 B4:.5 G#4:.5 E5:.5",
                       "A4:1.5 E4:.5",
                       "G4:.5 B4:.5 D5:.5 F5:.5",
                       "E5:1 G5:.75 E5:.25",
                       "D5:.75 C5:.25 C5:1",
                       "D5:1 F5:.75 D5:.25",
                       "B4:1 G4:1",
                       "F5:.75 E5:.25 D5:.5 B4:.5",
                       "D5:.5 F5:.5 A5:.5 G5:.5",
                       "E5:.75 D5:.25 C5:.5 G4:.5",
                       "G#4:.5 B4:.5 D5:.5 B4:.5"}};

std::vector<float> musicPlay() {
    // Index, counted from 0, of the first bar of the C major part.
    constexpr int kTrio = 16;
    const float beat = kPasoDoble.beatSeconds();
    TuneMix tune(kPasoDoble);
    Band band;
    int take = 0;
    for (int bar = 0; bar < kPasoDoble.bars(); ++bar) {
        // The root is kept between 36 and 47, which puts A at 45 and E at 40.
        const int root = into(chordOf(tune.chord(bar), 2)[0], 36);
        tune.add(bar, 0.0f, band.brass(root, 0.4f * beat, 0.35f, 0.0f), 0.45f);
        // The second beat takes the fifth, folded into the same octave: above A at 45 it would be
        // 52, so it sounds at 40, below the root.
        tune.add(bar, 1.0f, band.brass(into(root + 7, 36), 0.4f * beat, 0.35f, 0.0f), 0.45f);
        // The chord answers on the off-beats. Its gain is low because several notes sound together
        // each time.
        for (int pitch : closeVoicing(tune.chord(bar), 55))
            for (float offBeat : {0.5f, 1.5f})
                tune.add(bar, offBeat, band.brass(pitch, 0.22f * beat, 0.25f, 0.0f), 0.13f);

        for (float onBeat : {0.0f, 1.0f})
            tune.add(bar, onBeat, band.kick(), 0.4f);
        for (float offBeat : {0.5f, 1.5f})
            tune.add(bar, offBeat, band.snare(take++), 0.16f);
        // Every eighth bar ends in a roll of four snare hits, growing from 0.14 to 0.26, that
        // leads into the cymbal of the next bar. The roll in the last bar, 23, leads back to the
        // start of the loop.
        if (bar % 8 == 7)
            for (int i = 0; i < 4; ++i)
                tune.add(bar, 1.0f + 0.25f * static_cast<float>(i), band.snare(take++),
                         0.14f + 0.04f * static_cast<float>(i));
        if (bar % 8 == 0) tune.add(bar, 0.0f, band.cymbal(1.6f), 0.22f);

        // The loop refers directly to a member of the returned line, which keeps that temporary
        // alive until the loop ends.
        for (const Note& n : tune.melody(bar).notes) {
            // Notes sound for 88 percent of their written length, so that repeated ones stay
            // apart. One beat gives about 0.46 s out of 0.52 s.
            const float held = 0.88f * n.beats * beat;
            tune.add(bar, n.beat, band.brass(n.pitch, held, 1.0f), 0.4f);
            // In the trio the horns join the trumpet an octave down.
            if (bar >= kTrio) tune.add(bar, n.beat, band.brass(n.pitch - 12, held, 0.5f), 0.2f);
        }
    }
    return std::move(tune).finish(0.75f);
}

// A slow tune in three: a guitar picking the Andalusian cadence (A minor, G, F, E), strumming on
// the E chords, a round bass and a flute over it, castanets at the ends of phrases.
const Tune kMenuTune{88.0f,
                     3,
                     {"Am", "G", "F", "E", "Am", "G", "F", "E", "Dm", "Am", "F", "E", "Dm", "Am", "E7", "E7"},
                     {"r:2 E5:1", "D5:2 B4:1", "C5:1.5 A4:.5 C5:1", "B4:3", "A4:.5 B4:.5 C5:1 E5:1",
                      "D5:1.5 C5:.5 B4:1", "C5:.5 D5:.5 C5:1 A4:1", "B4:1.5 A4:.5 G#4:1", "F5:1.5 E5:.5 D5:1",
                      "E5:1 C5:1 A4:1", "A4:.5 C5:.5 F5:1 E5:1", "E5:2 r:1", "D5:1 F5:1 A5:1",
                      "G5:.5 F5:.5 E5:1 C5:1", "D5:1 C5:.5 B4:.5 G#4:1", "B4:2 r:1"}};

// Works bar by bar: E chords are strummed with castanets, other chords are picked, and bass and
// flute run through both. Positions are in beats but the plucked notes' lengths are in seconds, so
// a change of tempo does not alter how long the strings ring.
std::vector<float> musicMenu() {
    // Strings of a strum sound one after another, this far apart.
    constexpr float kStrumSpread = 0.012f;
    const float beat = kMenuTune.beatSeconds();
    TuneMix tune(kMenuTune);
    Band band;
    int take = 0;
    for (int bar = 0; bar < kMenuTune.bars(); ++bar) {
        const int root = chordOf(tune.chord(bar), 2)[0];
        // Kept between 40 and 51, the bass string walks down the cadence without a leap: A 45, G
        // 43, F 41, E 40.
        const int low = into(root, 40);
        const std::vector<int> upper = closeVoicing(tune.chord(bar), 52);
        // Tests the root alone, so E and E7 are both strummed.
        if (root % 12 == kPitchClassE) {
            // Rasgueado: down, down, up, down; an up-stroke starts from the top string.
            for (auto [at, down] : {std::pair{0.0f, true}, {1.0f, true}, {1.5f, false}, {2.0f, true}}) {
                // Works on a copy, since the stroke changes the order. A down-stroke puts the bass
                // string in front of the rising chord; an up-stroke reverses the chord and leaves
                // the bass string out.
                std::vector<int> strings = upper;
                if (down)
                    strings.insert(strings.begin(), low);
                else
                    std::reverse(strings.begin(), strings.end());
                // The spread is in seconds while `add` expects beats, so it is divided by the
                // length of a beat: 0.012 s is about 0.018 beats at this tempo.
                for (std::size_t s = 0; s < strings.size(); ++s)
                    tune.add(bar, at + static_cast<float>(s) * kStrumSpread / beat,
                             band.pluck(strings[s], 1.0f, 0.75f), 0.16f);
            }
            for (float at : {2.0f, 2.5f})
                tune.add(bar, at, band.castanets(take++), 0.25f);
        } else {
            constexpr int kPattern[] = {0, 1, 2, 3, 2, 1}; // 0 the bass string, then the chord upwards
            // Six half-beat steps fill the three beats. For A minor they give 45, 52, 57, 60, 57,
            // 52. The pattern needs a chord of at least three notes.
            for (int step = 0; step < 6; ++step) {
                const int string = kPattern[step];
                const int pitch = string == 0 ? low : upper[static_cast<std::size_t>(string - 1)];
                tune.add(bar, 0.5f * static_cast<float>(step), band.pluck(pitch, 1.4f, 0.45f),
                         string == 0 ? 0.3f : 0.26f);
            }
        }
        // The bass takes the root from its own octave, starting at 33, and is held for 2.6 of the
        // 3 beats, so it lets go before the next bar.
        tune.add(bar, 0.0f, band.bass(into(root, 33), 2.6f * beat), 0.4f);
        for (const Note& n : tune.melody(bar).notes)
            tune.add(bar, n.beat, band.flute(n.pitch, 0.95f * n.beats * beat), 0.3f);
    }
    return std::move(tune).finish(0.7f);
}

// --- the list ------------------------------------------------------------------------------------

struct Sound {
    std::string name;
    float seconds;
    // Holds the recipe, not its result, so putting the list together synthesises nothing.
    engine::AudioClip::Synthesis synthesise;
};

std::vector<Sound> sounds() {
    std::vector<Sound> list{
        {"click", kClickSeconds, click},
        {"win_sting", kWinSeconds, winSting},
        {"fail_sting", kFailSeconds, failSting},
        {"thud", kThudSeconds, thud},
        {"hoof_step", kHoofSeconds, hoofStep},
        {"crowd_cheer", kCheerSeconds, crowdCheer},
        {"music_menu", kMenuTune.seconds(), musicMenu},
        {"music_play", kPasoDoble.seconds(), musicPlay},
    };
    // The cries become `knockdown_cry_0` to `knockdown_cry_3`, in the order of `kCries`. The index
    // is captured by value because the recipe may run long after this loop has ended.
    for (std::size_t i = 0; i < std::size(kCries); ++i)
        list.push_back({"knockdown_cry_" + std::to_string(i), kCries[i].seconds,
                        [i] { return peakAt(synth::voice(kRate, kCries[i]), 0.85f); }});
    return list;
}
}

std::vector<std::shared_ptr<engine::AudioClip>> makeSounds() {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    // The list is a temporary that lives until the loop ends, so names and recipes can be moved
    // out of it; the length is a plain number that those moves leave untouched.
    for (Sound& s : sounds())
        clips.push_back(std::make_shared<engine::AudioClip>(
            std::move(s.name), kRate, frameCount(kRate, s.seconds), std::move(s.synthesise)));
    return clips;
}

void addSounds(engine::AssetRegistry& assets) {
    // Shared by every world of the process, so a clip is synthesised at most once.
    static const std::vector<std::shared_ptr<engine::AudioClip>> clips = makeSounds();
    // Every registry is handed the same shared clips, not copies of them.
    for (const auto& c : clips)
        assets.add(c);
}

}
