/*
 * Plays music, voices and effects and keeps their volumes. Music and single-channel voices each
 * have a buffer of sources, in which the old sound fades out on one source while the new one fades
 * in on another. Effects and the other voices share a pool of plain sources. onCreate sets up the
 * groups, buffers and pool and must run before anything is played; the tables from
 * sound_tables.cpp decide what can be played. Volumes are handled as 0 to 1, set on the groups in
 * decibels and stored in the preferences.
 */
#include "app/sounds.h"

#include "app/game_global.h"
#include "app/startup/app_main.h"
#include "engine/animation/tween.h"
#include "engine/audio/audio.h"
#include "engine/platform/preferences.h"
#include "engine/widgets/button.h"

REGISTER_COMPONENT(Sounds, SingletonBase);

namespace {

constexpr const char *MusicVolumeKey = "MusicVolume", *FxVolumeKey = "FxVolume";
constexpr const char *MusicOnKey = "BGM_ON", *FxOnKey = "SOUND_FX_ON";

// Stores the two levels; the switches stay as they are stored.
void storeVolumes(float bgm, float fx, bool save) {
    preferences().setFloat(MusicVolumeKey, bgm);
    preferences().setFloat(FxVolumeKey, fx);
    if (save) preferences().save();
}

// A stored switch is on only when it holds 1, wherever it is read.
bool storedOn(const char* key) { return preferences().getInt(key, 1) == 1; }

/// A fade that is still running would otherwise stop, or mute, the source's next sound.
Tween fade(const Ref<AudioSource>& source, float to, float seconds) {
    killTweens(source.get());
    return tweenValue(source.get(), source->volume, to, seconds, [source](float volume) { source->volume = volume; });
}

// Maps 0 to the minimum level and 1 to the full level, in a straight line. With a minimum of -40
// and a full level of 0, for example, 0.5 gives -20.
float levelOf(float volume, float fullLevel) {
    return volume * (fullLevel - Sounds::DefaultValue_MinVolume) + Sounds::DefaultValue_MinVolume;
}

// The reverse of levelOf: with the same example levels, -20 gives 1 - 20/40 = 0.5. The full level
// must differ from the minimum, or this divides by zero.
float volumeOf(float level, float fullLevel) {
    return 1 - std::abs((fullLevel - level) / (fullLevel - Sounds::DefaultValue_MinVolume));
}

bool battleSceneIsCurrent() { return gameGlobal().main && gameGlobal().main->m_CurrentType == SceneType::BATTLE; }

}  // namespace

void AudioSourceBuffer::init(Node& node, int maxCount) {
    mMaxCount = maxCount;
    mNowIndex = 0;
    mAudioSrcList.resize(size_t(maxCount));
    for (Ref<AudioSource>& source : mAudioSrcList) source = node.add<AudioSource>();
}

bool AudioSourceBuffer::IsPlaying() const { return getAudioSource()->isPlaying(); }

bool AudioSourceBuffer::isSameClip(const AudioClip& clip) const {
    const AudioClipPtr& current = getAudioSource()->clip;
    return current && current->name() == clip.name();
}

Ref<AudioSource> AudioSourceBuffer::play(const AudioClipPtr& clip, const AudioGroup* group, bool isLoop, float delay) {
    // Must come before the source is fetched: stop moves the buffer on, so the new sound gets
    // another source and the old one can fade out undisturbed.
    if (IsPlaying()) stop();
    const Ref<AudioSource> source = getAudioSource();
    source->group = group;
    source->pitch = 1;
    source->clip = clip;
    // Starts silent, because the fade below begins at the source's current volume.
    source->volume = 0;
    source->loop = isLoop;
    source->play(delay);
    fade(source, 1, fadingTime);
    return source;
}

Ref<AudioSource> AudioSourceBuffer::play_Loop_Fadein(const AudioClipPtr& clip, const AudioGroup* group,
                                                     float fadeinTime, float delay) {
    const Ref<AudioSource> source = play(clip, group, true, delay);
    // Replaces the fade that play has just begun. The volume is still 0 then, so the rise takes
    // the whole of `fadeinTime`.
    fade(source, 1, fadeinTime);
    return source;
}

