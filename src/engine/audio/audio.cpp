/*
 * Keeps a list of sounds timed by the frame clock and passes them to the device if there is one. A
 * new sound is sent at once unless it is delayed; at the end of each frame the sounds age, are
 * sent again and leave the list when they are over. What is playing is answered from the list
 * alone, so the answer does not need a device.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_device.h"

namespace engine {

REGISTER_COMPONENT(AudioSource, Component, volume, pitch, loop);

// Factors multiply up the chain: -20 dB is 0.1, and under a parent at -20 dB it becomes 0.01. The
// chain must end in a null parent.
float AudioGroup::gain() const { return std::pow(10.0f, decibels / 20) * (parent ? parent->gain() : 1); }

void AudioSource::play(double delaySeconds) {
    // Only the clip is cut off; one-shots ring on. A delay of 0.5 starts the new sound at age
    // -0.5.
    audio().stop(*this, false);
    audio().start({.clip = clip, .source = this, .loop = loop, .age = -delaySeconds});
}

void AudioSource::playOneShot(const AudioClipPtr& shot, float volumeScale) {
    audio().start({.clip = shot, .source = this, .oneShot = true, .volumeScale = volumeScale});
}

void AudioSource::stop() { audio().stop(*this, true); }

bool AudioSource::isPlaying() const {
    return std::ranges::any_of(audio().sounds(), [this](const auto& sound) { return sound.source.get() == this; });
}

void AudioSource::copyFrom(const Component& source, const CloneMap&) {
    const auto& original = static_cast<const AudioSource&>(source);
    clip = original.clip;
    group = original.group;
}

void AudioSource::onPause(bool paused) {
    // This pauses the whole device, so several sources repeat the same call without harm.
    if (const auto& device = audio().m_device) device->setPaused(paused);
}

float Audio::Sound::gain() const {
    return clamp01(source->volume) * volumeScale * (source->group ? source->group->gain() : 1);
}

Audio::Audio() = default;
Audio::~Audio() = default;

bool Audio::openDevice() {
    try {
        if (!m_device) m_device = std::make_unique<AudioDevice>();
    } catch (const std::exception& failure) {
        logInfo("Running without sound: {}", failure.what());
    }
    return m_device != nullptr;
}

bool Audio::isPlaying(std::string_view clipName) const {
    return std::ranges::any_of(m_sounds, [&](const Sound& sound) { return sound.clip->name() == clipName; });
}

void Audio::start(Sound sound) {
    constexpr float LowestPitch = 0.25f, HighestPitch = 4;
    if (!sound.clip || !sound.source->isRunning()) return;
    // `LowestPitch` comes first so that a NaN pitch, which compares false, ends up as 0.25. The
    // resampler and the end test both need a pitch above 0.
    sound.pitch = std::min(std::max(LowestPitch, sound.source->pitch), HighestPitch);
    sendToDevice(m_sounds.emplace_back(sound));
    played(*sound.clip);
}

void Audio::stop(const AudioSource& source, bool oneShotsToo) {
    std::erase_if(m_sounds, [&](const Sound& sound) {
        const bool stops = sound.source.get() == &source && (oneShotsToo || !sound.oneShot);
        if (stops && sound.channel >= 0) m_device->stop(sound.channel);
        return stops;
    });
}

void Audio::sendToDevice(Sound& sound) {
    if (!m_device || sound.age < 0) return;
    if (sound.channel >= 0) m_device->setGain(sound.channel, sound.gain());
    // Marked before the attempt, so a sound that found no free channel is not tried again; it
    // stays listed, unheard, until its time is up.
    if (std::exchange(sound.started, true)) return;
    guard(sound.clip->name(),
          [&] { sound.channel = m_device->play(sound.clip, sound.pitch, sound.loop, sound.gain()); });
}

void Audio::endFrame() {
    for (Sound& sound : m_sounds) {
        sound.age += frameClock().realDeltaTime;
        sendToDevice(sound);
    }
    std::erase_if(m_sounds, [this](const Sound& sound) {
        // At pitch 2 a clip of 3 seconds is over at age 1.5.
        const bool ended = !sound.loop && sound.age * sound.pitch >= sound.clip->length();
        if (ended && sound.channel >= 0) m_device->release(sound.channel);
        return ended;
    });
}

}  // namespace engine
