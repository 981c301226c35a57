/*
 * Fills two views of a character from the shared sheet, which writes names, stats and rank and
 * shows the figure, animated or still. The showcase keeps a type and an id from set_ID_Data, and
 * its other methods look the record up again from these, so that call comes first. The spirit view
 * does its whole setup in ActivePopup, computing the power before showing it. Both can announce
 * the character through the game flow, which tolerates a missing one.
 */
#include "screens/gacha/character_sheets.h"

#include "app/art_registries.h"
#include "app/game_flow.h"
#include "data/data_manager.h"
#include "engine/core/numbers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/image.h"
#include "screens/gacha/gacha.h"
#include "screens/growth/ui_spirit_skill.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(GachaCharacterSheet, Component, m_NickName, m_char_Name, m_Power_Total, m_Atk_Total, m_Def_Total,
                   m_Hp_Total, m_Atk_Add, m_Def_Add, m_Hp_Add, m_Class_Rank, m_MainCharacter, m_Spine_MainCharacter);
REGISTER_COMPONENT(GachaGetCharPopup, GachaCharacterSheet, m_gachaUI, m_BackGround, OnClickBtn);
REGISTER_COMPONENT(GachaSpiritInfoPopup, GachaCharacterSheet, m_Power_Add, Character, Character_bg, UI_Skill,
                   SkillInfoPopup, On_Click_Skill_btn, On_Click_Colose_Btn);

namespace {

using RecordPtr = std::shared_ptr<CharacterRecord>;

// Rounds to whole numbers and groups the thousands: 12345 becomes 12,345, and 0 stays 0.
std::string statText(double value) { return formatText("{0:#,##0}", value); }

/// A character as the master database has it; a spirit as the player owns it.
RecordPtr showcased(UnitType type, int id) {
    // The first branch is converted to the base pointer explicitly, so that both branches have one
    // type. The result can be null, and callers test for it.
    return type == UnitType::ORIGIN ? RecordPtr(dataManager().GetUnitInfo(id)) : dataManager().FindSpiritID(id);
}

}  // namespace

// The result tells which kind of picture was shown; showSpirit depends on it to handle a still
// one.
Illustration showFigure(const CharacterCatalogue& character, const Ref<MainCharacter>& animated,
                        const Ref<SpriteRenderer>& still, const StillPlacement& placement) {
    animated->setActive(false);
    still->setActive(false);
    return showIllustration(character, animated, still, placement);
}

void announceCharacter(const UnitPtr& character) {
    constexpr std::string_view Failure = "gameFlow[오류]: ";
    if (!character) return Debug::LogWarning(Failure, "no such character");
    // The kind passed on is ORIGIN for each caller, the spirit view included.
    raiseLogged(gameFlow().notify_Changed_MainCharacter, LogLevel::Warning, Failure, character->m_character_ID,
                UnitType::ORIGIN, character, nullptr);
}

void GachaCharacterSheet::showIdentity(const CharacterRecord& character) {
    resetStaticTexts(*this, RepeatedRow::Last);
    setText(m_NickName, character.m_character_Nickname);
    setText(m_char_Name, character.m_character_name);
    m_Atk_Add->setText(grouped(character.m_Add_Stats.m_character_base_attack));
    m_Def_Add->setText(grouped(character.m_Add_Stats.m_character_base_defense));
    m_Hp_Add->setText(grouped(character.m_Add_Stats.m_character_base_hp));
    // The sprite name is built from the rank: a rank of S looks up Class_Rank_S.
    showArt(m_Class_Rank, Art::Game, "Class_Rank_" + character.m_Rank);
}

// The totals come from strength, hardness and vitality, while the additions in showIdentity come
// from the attack, defense and hp of m_Add_Stats.
void GachaCharacterSheet::showBaseStats(const CharacterRecord& character) {
    m_Atk_Total->setText(statText(character.m_character_base_strength));
    m_Def_Total->setText(statText(character.m_character_base_hardness));
    m_Hp_Total->setText(statText(character.m_character_base_vitality));
}

Illustration GachaCharacterSheet::showCharacter(const CharacterCatalogue& character) {
    return showFigure(character, m_Spine_MainCharacter, m_MainCharacter, StillPlacement::home(character));
}

void GachaGetCharPopup::set_ID_Data(UnitType type, int id) {
    GetUnitType = type;
    UnitID = id;
}

