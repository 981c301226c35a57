/*
 * Declares the music tracks, voice situations and sound effects as enums whose member names can be
 * read at run time. That lets text from the sound list be turned into a member, and a situation's
 * name be searched for in clip names. Two of the enums are declared and described in one step by a
 * Boost macro. The effects stand in a list macro that is expanded twice, once for the enum's body
 * and once for its description.
 */
#pragma once

#include <boost/describe/enum.hpp>

/// The members' names are part of the sound list's format and of the voice clips' names.
namespace SoundEnum {

// `none` stands first and is therefore 0, the value that `BGM{}` gives.
BOOST_DEFINE_ENUM_CLASS(BGM, none, intro, home, battle, battle_pvp, battle_gvg)

BOOST_DEFINE_ENUM_CLASS(SITU, summons_buy, game_access_home, illustration_click, spirit_summons, attack_normal,
                        enemy_death, friendly_death, enemy_powerful, enemy_weak, zorvek_system_attendance_reward,
                        zorvek_system_event_reward, zorvek_system_offline_battle, zorvek_system_fast_battle,
                        zorvek_system_back_full_B)

// A list of its own, because BOOST_DEFINE_ENUM_CLASS takes at most 52 members.
// clang-format off
#define SOUND_EFFECTS(X) \
    X(none) X(SE_Select) X(SE_Button_OK) X(SE_Button_Cancel) X(SE_Button_Menu) X(SE_Equip_On) X(SE_Equip_Off) \
    X(SE_Equip_Set) X(SE_Equip_Fusion) X(SE_Equip_Strengthen) X(SE_Equip_Disassemble) X(SE_Equip_Victim) \
    X(SE_RewardBox_Open) X(SE_RewardBox_Result_Nomal) X(SE_RewardBox_Result_Rare) X(SE_Character_Lvup) \
    X(SE_Character_Traning) X(SE_Character_Traning2) X(SE_Character_Traning3) X(SE_Character_Awaken1) \
    X(SE_Character_Awaken2) X(SE_Shop) X(SE_Shop2) X(SE_Gacha_Result) X(SE_Gacha_Buff) X(SE_Unlock) \
    X(SE_Character_Get) X(SE_Victory) X(SE_Fail) X(SE_Battle_Cut1) X(SE_Battle_Cut2) X(SE_Battle_Cut3) \
    X(SE_Battle_Cut4) X(SE_Battle_Pierce1) X(SE_Battle_Pierce2) X(SE_Battle_Chainsaw1) X(SE_Battle_Chainsaw2) \
    X(SE_Battle_Blow1) X(SE_Battle_Blow2) X(SE_Battle_Blow3) X(SE_Battle_Gun1) X(SE_Battle_Gun2) X(SE_Battle_Gun3) \
    X(SE_Battle_Gun4) X(SE_Battle_Bomb1) X(SE_Battle_Bomb2) X(SE_Battle_Bomb3) X(SE_Battle_Thunder1) \
    X(SE_Battle_Thunder2) X(SE_Battle_Ice1) X(SE_Battle_Ice2) X(SE_Battle_blizzard1) X(SE_Battle_blizzard2) \
    X(SE_Battle_Breath) X(SE_Battle_Laser1) X(SE_Battle_Laser2) X(SE_Battle_Paper) X(SE_Battle_Eat) \
    X(SE_Battle_Heal) X(SE_Battle_Buff) X(SE_Battle_Buff2) X(SE_Battle_Debuff) X(SE_Battle_Buff_Cancle) \
    X(SE_Battle_Debuff_Cancle) X(SE_Battle_Evasion) X(SE_Battle_Guard) X(SE_Battle_Skill) X(SE_Battle_Spirit) \
    X(SE_Beaten)
// clang-format on

#define SOUND_EFFECT_MEMBER(name) name,
enum class SFX { SOUND_EFFECTS(SOUND_EFFECT_MEMBER) };
#undef SOUND_EFFECT_MEMBER

// The description needs each name wrapped in an entry of its own, so the list is expanded again
// with another X. An effect added to SOUND_EFFECTS thus reaches the enum and its description
// together; one added by hand to only one of them could not be found by name.
#define SOUND_EFFECT_ENTRY(name) BOOST_DESCRIBE_ENUM_ENTRY(SFX, name)
BOOST_DESCRIBE_ENUM_BEGIN(SFX) SOUND_EFFECTS(SOUND_EFFECT_ENTRY) BOOST_DESCRIBE_ENUM_END(SFX)
#undef SOUND_EFFECT_ENTRY
#undef SOUND_EFFECTS

}  // namespace SoundEnum
