/*
 * Connects game events to the sound manager. Events of an Animator's clips are looked up by name
 * in a fixed table and played as battle effects, notifications from the game flow set the current
 * character or spirit and start the greeting, and taps on the illustration make the character
 * speak. The last two meet in the sound manager's character model name: the change notification
 * sets or clears it, and the greeting and the tap pick their voice by it.
 */
#include "app/sound_hooks.h"

#include "app/game_flow.h"
#include "app/sounds.h"
#include "data/data_manager.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/widgets/collider.h"

REGISTER_COMPONENT(Sounds_ByUnit, Component);
REGISTER_COMPONENT(Sounds_RecvNotify, Component);
REGISTER_COMPONENT(CharClickCheck, Component);

namespace {

// One row of the table. `none` marks an event that is known but makes no sound, which callHook
// tells apart from an event it has no row for.
struct Hook {
    std::string_view name;
    SFX effect;
};

using enum SoundEnum::SFX;

// clang-format off
constexpr Hook Hooks[] = {
    {"Skill_Bg_Open", SE_Battle_Skill}, {"Skill_Bg_Close", SE_Battle_Skill}, {"zorvek_activist_1", SE_Battle_Thunder1},
    {"zorvek_activist_2", SE_Battle_Thunder2}, {"zorvek_commander_activist_1", SE_Battle_Evasion},
    {"zorvek_esper_activist_1", SE_Battle_Evasion}, {"zorvek_genius_activist_1", SE_Battle_Evasion},
    {"dunmo_activist_1", SE_Battle_Evasion}, {"zorvek_soldier_activist_1", SE_Battle_Guard},
    {"devil_a_activist_2", SE_Battle_Guard}, {"sarn_activist_2", SE_Battle_Guard},
    {"zorvek_soldier_activist_2", SE_Battle_Cut1}, {"fenro_activist_2", SE_Battle_Cut1},
    {"quenna_oldmere_sword_activist_1", SE_Battle_Cut1}, {"quenna_oldmere_sword_activist_2", SE_Battle_Cut1},
    {"nurse_zombie_activist_1", SE_Battle_Cut1}, {"hell_judge_activist_1", SE_Battle_Cut1},
    {"saw_evil_activist_1", SE_Battle_Cut1}, {"skeleton_activist_1", SE_Battle_Cut1},
    {"sarn_activist_1", SE_Battle_Cut3}, {"bibblet_activist_2", SE_Battle_Cut3}, {"chimera_activist_1", SE_Battle_Cut3},
    {"monarch_activist_1", SE_Battle_Cut3}, {"devil_a_activist_1", SE_Battle_Bomb1},
    {"room_torture_activist_1", SE_Battle_Bomb1}, {"dunmo_activist_2", SE_Battle_blizzard2},
    {"mott_activist_2", SE_Battle_blizzard2}, {"velmora_activist_1", SE_Battle_Paper},
    {"velmora_activist_2", SE_Battle_Heal}, {"rindle_activist_2", SE_Battle_Heal},
    {"quenna_oldmere_activist_1", SE_Battle_Blow1}, {"slime_activist_1", SE_Battle_Blow1},
    {"dask_activist_1", SE_Battle_Blow2}, {"greed_activist_1", SE_Battle_Blow2}, {"fenro_activist_1", SE_Battle_Blow3},
    {"tarsk_activist_1", SE_Battle_Blow3}, {"tarsk_activist_2", SE_Battle_Blow3}, {"dask_activist_2", SE_Battle_Blow3},
    {"mountain_goblin_activist_1", SE_Battle_Blow3}, {"rindle_activist_1", SE_Battle_Laser1},
    {"bibblet_activist_1", SE_Battle_Gun3}, {"quenna_oldmere_activist_2", SE_Battle_Pierce1},
    {"mott_activist_1", SE_Battle_Ice1}, {"bansee_normal_monster_1", SE_Battle_Breath},
    {"bansee_activist_1", SE_Battle_Breath}, {"dragon_activist_1", SE_Battle_Breath},
    {"dunmo_dinosaur_activist_1", none}, {"dunmo_gangster_activist_2", none}, {"dunmo_snowman_activist_1", none},
    {"velmora_artist_activist_1", none}, {"velmora_chef_activist_1", none}, {"velmora_ninja_activist_1", none},
    {"fenro_backstreet_activist_1", none}, {"fenro_detective_activist_1", none},
    {"fenro_future_police_activist_1", none}, {"tarsk_champ_activist_1", none},
    {"tarsk_special_forces_activist_1", none}, {"tarsk_strength_activist_1", none},
    {"rindle_bodyguard_activist_1", none}, {"rindle_goddess_activist_1", none}, {"rindle_valkyrie_activist_1", none},
    {"sarn_executor_activist_1", none}, {"sarn_queen_activist_1", none}, {"sarn_two_faced_activist_1", none},
    {"bibblet_clean_up_activist_1", none}, {"bibblet_gunner_activist_1", none}, {"bibblet_idol_activist_1", none},
    {"quenna_oldmere_fighter_activist_1", none}, {"quenna_oldmere_spear_activist_1", none},
    {"quenna_oldmere_thirteenth_activist_1", none}, {"mott_ice_dragon_activist_1", none},
    {"mott_monster_hunter_activist_1", none}, {"mott_moonlight_activist_1", none}, {"devil_magician_activist_1", none},
    {"one_eyed_activist_1", none}, {"sand_soldier_activist_1", none},
};
// clang-format on

void forgetMainCharacter() {
    // With the model name cleared, a voice asked for by situation alone is only logged, and the
    // first screen starts neither greeting nor music.
    Debug::LogWarning("[사운드] 캐릭 변경 메시지 수신 - Unit 데이터가 없는 ID를 받아서 캐릭 변경 안함");
    sounds().NowCharModelName.reset();
}

// The card that came with the message is used only if it carries the wanted id; otherwise the data
// manager is asked. The character model name stays as it was, so voices still go by the character
// chosen before.
void chooseSpirit(int id, SpiritCardPtr card) {
    if (!card || card->m_character_ID != id) card = dataManager().FindSpiritID(id);
    if (!card) return forgetMainCharacter();
    Debug::Log("[사운드] 찾은 캐릭터 모델명: ", card->m_character_name);
    Debug::Log("[사운드] 캐릭터명: ", sounds().NowCharModelName.value_or(""));
    sounds().NowSpiritName = card->m_character_name;
}

// Finds its unit as chooseSpirit finds its card. Choosing a character also ends the choice of a
// spirit, so the spirit's name is cleared.
void chooseCharacter(int id, UnitPtr unit) {
    if (!unit || unit->m_character_ID != id) unit = dataManager().FindUnitID(id);
    if (!unit) return forgetMainCharacter();
    sounds().NowSpiritName.reset();
    sounds().NowCharModelName = unit->m_character_model_name;
    Debug::Log("[사운드] 쓸 캐릭터 모델명: ", unit->m_character_model_name);
}

}  // namespace

