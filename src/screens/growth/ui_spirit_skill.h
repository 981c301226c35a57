#pragma once

#include "ui/ui_base.h"

class GachaSpiritUI;

/// The skills of the spirit that the gacha features, whether or not the player owns it.
class UI_Spirit_Skill : public UI_base {
public:
    Ref<GachaSpiritUI> m_SpiritUI;
    Ref<Text> m_Text_Skill_Name;

    void Create();
};
