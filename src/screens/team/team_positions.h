#pragma once

#include "app/prelude.h"
#include "data/fwd.h"
#include "engine/widgets/input.h"

class Origin_Select;
class TeamUI;

/// A team position of the character screen, standing for that entry of the PvE list. Its changes stay in memory, which
/// is why the layout offers none.
class Origin_DropZone : public Component, public DropHandler {
public:
    Ref<TeamUI> m_TeamUI;
    Ref<Origin_Select> m_Origin_Select;
    int m_Index = 0;

    void onDrop(const PointerEvent& finger) override;
    /// Makes the character this position's member, with a new card if it has none.
    void seat(const UnitPtr& character);
    /// Leaves a blank entry in the list.
    void vacate();

private:
    void exchangeWith(int other);
    void holdCard(const Ref<Origin_Select>& card);
};
