/*
 * Loads the audio clips and sorts them into the tables from which the sound manager plays. A few
 * built-in clips come first, and init_FirstData enters them so that there is sound before the
 * bundle is there. takeClipsFrom then collects the bundle's clips, which must happen before
 * init_BgmData, init_SEData and init_voiceData build the full tables from them. Music and effects
 * are matched through the sound list, voices through the clips' own names.
 */
#include "app/art_registries.h"
#include "app/sounds.h"
#include "engine/assets/bundle.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/strings.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

namespace {

// Gives the first clip in list order whose name passes the test, or null. The clips are
// dereferenced unchecked, so the list must hold no null.
template <class Test>
AudioClipPtr firstClip(const Sounds::Clips& clips, Test nameFits) {
    const auto found = std::ranges::find_if(clips, [&](const AudioClipPtr& clip) { return nameFits(clip->name()); });
    return found == clips.end() ? nullptr : *found;
}

/// The member that the sound list gives this clip.
template <class Key>
std::optional<Key> keyOf(const Json& entries, const AudioClip& clip) {
    for (const Json& entry : entries.items()) {
        if (entry["clip"].asString() != clip.name()) continue;
        Key key{};
        // The first entry with this clip decides: if its name is not a member, later entries for
        // the same clip are not tried.
        return Sounds::find_enum_by_str(entry["name"].asString(), key) ? std::optional(key) : std::nullopt;
    }
    return std::nullopt;
}

// An entry with an unknown name or without a clip is logged and left out, so one bad line does not
// spoil the table. The two texts serve only the log.
template <class Key>
std::map<Key, AudioClipPtr> buildTable(const Json& entries, const Sounds::Clips& clips, std::string_view failure,
                                       std::string_view noSuchMember) {
    std::map<Key, AudioClipPtr> table;
    for (const Json& entry : entries.items()) {
        const std::string name = entry["name"].asString(), clipName = entry["clip"].asString();
        Key key{};
        if (!Sounds::find_enum_by_str(name, key)) {
            Debug::Log(failure, "이름: ", name, noSuchMember);
        } else if (const AudioClipPtr clip = firstClip(clips, [&](const auto& own) { return own == clipName; })) {
            // When two entries name the same member, emplace keeps the first.
            table.emplace(key, clip);
        } else {
            Debug::Log(failure, "ENUM: ", key, " 의 AudioClip 이 없다");
        }
    }
    return table;
}

/// The system situations, whose names begin with `systemCharacter`, fall back to that character's clips.
std::map<SITU, AudioClipPtr> buildVoiceSet(const Sounds::Clips& clips, const std::string& systemCharacter,
                                           const std::map<SITU, AudioClipPtr>& systemVoices) {
    std::map<SITU, AudioClipPtr> voices;
    // Each member is visited in turn, so a `return` in here only ends the work on that one
    // situation.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<SITU>>([&](auto member) {
        const std::string_view situation = member.name;
        if (const AudioClipPtr clip = firstClip(clips, [&](const auto& own) { return contains(own, situation); })) {
            voices[member.value] = clip;
            return;
        }
        Debug::Log("사운드: ", situation, " 파일 없음. ", systemCharacter, " 의 음성으로 대체");
        if (!situation.starts_with(systemCharacter)) return Debug::Log("사운드: 검색 실패: ", situation);
        // For "tarsk", with "zorvek" as the system character, a missing zorvek_system_fast_battle
        // is taken from zorvek's set, while a missing attack_normal has already left above and
        // stays out.
        if (systemVoices.contains(member.value)) voices[member.value] = systemVoices.at(member.value);
    });
    return voices;
}

}  // namespace

void Sounds::loadBuiltinClips() {
    soundListJson = builtinAsset<TextAsset>("sound_list");
    const auto clip = builtinAsset<AudioClip>;
    firstNeedSounds = {clip("bgm_intro"), clip("SE_Select"), clip("SE_Button_OK"), clip("SE_Button_Cancel"),
                       clip("SE_Button_Menu")};
}

void Sounds::takeClipsFrom(Bundle& bundle) {
    const auto listed = [&](std::string_view array) {
        Clips clips;
        for (const std::string& name : registeredNames(array)) {
            // Names the bundle has no clip for are skipped, which keeps nulls out of the lists
            // that firstClip searches.
            if (AudioClipPtr clip = bundle.load<AudioClip>(name)) clips.push_back(std::move(clip));
        }
        return clips;
    };
    allVoiceClips = listed("allVoiceClips");
    allBgmClips = listed("allBgmClips");
    allFxClips = listed("allFxClips");
}

