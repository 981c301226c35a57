#pragma once

#include "app/prelude.h"
#include "data/fwd.h"

class TeamUI;

/// One of the ten equipment slots.
class Team_Equipment : public Component {
public:
    Ref<TeamUI> m_TeamUI;
    std::string m_Name_;
    Ref<Image> m_Icon, m_Line;
    EquipmentPtr m_Equipment;
    /// 100 + the slot.
    int m_Equipment_Type = 0;

    void SetItem(const EquipmentPtr& equipment);
    /// Opens what the selection wears in this slot as it is now, or the change popup for an empty slot.
    void OnClick_Equipment();
};
