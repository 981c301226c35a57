/*
 * Draws the skill-type icons and the fighters' cards. A card stores just its team and slot and
 * looks the fighter up in the battle manager at each refresh, so it follows whoever holds that
 * slot.
 */
#include "battle/view/battle_unit_info.h"

#include "app/art_registries.h"
#include "battle/battle_manager.h"
#include "battle/view/battle_ui.h"
#include "battle/view/battle_unit.h"
#include "battle/view/staging.h"
#include "engine/widgets/image.h"
#include "ui/texts.h"

REGISTER_COMPONENT(SkillTypeObj, Component, m_Icon, m_IconBg);
REGISTER_COMPONENT(BattleUnitInfo, Component, m_Icon, m_HpBar, m_HpBar_Bg, m_Spirit_GaugeCnt, m_CurrentHp, m_SkillType,
                   m_SkillType_Pos, m_BattleUI);

void SkillTypeObj::SetData() {
    showArt(m_Icon, Art::Game, m_Type);
    showArt(m_IconBg, Art::Game, m_Type + "_off");
}

void SkillTypeObj::moveTo(const std::vector<Ref<Node>>& places, int index) {
    // The cast also turns a negative index into a huge one, so it hides the icon instead of
    // reading outside the list.
    const bool hasPlace = size_t(index) < places.size();
    setActive(hasPlace);
    if (hasPlace) node()->setLocalPosition(places[size_t(index)]->localPosition());
}

// Team and index must be set before this is used; a slot outside the field throws.
const BattleUnit& BattleUnitInfo::view() const { return *battleManager().side(m_Team).field.at(size_t(m_Index)); }

void BattleUnitInfo::Init() {
    m_Dic_SkillType.clear();
    SetCurrentHp();
    SetSpirit_GaugeCnt();
}

void BattleUnitInfo::SetData(const Unit& unit) {
    if (showArt(m_Icon, Art::Game, "slot_" + unit.m_character_model_name)) m_Icon->node()->setLocalPosition({});
}

void BattleUnitInfo::SetCurrentHp() {
    const Unit& unit = *view().m_Unit;
    // Health can fall below 0, but the card then shows 0.
    m_CurrentHp->setText(grouped(std::max<int64_t>(unit.m_character_Current_hp, 0)));
    m_HpBar->setFillAmount(healthShare(unit));
}

void BattleUnitInfo::SetSpirit_GaugeCnt() { m_Spirit_GaugeCnt->setText(toText(view().m_Spirit_Gauge)); }

void BattleUnitInfo::CreateSkillTypeObj(const std::string& Type, int Index) {
    const Ref<SkillTypeObj> icon = instantiate(m_BattleUI->m_PF_SkillTypeObj, m_SkillType);
    icon->m_Type = Type;
    icon->SetData();
    // Stored before sorting, which looks the icon up by type and throws when it is absent.
    m_Dic_SkillType[Type] = icon;
    SkillTypeSorting(Type, Index);
}

void BattleUnitInfo::SkillTypeSorting(const std::string& Type, int Index) {
    m_Dic_SkillType.at(Type)->moveTo(m_SkillType_Pos, Index);
}

void BattleUnitInfo::SetSkillTypeCnt(const std::string& Type, int Cnt) {
    // Both sides are converted to float because an integer division would give 0 for any count
    // under the limit; 1 of 4 must give 0.25.
    m_Dic_SkillType.at(Type)->m_Icon->setFillAmount(float(Cnt) /
                                                    float(parameterInt(StageRow::Charge, 3, RepeatedRow::Last)));
}