// The name must match a row in full: "mott_activist_1" plays SE_Battle_Ice1,
// "sarn_queen_activist_1" gives true without a sound, and a name without a row gives false. True
// does not mean that something was heard, since playBattleFx stays silent outside a battle.
bool Sounds_ByUnit::callHook(std::string_view name) {
    const auto* hook = std::ranges::find(Hooks, name, &Hook::name);
    if (hook == std::end(Hooks)) return false;
    // Without this check `none` would be looked up as if it were an effect.
    if (hook->effect != none) sounds().playBattleFx(hook->effect);
    return true;
}

void Sounds_ByUnit::onCreate() { node()->getOrAdd<Animator>()->clipEvent.add(this, callHook); }

void Sounds_RecvNotify::onEnable() {
    gameFlow().notify_Changed_MainCharacter.add(this, &Sounds_RecvNotify::onNotify_Changed_MainCharacter);
    gameFlow().notify_Active_FirstScreen.add(this, &Sounds_RecvNotify::onNotify_Active_FirstScreen);
}

// Undoes onEnable, so that a disabled component no longer reacts and enabling it again does not
// leave its handlers registered twice.
void Sounds_RecvNotify::onDisable() {
    gameFlow().notify_Changed_MainCharacter.removeAllOf(this);
    gameFlow().notify_Active_FirstScreen.removeAllOf(this);
}

// The running voice is stopped first, so that the former character does not talk on after the
// change. A unit type other than the two below changes no name.
void Sounds_RecvNotify::onNotify_Changed_MainCharacter(int unitId, UnitType unitType, UnitPtr unitData,
                                                       SpiritCardPtr spCard) {
    sounds().stopVoice();
    Debug::LogWarning("[사운드] 캐릭 변경 메시지 수신 - UnitID: ", unitId,
                      ", SpiritCard: ", spCard ? "SpiritCard" : "");
    if (unitType == UnitType::SPIRIT) chooseSpirit(unitId, std::move(spCard));
    if (unitType == UnitType::ORIGIN) chooseCharacter(unitId, std::move(unitData));
}

void Sounds_RecvNotify::onNotify_Active_FirstScreen() {
    // Without a character the home music does not start either, not only the greeting.
    if (!sounds().NowCharModelName) return;
    sounds().playVoice(SITU::game_access_home, false);
    // The first `true` restarts the home music even if it is already playing.
    sounds().playMusic(BGM::home, true, true, 0);
}

void CharClickCheck::onStart() { soundPlayedTime = frameClock().time; }

void CharClickCheck::onClick(Vec2 screenPoint) {
    // The first tap passes whatever the time, because no voice has been started yet. After that
    // the wait counts from the last voice: with one started at 10.0, a tap at 10.5 is dropped and
    // one at 10.7 goes on.
    if (soundPlayedCount > 0 && frameClock().time - soundPlayedTime <= soundPlayTerm) return;
    const Ref<Collider> hit = raycast(Camera::main()->screenToWorld(screenPoint).xy());
    if (!hit) return;
    const std::string& name = hit->node()->name;
    Debug::Log("[일러터치]: 히트오브젝트: ", name);
    if (name != "Character" && name != "Character_UI") return;
    // Set only after the name check, so a tap on nothing or on another collider does not start the
    // wait.
    soundPlayedTime = frameClock().time;
    sounds().playVoice(SITU::illustration_click, true);
    ++soundPlayedCount;
}
