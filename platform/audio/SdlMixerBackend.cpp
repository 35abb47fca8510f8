#include "platform/audio/SdlMixerBackend.h"

#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Enough for a crowd knocked down at once on top of music and cheering.
constexpr int kChannels = 32;

// Voices mix at this share of their level; the limiter's makeup gain restores it.
constexpr float kHeadroom = 0.5f;

int mixerLevel(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

int voiceLevel(float volume) {
    return mixerLevel(std::clamp(volume, 0.0f, 1.0f) * kHeadroom);
}
}

// A clip in the device's format. The chunk points into `bytes`, so the mixer never frees them; the
// clip is held so its address, the cache key, cannot be reused by another clip.
struct SdlMixerBackend::Converted {
    std::shared_ptr<AudioClip> clip;
    std::vector<Uint8> bytes;
    Mix_Chunk chunk{};
};

SdlMixerBackend::SdlMixerBackend() : channelVoice_(Mix_AllocateChannels(kChannels), 0) {
    // The mixer keeps its master volume across openings.
    Mix_MasterVolume(MIX_MAX_VOLUME);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    deviceChannels_ = std::max(channels, 1);
    deviceFormat_ = format;
    limiter_ = std::make_unique<Limiter>(rate, 1.0f / kHeadroom);
    if (format == AUDIO_S16SYS || format == AUDIO_F32SYS) Mix_SetPostMix(&SdlMixerBackend::limit, this);
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_SetPostMix(nullptr, nullptr);
    // The chunks' bytes go with the members, after the mixer has let go of them.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::chunkFor(const std::shared_ptr<AudioClip>& clip) {
    if (auto it = converted_.find(clip.get()); it != converted_.end()) return &it->second->chunk;
    if (clip->frames() == 0) return nullptr;

    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, 1, clip->sampleRate, format, static_cast<Uint8>(channels), rate);
    if (!stream) return nullptr;
    auto converted = std::make_unique<Converted>();
    converted->clip = clip;
    const std::vector<float>& samples = clip->samples();
    const bool fed =
        SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float))) == 0 &&
        SDL_AudioStreamFlush(stream) == 0;
    if (fed) {
        converted->bytes.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
        const int got =
            SDL_AudioStreamGet(stream, converted->bytes.data(), static_cast<int>(converted->bytes.size()));
        converted->bytes.resize(static_cast<std::size_t>(std::max(got, 0)));
    }
    SDL_FreeAudioStream(stream);
    if (converted->bytes.empty()) return nullptr;

    converted->chunk.allocated = 0;
    converted->chunk.abuf = converted->bytes.data();
    converted->chunk.alen = static_cast<Uint32>(converted->bytes.size());
    converted->chunk.volume = MIX_MAX_VOLUME;
    Mix_Chunk* chunk = &converted->chunk;
    converted_.emplace(clip.get(), std::move(converted));
    return chunk;
}

int SdlMixerBackend::play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    // Pick the channel first so its level is set before the mixer thread can mix a single sample.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return 0;
    Mix_Volume(channel, voiceLevel(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    const int voice = nextVoice_++;
    channelVoice_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

int SdlMixerBackend::channelOf(int voice) const {
    if (voice <= 0) return -1;
    const auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void SdlMixerBackend::stop(int voice) {
    if (const int channel = channelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

void SdlMixerBackend::setVolume(int voice, float volume) {
    if (const int channel = channelOf(voice); channel >= 0) Mix_Volume(channel, voiceLevel(volume));
}

void SdlMixerBackend::setMasterVolume(float volume) {
    Mix_MasterVolume(mixerLevel(volume));
}

bool SdlMixerBackend::playing(int voice, float) const {
    const int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerBackend::limit(void* self, unsigned char* stream, int bytes) {
    auto& backend = *static_cast<SdlMixerBackend*>(self);
    const int channels = backend.deviceChannels_;
    if (backend.deviceFormat_ == AUDIO_F32SYS) {
        const auto frames =
            static_cast<std::size_t>(bytes) / sizeof(float) / static_cast<std::size_t>(channels);
        backend.limiter_->process(reinterpret_cast<float*>(stream), frames, channels);
        return;
    }
    // 16-bit: through floats and back.
    auto* samples = reinterpret_cast<Sint16*>(stream);
    const auto count = static_cast<std::size_t>(bytes) / sizeof(Sint16);
    std::vector<float>& scratch = backend.scratch_;
    scratch.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        scratch[i] = static_cast<float>(samples[i]) / 32768.0f;
    backend.limiter_->process(scratch.data(), count / static_cast<std::size_t>(channels), channels);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<Sint16>(std::lround(scratch[i] * 32767.0f));
}

}
