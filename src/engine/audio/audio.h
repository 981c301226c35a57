#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"

namespace engine {

class AudioDevice;

/// A fader of the mixer, from `audio().group(name)`.
struct AudioGroup {
    float decibels = 0;
    /// The group that this one plays through.
    const AudioGroup* parent = nullptr;

    /// As a factor, with the groups above.
    float gain() const;
};

/// Plays its clip, and any number of one-shots on top. Hiding it stops them all.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    /// These two also act on what is already playing.
    const AudioGroup* group = nullptr;
    float volume = 1;
    /// These two are taken when a sound starts. Pitch is a factor of speed; only `clip` loops.
    float pitch = 1;
    bool loop = false;

    /// Starts `clip` afresh. It counts as playing during the delay.
    void play(double delaySeconds = 0);
    void playOneShot(const AudioClipPtr& shot, float volumeScale = 1);
    /// One-shots too.
    void stop();
    bool isPlaying() const;

    void copyFrom(const Component& source, const CloneMap& copies) override;

protected:
    void onDisable() override { stop(); }
    void onPause(bool paused) override;
};

/// Keeps track of every sound on the frame clock, whether or not a device makes it heard.
class Audio final : public System {
public:
    struct Sound {
        AudioClipPtr clip;
        Ref<AudioSource> source;
        bool oneShot = false, loop = false;
        float volumeScale = 1, pitch = 1;
        /// Real seconds since its start; negative during a delay.
        double age = 0;
        bool started = false;
        int channel = -1;

        /// With the source's volume and the mixer.
        float gain() const;
    };

    Audio();
    ~Audio() override;

    /// Without one the game runs silently; the window opens it.
    bool openDevice();
    /// Made on first use, at 0 dB.
    AudioGroup& group(const std::string& name) { return m_groups[name]; }

    const std::vector<Sound>& sounds() const { return m_sounds; }
    bool isPlaying(std::string_view clipName) const;
    /// Raised as each sound is asked for.
    Event<const AudioClip&> played;

    void endFrame() override;

private:
    friend class AudioSource;

    void start(Sound sound);
    void stop(const AudioSource& source, bool oneShotsToo);
    void sendToDevice(Sound& sound);

    std::map<std::string, AudioGroup> m_groups;
    std::vector<Sound> m_sounds;
    std::unique_ptr<AudioDevice> m_device;
};

inline Audio& audio() { return service<Audio>(); }

}  // namespace engine
