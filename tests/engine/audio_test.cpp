/*
 * Checks sound playback with and without a device. Without one, sounds must still start and end by
 * the engine's frame clock, so game code that waits for them goes on. With SDL's disk driver the
 * mixed output lands in a file, where its level and length can be measured. The clips are steady
 * tones built in memory, so each expected number follows from simple arithmetic.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/files.h"

namespace engine {
namespace {

constexpr std::int16_t Level = 16000;

/// A steady level, in the device's own format.
AudioClipPtr tone(std::string name, double seconds) {
    // Two samples a frame for stereo: one second is 44,100 frames, 88,200 samples or 176,400
    // bytes.
    const std::vector<std::int16_t> samples(size_t(seconds * 44100) * 2, Level);
    const auto size = std::uint32_t(samples.size() * 2);
    const auto bytes = [](const auto& values) {
        return std::string(reinterpret_cast<const char*>(values.data()), std::span(values).size_bytes());
    };
    const auto words = [&](const std::vector<std::uint32_t>& values) { return bytes(values); };
    // A plain WAV header. Two of the words each pack a pair of 16-bit fields, low half first:
    // 0x20001 is PCM with 2 channels, and 0x100004 is 4 bytes a frame with 16 bits a sample. The
    // 36 counts the header bytes that follow the RIFF size.
    return std::make_shared<AudioClip>(std::move(name), "RIFF" + words({size + 36}) + "WAVEfmt " +
                                                            words({16, 0x20001, 44100, 176400, 0x100004}) + "data" +
                                                            words({size}) + bytes(samples));
}

struct Sounds : testing::Test {
    TemporaryFolder folder;
    Engine engine;
    Ref<AudioSource> source = Node::create("Speaker")->add<AudioSource>();
};

TEST_F(Sounds, PlayOnTheFrameClockWithoutADevice) {
    setenv("SDL_AUDIODRIVER", "absent", 1);
    EXPECT_FALSE(audio().openDevice());
    source->playOneShot(tone("long", 1));
    // Set after "long" has started, which keeps its full second. "quick" lasts 0.5 s, and "late"
    // runs from 0.5 s to 0.7 s.
    source->pitch = 2;
    source->playOneShot(tone("quick", 1));
    source->clip = tone("late", 0.4);
    source->play(0.5);

    engine.runFor(0.6);
    EXPECT_FALSE(audio().isPlaying("quick"));
    EXPECT_TRUE(audio().isPlaying("late"));
    engine.runFor(0.2);
    EXPECT_FALSE(audio().isPlaying("late"));
    // At 0.8 s only "long" is left, and a one-shot is enough to make the source count as playing.
    EXPECT_TRUE(source->isPlaying());
    engine.runFor(0.3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Sounds, ALoopLastsUntilReplacedOrHidden) {
    source->loop = true;
    source->clip = tone("first", 0.1);
    source->play();
    engine.runFor(1);
    EXPECT_TRUE(audio().isPlaying("first"));
    source->clip = tone("second", 0.1);
    source->play();
    EXPECT_FALSE(audio().isPlaying("first"));
    source->setActive(false);
    // Play on a hidden node must start nothing, and hiding has already ended the loop, so the list
    // is empty.
    source->play();
    EXPECT_TRUE(audio().sounds().empty());
}

TEST_F(Sounds, ReachTheDeviceWithTheirGainAndPitch) {
    const auto recording = folder.path() / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    ASSERT_TRUE(audio().openDevice());
    // About -6.02 dB halves the amplitude. Master, effects and the source's volume each halve it,
    // which leaves Level / 8, or 2000.
    audio().group("master").decibels = -6.0206f;
    audio().group("effects") = {-6.0206f, &audio().group("master")};
    source->group = &audio().group("effects");
    source->volume = 0.5f;
    source->pitch = 2;
    source->playOneShot(tone("beep", 0.2));

    const auto heardFrames = [&] {
        const auto bytes = readFile(recording).value_or("");
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
        // Counts only once the recording ends in silence, so a tone still being written gives 0
        // and the loop below keeps waiting, for some ten seconds at most.
        return !samples.empty() && samples.back() == 0 ? std::ranges::count(samples, Level / 8) / 2 : 0;
    };
    for (int i = 0; i < 500 && heardFrames() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // 0.2 s at double pitch is 0.1 s, or 4410 frames.
    EXPECT_NEAR(double(heardFrames()), 4410, 2);
}

TEST(AudioClip, RefusesWhatIsNoSound) {
    // The third has a data chunk that claims far more bytes than follow it.
    for (const auto* bytes : {"", "RIFF", "RIFF....WAVEdata\xff\xff\xff\xff", "OggS", "<html>"}) {
        EXPECT_THROW(AudioClip("bad", bytes), std::runtime_error) << bytes;
    }
}

}  // namespace
}  // namespace engine
