#pragma once

#include <array>
#include <memory>
#include <string>

namespace engine {

class Bundle;

/// A sound file. It is decoded only when a device first plays it.
class AudioClip {
public:
    static constexpr std::array extensions{".wav", ".ogg"};
    static std::shared_ptr<AudioClip> load(Bundle& bundle, const std::string& entry);

    /// Throws, naming the clip, unless the bytes are WAV or Ogg Vorbis.
    AudioClip(std::string name, std::string bytes);

    const std::string& name() const { return m_name; }
    /// Seconds.
    double length() const { return m_length; }
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_name, m_bytes;
    double m_length = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
