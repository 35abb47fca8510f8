/*
 * Holds samples that are given at once or made on demand. Both constructors fix the frame count,
 * so the length is known before samples() runs the synthesis.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : Asset(std::move(name)), sampleRate(sampleRate), frames_(samples.size()), samples_(std::move(samples)) {
    // Uses up the flag, so samples() never calls the empty synthesise_.
    std::call_once(made_, [] {}); // already made
}

AudioClip::AudioClip(std::string name, int sampleRate, std::size_t frames, Synthesis synthesise)
    : Asset(std::move(name)), sampleRate(sampleRate), frames_(frames), synthesise_(std::move(synthesise)) {}

const std::vector<float>& AudioClip::samples() const {
    std::call_once(made_, [this] {
        std::vector<float> made = synthesise_();
        // Throwing leaves the flag unset, so the next call synthesises again.
        if (made.size() != frames_)
            throw std::logic_error("clip \"" + name + "\" was synthesised with " +
                                   std::to_string(made.size()) + " samples instead of " +
                                   std::to_string(frames_));
        samples_ = std::move(made);
        // Releases whatever the function captured.
        synthesise_ = nullptr;
    });
    return samples_;
}

}