// The source is fetched before the index moves on, and the callback holds on to it, so the fade
// ends the sound that was playing and not its successor.
void AudioSourceBuffer::stop() {
    const Ref<AudioSource> source = getAudioSource();
    incInnerIndex();
    fade(source, 0, fadingTime).onComplete([source] { source->stop(); });
}

void Sounds::onCreate() {
    groupMaster = &audio().group("MasterVolumn");
    groupMusic = &audio().group("BgmVolumn");
    groupFx = &audio().group("FxVolumn");
    *groupMusic = {DefaultValue_MusicGroup, groupMaster};
    *groupFx = {DefaultValue_FxGroup, groupMaster};

    mVoiceAudioBuf.init(*node(), 3);
    mBgmAudioBuf.init(*node(), 3);
    mBgmAudioBuf.fadingTime = 0.3f;
    while (mAudSrcList.size() < audioSourceCount) mAudSrcList.push_back(node()->add<AudioSource>());
    loadBuiltinClips();

    // Buttons name their sound as text. An unknown name throws instead of staying silent, so a
    // mistake in a layout shows at the first press.
    service<ButtonSounds>().play.add(this, [this](const std::string& name) {
        SFX effect = SFX::none;
        if (!find_enum_by_str(name, effect)) throw std::invalid_argument("a button names the unknown sound " + name);
        playFx(effect);
    });
}

// Null means that nothing is to be started, either because the track is not in the table or
// because it is already playing and may go on. With home playing, asking for home with
// `stopSameSound` false leaves it alone; with true it starts again.
AudioClipPtr Sounds::musicToStart(BGM bgm, bool stopSameSound) const {
    if (!allBGMDict.contains(bgm)) {
        Debug::Log("사운드: 없는 BGM: ", bgm);
        return nullptr;
    }
    const AudioClipPtr& clip = allBGMDict.at(bgm);
    return !stopSameSound && mBgmAudioBuf.IsPlaying() && mBgmAudioBuf.isSameClip(*clip) ? nullptr : clip;
}

Ref<AudioSource> Sounds::playMusic(BGM bgm, bool stopSameSound, bool isLoop, float) {
    const AudioClipPtr clip = musicToStart(bgm, stopSameSound);
    return clip ? mBgmAudioBuf.play(clip, groupMusic, isLoop, 0) : nullptr;
}

Ref<AudioSource> Sounds::playMusic_Loop_Fadein(BGM bgm, float fadeinTime, bool stopSameSound, float) {
    const AudioClipPtr clip = musicToStart(bgm, stopSameSound);
    return clip ? mBgmAudioBuf.play_Loop_Fadein(clip, groupMusic, fadeinTime, 0) : nullptr;
}

// On the single channel a new line fades out the one before it; otherwise lines may overlap, each
// on a source from the pool. A missing character or situation is only logged.
void Sounds::playVoice(const std::string& character, SITU situation, bool isSingleCh) {
    constexpr const char* Attempt = "사운드: 사운드 출력 시도: 캐릭터: ";
    const auto voices = allCharVoice.find(character);
    if (voices == allCharVoice.end()) return Debug::LogWarning(Attempt, character, " 가 Sounds 에는 없는 캐릭터 이름");
    const auto clip = voices->second.find(situation);
    if (clip == voices->second.end()) {
        return Debug::LogWarning(Attempt, character, ", 상황: ", situation, " - 상황에 맞는 소리가 없음");
    }
    if (isSingleCh) {
        Debug::Log("사운드: 출력: 캐릭터: ", character, ", 상황: ", situation);
        mVoiceAudioBuf.play(clip->second, groupFx, false, 0);
    } else {
        playFx(clip->second);
    }
}

// The enum's text has to equal a key of allCharVoice, which is a name from characterOrder.
void Sounds::playVoice(CHAR_ENUM character, SITU situation, bool isSingleCh) {
    playVoice(logText(character), situation, isSingleCh);
}

void Sounds::playVoice(SITU situation, bool) {
    if (!NowCharModelName) return Debug::Log("사운드: mNowCharModelName 에 기본 캐릭터 이름이 없음(null)");
    Debug::Log("사운드: 음성 출력: 캐릭터: ", *NowCharModelName);
    playVoice(*NowCharModelName, situation, true);
}

void Sounds::playBattleVoice(const std::string& character, SITU situation, bool isSingleCh) {
    // Either sign of a battle is enough for a voice, while playBattleFx asks for both.
    if (battleSceneIsCurrent() || gameGlobal().NowInBattle) playVoice(character, situation, isSingleCh);
}

