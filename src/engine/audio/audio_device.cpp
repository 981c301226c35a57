/*
 * Plays clips on the channels of SDL_mixer. A clip is decoded at its first play and kept as long
 * as the device; any pitch but 1 gets a resampled copy for that play alone. A channel is reused
 * only when its caller has let go and the mixer has finished, and until then it holds on to its
 * samples.
 */
#include "engine/audio/audio_device.h"

#include <SDL_mixer.h>

#include "engine/render/sdl.h"

namespace engine {
namespace {

constexpr int SampleRate = 44100, BufferFrames = 1024;

// Has to match the sample format and channel count that the device is opened with, because decoded
// chunks are cast to it.
struct StereoFrame {
    std::int16_t left, right;
};

std::vector<StereoFrame> resampled(std::span<const StereoFrame> frames, float pitch) {
    std::vector<StereoFrame> result;
    // Interpolates between neighbours, so it stops while a next frame still exists: 5 frames at
    // pitch 2 give those at 0 and 2. Fewer than two frames give nothing.
    for (double at = 0; at + 1 < double(frames.size()); at += pitch) {
        const auto &from = frames[size_t(at)], &to = frames[size_t(at) + 1];
        const auto between = [share = float(at - std::floor(at))](float a, float b) {
            return std::int16_t(mix(a, b, share));
        };
        result.push_back({between(from.left, to.left), between(from.right, to.right)});
    }
    return result;
}

}  // namespace

struct AudioDevice::Samples {
    /// Empty unless the chunk plays from here.
    std::vector<StereoFrame> frames;
    // Declared after `frames` so that it is freed first, as it may point into them.
    sdl::Owned<Mix_Chunk, Mix_FreeChunk> chunk;
};

AudioDevice::AudioDevice() {
    sdl::check(SDL_InitSubSystem(SDL_INIT_AUDIO));
    // The final 0 allows no changes to the format, so SDL converts if the hardware differs.
    if (Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, 2, BufferFrames, nullptr, 0) != 0) {
        // Taken before the shutdown can replace it. The destructor does not run after a throw
        // here, so the subsystem is closed by hand.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error(reason);
    }
    Mix_AllocateChannels(Channels);
}

AudioDevice::~AudioDevice() {
    // The chunks must go while the mixer is open; left to the members, they would be freed after
    // it closed.
    m_playing = {};
    m_decoded.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioDevice::Samples> AudioDevice::samplesOf(const AudioClipPtr& clip, float pitch) {
    auto& decoded = m_decoded[clip];
    if (!decoded) {
        SDL_RWops* file = SDL_RWFromConstMem(clip->bytes().data(), int(clip->bytes().size()));
        decoded = std::make_shared<Samples>(Samples{.chunk{sdl::check(Mix_LoadWAV_RW(file, 1)), {}}});
    }
    if (pitch == 1) return decoded;

    const std::span frames(reinterpret_cast<const StereoFrame*>(decoded->chunk->abuf),
                           decoded->chunk->alen / sizeof(StereoFrame));
    auto pitched = std::make_shared<Samples>(resampled(frames, pitch));
    // Mix_QuickLoad_RAW does not copy, so the frames must stay in place while the chunk is in use.
    pitched->chunk.reset(sdl::check(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pitched->frames.data()),
                                                      Uint32(std::span(pitched->frames).size_bytes()))));
    return pitched;
}

int AudioDevice::play(const AudioClipPtr& clip, float pitch, bool loop, float gain) {
    for (int channel = 0; channel < Channels; ++channel) {
        if (m_held[size_t(channel)] || Mix_Playing(channel)) continue;
        // This drops the channel's previous samples, which is possible only because the channel is
        // idle.
        const auto& samples = m_playing[size_t(channel)] = samplesOf(clip, pitch);
        setGain(channel, gain);
        sdl::check(Mix_PlayChannel(channel, samples->chunk.get(), loop ? -1 : 0));
        m_held.set(size_t(channel));
        return channel;
    }
    return -1;
}

void AudioDevice::setGain(int channel, float gain) {
    Mix_Volume(channel, int(std::lround(clamp01(gain) * MIX_MAX_VOLUME)));
}

void AudioDevice::stop(int channel) {
    Mix_HaltChannel(channel);
    release(channel);
}

void AudioDevice::setPaused(bool paused) { (paused ? Mix_Pause : Mix_Resume)(-1); }

}  // namespace engine
