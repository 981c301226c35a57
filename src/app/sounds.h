#pragma once

#include "app/singleton.h"
#include "app/sound_enum.h"
#include "engine/core/json.h"

#include <map>
#include <optional>

namespace engine {
class AudioClip;
struct AudioGroup;
class AudioSource;
class Bundle;
struct TextAsset;
using AudioClipPtr = std::shared_ptr<AudioClip>;
}  // namespace engine

using SoundEnum::BGM;
using SoundEnum::SFX;
using SoundEnum::SITU;

/// The clips that ship with the program, since they play before any download.
struct FirstNeeedSounds {
    AudioClipPtr titleBgm, popupShow, popupYesClick, popupNoClick, gameStartClick;
};

/// A ring of sources, so that one sound can fade out while the next fades in.
class AudioSourceBuffer {
public:
    /// Seconds of a fade-out, and of the fade-in of `play`.
    float fadingTime = 0.2f;

    void init(Node& node, int maxCount);

    const Ref<AudioSource>& getAudioSource() const { return mAudioSrcList.at(size_t(mNowIndex)); }
    int NowIndex() const { return mNowIndex; }
    bool IsPlaying() const;
    bool isSameClip(const AudioClip& clip) const;
    void incInnerIndex() { mNowIndex = (mNowIndex + 1) % mMaxCount; }

    Ref<AudioSource> play(const AudioClipPtr& clip, const AudioGroup* group, bool isLoop, float delay);
    Ref<AudioSource> play_Loop_Fadein(const AudioClipPtr& clip, const AudioGroup* group, float fadeinTime, float delay);
    void stop();

private:
    std::vector<Ref<AudioSource>> mAudioSrcList;
    int mNowIndex = 0, mMaxCount = 3;
};

/// Music, voices and effects. A sound that is missing is logged and nothing plays; the source is then empty.
class Sounds : public Singleton<Sounds> {
public:
    // clang-format off
    enum class CHAR_ENUM { unknown, zorvek, quenna_oldmere, velmora, tarsk, rindle, bibblet, sarn, fenro, mott,
                           zorvek_soldier, quenna_oldmere_sword };
    // clang-format on
    BOOST_DESCRIBE_NESTED_ENUM(CHAR_ENUM, unknown, zorvek, quenna_oldmere, velmora, tarsk, rindle, bibblet, sarn, fenro,
                               mott, zorvek_soldier, quenna_oldmere_sword)
    using Clips = std::vector<AudioClipPtr>;

    /// Decibels.
    static constexpr float DefaultValue_MinVolume = -40, DefaultValue_MasterGroup = 0, DefaultValue_MusicGroup = -7,
                           DefaultValue_FxGroup = 0;

    std::shared_ptr<TextAsset> soundListJson;
    FirstNeeedSounds firstNeedSounds;
    Clips allVoiceClips, allBgmClips, allFxClips;
    /// The main character's model, whose voice speaks when none is named, and the main spirit.
    std::optional<std::string> NowCharModelName, NowSpiritName;
    CHAR_ENUM SystemVoiceChar = CHAR_ENUM::zorvek;

    // The tables (sound_tables.cpp). The three init_ functions replace theirs, from the clip lists.
    void init_FirstData();
    /// Fills the clip lists from the downloaded bundle "sounds".
    void takeClipsFrom(Bundle& bundle);
    void init_voiceData();
    void init_BgmData();
    void init_SEData();
    bool VoiceReady() const { return voiceReady; }
    bool BgmReady() const { return bgmReady; }
    bool SEReady() const { return seReady; }

    template <class E>
    static bool find_enum_by_str(const std::string& text, E& member) {
        return boost::describe::enum_from_string(text.c_str(), member);
    }

    /// Without `stopSameSound`, music that already plays goes on. Music starts at once, whatever the delay.
    Ref<AudioSource> playMusic(BGM bgm, bool stopSameSound = false, bool isLoop = true, float delay = 0);
    Ref<AudioSource> playMusic_Loop_Fadein(BGM bgm, float fadeinTime, bool stopSameSound, float delay = 0);
    void stopMusic() { mBgmAudioBuf.stop(); }

    /// On the single channel a voice replaces the one before; off it, it plays over everything as an effect.
    void playVoice(const std::string& character, SITU situation, bool isSingleCh);
    void playVoice(CHAR_ENUM character, SITU situation, bool isSingleCh);
    /// The main character always speaks on the single channel.
    void playVoice(SITU situation, bool isSingleCh = true);
    void playSystemVoice(SITU situation) { playVoice(SystemVoiceChar, situation, true); }
    /// While the battle scene is current or a battle is on screen.
    void playBattleVoice(const std::string& character, SITU situation, bool isSingleCh);
    void stopVoice() { mVoiceAudioBuf.stop(); }

    Ref<AudioSource> playFx(SFX effect);
    Ref<AudioSource> playFx(const AudioClipPtr& clip) { return play(clip, groupFx); }
    /// While the battle scene is current and a battle is on screen.
    Ref<AudioSource> playBattleFx(SFX effect);
    Ref<AudioSource> play(const AudioClipPtr& clip, const AudioGroup* group);
    /// An idle effect source; one is added when all are busy.
    Ref<AudioSource> getAudioSource();
    /// Leaves the sources alone that were added beyond the first ten.
    void stopAllSE();

    void play_ShowPopup() { playFx(SFX::SE_Select); }
    void play_OkButton() { playFx(SFX::SE_Button_OK); }
    void play_CancelButton() { playFx(SFX::SE_Button_Cancel); }
    void play_MenuButton() { playFx(SFX::SE_Button_Menu); }

    // Volumes run from 0 to 1. 0 is -40 dB, not silence.
    void setVolume_Music(float volume);
    void setVolume_Fx(float volume);
    void setVolume_Master(float volume);
    void setVolume_On();
    float getVolume_Music() const;
    float getVolume_Fx() const;

    // The stored preferences; `save` also writes them to disk.
    void save_to_file(bool save) const;
    void save_to_file(bool bgmOn, float bgm, bool fxOn, float fx, bool save) const;
    void save_bgm_on(bool on) const;
    void save_fx_on(bool on) const;
    void load_from_file(float& bgm, float& fx, bool& bgmOn, bool& fxOn) const;
    void load_and_apply();

protected:
    void Init() override {}
    void onCreate() override;

private:
    using VoiceSet = std::map<SITU, AudioClipPtr>;
    static constexpr size_t audioSourceCount = 10;

    void loadBuiltinClips();
    const Json& soundList();
    std::vector<std::string> characterOrder();
    void add_bgmToDict(const AudioClipPtr& clip);
    void add_soundToDict(const AudioClipPtr& clip);
    AudioClipPtr musicToStart(BGM bgm, bool stopSameSound) const;
    Ref<AudioSource> playListed(SFX effect, std::string_view missing);

    Json mSoundJson;
    bool voiceReady = false, bgmReady = false, seReady = false;
    std::vector<Ref<AudioSource>> mAudSrcList;
    AudioSourceBuffer mVoiceAudioBuf, mBgmAudioBuf;
    AudioGroup *groupMaster = nullptr, *groupMusic = nullptr, *groupFx = nullptr;
    std::map<std::string, VoiceSet> allCharVoice;
    std::map<BGM, AudioClipPtr> allBGMDict;
    std::map<SFX, AudioClipPtr> allSEDict;
};

inline Sounds& sounds() { return *Sounds::inst(); }
/// What most buttons sound like. A layout can also say sound="SE_Button_Menu".
inline void playMenuClick() { sounds().play_MenuButton(); }