// Parsed at the first use and then kept. Until the list's asset is loaded nothing is kept, so a
// later call tries again.
const Json& Sounds::soundList() {
    if (!mSoundJson && soundListJson) mSoundJson = Json::parse(soundListJson->text, "sound_list.json");
    return mSoundJson;
}

void Sounds::init_FirstData() {
    // The names go by position and must follow the order in loadBuiltinClips: the music first,
    // then the four effects.
    const auto& [titleBgm, popupShow, popupYesClick, popupNoClick, gameStartClick] = firstNeedSounds;
    if (titleBgm) add_bgmToDict(titleBgm);
    for (const AudioClipPtr& clip : {popupShow, popupYesClick, popupNoClick, gameStartClick}) {
        if (clip) add_soundToDict(clip);
    }
}

void Sounds::add_bgmToDict(const AudioClipPtr& clip) {
    const auto key = keyOf<BGM>(soundList()["bgm"], *clip);
    if (!key) return Debug::Log("사운드: BGM 읽기 실패: ", clip->name());
    // A clip already entered for this key stays; the new one is dropped with a warning.
    if (!allBGMDict.emplace(*key, clip).second) Debug::LogWarning("사운드: 타이틀 BGM 로딩중 에러: ", clip->name());
}

void Sounds::add_soundToDict(const AudioClipPtr& clip) {
    const auto key = keyOf<SFX>(soundList()["se"], *clip);
    if (!key) return Debug::Log("사운드: SE 읽기 실패: ", clip->name());
    if (!allSEDict.emplace(*key, clip).second) Debug::LogWarning("사운드: SE 읽기 로딩중 에러");
}

void Sounds::init_BgmData() {
    // Replaces the whole table, so a clip entered by init_FirstData remains only if the full list
    // yields it too.
    allBGMDict =
        buildTable<BGM>(soundList()["bgm"], allBgmClips, "사운드: bgm 추가:실패: ", "의 Sounds.BGM_ENUM 값이 없다.");
    bgmReady = !allBGMDict.empty();
}

void Sounds::init_SEData() {
    allSEDict = buildTable<SFX>(soundList()["se"], allFxClips, "사운드: SE 추가:실패: ", "의 SoundEnum.SFX 값이 없다.");
    seReady = !allSEDict.empty();
}

// The first name has a special role: init_voiceData takes the fallback voices from it, and the
// system situations must begin with it, as "zorvek" does for zorvek_system_fast_battle.
std::vector<std::string> Sounds::characterOrder() {
    if (!soundListJson) {
        Debug::LogWarning("사운드: sound_list.json 파일 없음. 하드코딩 데이터 사용");
        return {"zorvek", "quenna_oldmere", "velmora", "tarsk", "rindle", "bibblet", "sarn", "fenro", "mott"};
    }
    std::vector<std::string> order;
    for (const Json& name : soundList()["voice"]["char_order"].items()) order.push_back(name.asString());
    return order;
}

void Sounds::init_voiceData() {
    voiceReady = false;
    const std::vector<std::string> order = characterOrder();
    allCharVoice.clear();
    VoiceSet systemVoices;
    for (const std::string& name : order) {
        Debug::Log("사운드: 캐릭터 이름: ", name, " 딕셔너리 작업 시작");
        Clips clips = allVoiceClips;
        std::erase_if(clips, [&](const AudioClipPtr& clip) { return !clip->name().starts_with(name); });
        if (clips.empty()) {
            Debug::Log("사운드:CHAR_ENUM: ", name, " 의 음성을 못찾음");
            // The character gets no table at all, so playVoice will report its name as unknown.
            continue;
        }
        const VoiceSet& voices = allCharVoice[name] = buildVoiceSet(clips, order.front(), systemVoices);
        // Kept for the characters that follow, which is why the system character has to come
        // first. If it has no clips, nobody gets a fallback.
        if (name == order.front()) systemVoices = voices;
        Debug::Log("사운드: 보이스 ", name, ", 딕셔너리 추가: 음성개수: ", voices.size());
    }
    // Set even when no voice was found, unlike the flags for music and effects, which need a table
    // that is not empty.
    voiceReady = true;
}
