/*
 * Works out how long a WAV or Ogg Vorbis sound lasts from its headers, without decoding it, and
 * keeps the bytes for later. The constructor picks the parser by the first four bytes, and a
 * parser that finds no length makes it throw.
 */
#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "engine/assets/bundle.h"

namespace engine {
namespace {

/// Little-endian; 0 beyond the end.
std::uint32_t numberAt(std::string_view bytes, size_t at) {
    if (at + 4 > bytes.size()) return 0;
    std::uint32_t number = 0;
    // The step through uint8_t keeps a signed char from smearing its sign over the higher bits.
    // The bytes 44 AC 00 00 give 44100.
    for (size_t i = 0; i < 4; ++i) number |= std::uint32_t(std::uint8_t(bytes[at + i])) << (8 * i);
    return number;
}

std::optional<double> waveLength(std::string_view bytes) {
    constexpr size_t FirstChunk = 12, ChunkHeader = 8, ByteRateInFormat = 8;
    double bytesPerSecond = 0;
    for (size_t at = FirstChunk; at + ChunkHeader <= bytes.size();) {
        const auto kind = bytes.substr(at, 4);
        // substr cuts a chunk that claims more than there is, so a truncated sound counts only the
        // bytes present.
        const auto chunk = bytes.substr(at + ChunkHeader, numberAt(bytes, at + 4));
        if (kind == "fmt ") bytesPerSecond = numberAt(chunk, ByteRateInFormat);
        if (kind == "data" && bytesPerSecond > 0) return double(chunk.size()) / bytesPerSecond;
        // Chunks are padded to an even size: one of 5 bytes moves on by 14.
        at += ChunkHeader + chunk.size() + chunk.size() % 2;
    }
    return std::nullopt;
}

/// The last page counts the samples.
std::optional<double> vorbisLength(std::string_view bytes) {
    constexpr size_t RateInHeader = 12, SamplesInPage = 6;
    const size_t header = bytes.find("\x01vorbis");
    const double rate = header == bytes.npos ? 0 : numberAt(bytes, header + RateInHeader);
    if (rate == 0) return std::nullopt;
    // The constructor has already seen a page mark, so rfind finds one. Only the low 32 bits of
    // the count are read, enough for about 27 hours at 44100 Hz.
    return numberAt(bytes, bytes.rfind("OggS") + SamplesInPage) / rate;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::load(Bundle& bundle, const std::string& entry) {
    return std::make_shared<AudioClip>(assetNameOf(entry), bundle.read(entry));
}

AudioClip::AudioClip(std::string name, std::string bytes) : m_name(std::move(name)), m_bytes(std::move(bytes)) {
    std::optional<double> length;
    if (m_bytes.starts_with("RIFF")) length = waveLength(m_bytes);
    if (m_bytes.starts_with("OggS")) length = vorbisLength(m_bytes);
    if (!length) throw std::runtime_error(m_name + ": not a WAV or Ogg Vorbis sound");
    m_length = *length;
}

}  // namespace engine