// `missing` is the start of the warning, so that the log shows which way the effect was asked for.
// The result is empty when there is no clip.
Ref<AudioSource> Sounds::playListed(SFX effect, std::string_view missing) {
    if (const auto clip = allSEDict.find(effect); clip != allSEDict.end()) return playFx(clip->second);
    Debug::LogWarning(missing, effect);
    return {};
}

Ref<AudioSource> Sounds::playFx(SFX effect) { return playListed(effect, "사운드: 없는듯? "); }

Ref<AudioSource> Sounds::playBattleFx(SFX effect) {
    if (!gameGlobal().NowInBattle || !battleSceneIsCurrent()) return {};
    return playListed(effect, "사운드: playBattleFx() 없는듯? ");
}

Ref<AudioSource> Sounds::play(const AudioClipPtr& clip, const AudioGroup* group) {
    const Ref<AudioSource> source = getAudioSource();
    source->group = group;
    // Sources are reused and also handed to callers, so a pitch changed for an earlier sound must
    // not carry over.
    source->pitch = 1;
    source->playOneShot(clip);
    return source;
}

// Takes the first idle source, and adds one to the pool when all are busy, so a new effect never
// cuts off a running one.
Ref<AudioSource> Sounds::getAudioSource() {
    const auto idle = std::ranges::find_if(mAudSrcList, [](const auto& source) { return !source->isPlaying(); });
    return idle != mAudSrcList.end() ? *idle : mAudSrcList.emplace_back(node()->add<AudioSource>());
}

void Sounds::stopAllSE() {
    for (size_t index = 0; index < audioSourceCount; ++index) mAudSrcList.at(index)->stop();
}

void Sounds::setVolume_Music(float volume) {
    groupMusic->decibels = levelOf(volume, DefaultValue_MusicGroup);
    Debug::Log("사운드: setVolume_Music: ", groupMusic->decibels, ", - ", volume);
}

void Sounds::setVolume_Fx(float volume) {
    groupFx->decibels = levelOf(volume, DefaultValue_FxGroup);
    Debug::Log("사운드: setVolume_Fx: ", groupFx->decibels, ", - ", volume);
}

void Sounds::setVolume_Master(float volume) { groupMaster->decibels = levelOf(volume, DefaultValue_MasterGroup); }

void Sounds::setVolume_On() {
    setVolume_Music(1);
    setVolume_Fx(1);
}

float Sounds::getVolume_Music() const { return volumeOf(groupMusic->decibels, DefaultValue_MusicGroup); }

float Sounds::getVolume_Fx() const { return volumeOf(groupFx->decibels, DefaultValue_FxGroup); }

void Sounds::save_to_file(bool save) const { storeVolumes(getVolume_Music(), getVolume_Fx(), save); }

// Takes the values from the caller and not from the groups, so they can be stored without being
// heard. With `save` false they are set in the preferences, but no save is called for.
void Sounds::save_to_file(bool bgmOn, float bgm, bool fxOn, float fx, bool save) const {
    save_bgm_on(bgmOn);
    save_fx_on(fxOn);
    storeVolumes(bgm, fx, save);
}

void Sounds::save_bgm_on(bool on) const { preferences().setInt(MusicOnKey, on); }

void Sounds::save_fx_on(bool on) const { preferences().setInt(FxOnKey, on); }

// Only reads; the groups stay as they are. With nothing stored, both volumes are 1 and both
// switches on.
void Sounds::load_from_file(float& bgm, float& fx, bool& bgmOn, bool& fxOn) const {
    bgm = preferences().getFloat(MusicVolumeKey, 1);
    fx = preferences().getFloat(FxVolumeKey, 1);
    bgmOn = storedOn(MusicOnKey);
    fxOn = storedOn(FxOnKey);
}

// A switch that is off counts as volume 0 without touching the stored volume: with 0.7 stored and
// the music off, 0 is applied, and 0.7 returns once the switch is on and this runs again.
void Sounds::load_and_apply() {
    setVolume_Music(storedOn(MusicOnKey) ? preferences().getFloat(MusicVolumeKey, 1) : 0);
    setVolume_Fx(storedOn(FxOnKey) ? preferences().getFloat(FxVolumeKey, 1) : 0);
}
