#include "screens/growth/ui_spirit_skill.h"

#include "battle/skill.h"
#include "data/data_manager.h"
#include "engine/core/strings.h"
#include "screens/gacha/gacha_spirit_ui.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(UI_Spirit_Skill, UI_base, m_SpiritUI, m_Text_Skill_Name, OnClick_Close);

void UI_Spirit_Skill::Create() {
    const SpiritCardPtr card = dataManager().GetSpiritInfo(m_SpiritUI->SpitieID);
    dataManager().SpiritCard_SetSkillData(card);
    std::vector<std::string> names;
    for (const auto& skills : {card->m_List_Active_Skill, card->m_List_Passive_Skill}) {
        for (const SkillPtr& skill : skills) names.push_back(skill->m_Name);
    }
    setText(m_Text_Skill_Name, join(names, "\n"));
    resetStaticTexts(*this);
}