// A spirit the player does not own has no record here, so its names stay unset, but Set_Power
// still runs and can show its stats.
void GachaGetCharPopup::Set_Data() {
    if (const RecordPtr character = showcased(GetUnitType, UnitID)) showIdentity(*character);
    Set_Power();
}

void GachaGetCharPopup::Set_Power() {
    const bool isOrigin = GetUnitType == UnitType::ORIGIN;
    // A spirit's stats are taken from GetSpiritInfo and not from the owned record that Set_Data
    // uses for the names.
    const RecordPtr base = isOrigin ? showcased(GetUnitType, UnitID) : dataManager().GetSpiritInfo(UnitID);
    if (!base) return;
    showBaseStats(*base);
    // The power shown is the plain sum of the three stats: 120, 80 and 300 give 500. Only a
    // spirit's sum goes through statText and its thousands separators.
    const double sum =
        base->m_character_base_strength + base->m_character_base_hardness + base->m_character_base_vitality;
    m_Power_Total->setText(isOrigin ? toText(sum) : statText(sum));
}

void GachaGetCharPopup::SetMainCharacter() {
    const RecordPtr character = showcased(GetUnitType, UnitID);
    if (!character) return;
    showCharacter(*character);
    // Follows showCharacter, so the reset is the last word on where the animated figure stands.
    m_Spine_MainCharacter->resetPlacement();
    const SpritePtr background = findArt(Art::Game, character->character_background);
    // Without art the holder is hidden, so the background of the previous character does not
    // remain.
    m_BackGround->setActive(background != nullptr);
    if (background) m_BackGround->setSprite(background);
    announceCharacter(dataManager().GetUnitInfo(UnitID));
}

// Hides the three pictures itself and leaves the rest to GachaUI, which ends the showcase mode
// before it resets the page.
void GachaGetCharPopup::ClosePopup() {
    m_BackGround->setActive(false);
    m_MainCharacter->setActive(false);
    m_Spine_MainCharacter->setActive(false);
    m_gachaUI->Disable_GetCharMode();
    m_gachaUI->ReSetGachaPage();
}

// An unknown id returns before anything changes. SpiritID is set early because showSpirit reads
// it.
void GachaSpiritInfoPopup::ActivePopup(int id) {
    const SpiritCardPtr spirit = dataManager().GetSpiritInfo(id);
    if (!spirit) return;
    SpiritID = id;
    showIdentity(*spirit);
    showBaseStats(*spirit);
    showPower(spirit);
    // Hidden in advance, since only the still case of showSpirit turns it on again.
    Character->setActive(false);
    // An id that is also a unit of the character kind is drawn from the unit record, without an
    // announcement; others are drawn from the spirit card.
    if (const auto record = dataManager().GetUnitInfo(id); record && record->m_Type == CharacterKind) {
        showCharacter(*record);
    } else {
        showSpirit(*spirit);
    }
    Character_bg->setActive(true);
    setActive(true);
}

// Writes into the given record, not a copy. The final stats must be in place before
// Set_Spirit_Power runs, and both powers are read only after it.
void GachaSpiritInfoPopup::showPower(const SpiritCardPtr& spirit) {
    spirit->m_character_final_attack = toLong(spirit->m_character_base_strength);
    spirit->m_character_final_defense = toLong(spirit->m_character_base_hardness);
    spirit->m_character_final_hp = toLong(spirit->m_character_base_vitality);
    dataManager().Set_Spirit_Power(spirit);
    m_Power_Total->setText(grouped(spirit->m_Power));
    m_Power_Add->setText(grouped(spirit->m_Add_Power));
}

void GachaSpiritInfoPopup::showSpirit(const SpiritCard& spirit) {
    // A still picture is copied from the sprite renderer to the interface image and gets its
    // background; an animated one needs neither step.
    if (showCharacter(spirit) == Illustration::Still) {
        Character->setSprite(m_MainCharacter->sprite());
        Character->setActive(true);
        showBackground(spirit, Character_bg);
    }
    // Looks the unit up with FindUnitID, unlike the showcase. If there is none, announceCharacter
    // only logs it.
    announceCharacter(dataManager().FindUnitID(SpiritID));
}

void GachaSpiritInfoPopup::On_Click_Skill_btn() {
    UI_Skill->Create();
    SkillInfoPopup->setActive(true);
}

void GachaSpiritInfoPopup::On_Click_Colose_Btn() {
    Character_bg->setActive(false);
    setActive(false);
}
