#pragma once

#include <bitset>
#include <map>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

/// The sound card, through SDL_mixer.
class AudioDevice {
public:
    /// Throws when there is none.
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// The channel, which is the caller's until `stop` or `release`; -1 when all are busy.
    int play(const AudioClipPtr& clip, float pitch, bool loop, float gain);
    void setGain(int channel, float gain);
    void stop(int channel);
    /// Lets the sound ring out: the device lags a little behind the frame clock.
    void release(int channel) { m_held.reset(size_t(channel)); }
    void setPaused(bool paused);

private:
    static constexpr int Channels = 48;
    struct Samples;

    std::shared_ptr<Samples> samplesOf(const AudioClipPtr& clip, float pitch);

    std::map<AudioClipPtr, std::shared_ptr<Samples>> m_decoded;
    std::array<std::shared_ptr<Samples>, Channels> m_playing;
    std::bitset<Channels> m_held;
};

}  // namespace engine
