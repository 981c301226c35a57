#pragma once

#include "data/data_manager.h"

/// The list, member flag and slot field of one team type. Members are found by slot field, never by list position.
class LineUp {
public:
    static constexpr int PvE = 0, PvP = 1;

    static bool exists(int teamType) { return teamType == PvE || teamType == PvP; }
    explicit LineUp(int teamType) : m_isPvp(teamType == PvP) {}

    UnitList& members() const { return m_isPvp ? userData().m_List_Battle_PlayUnit : userData().m_List_PlayerUnit; }
    int size() const { return int(members().size()); }
    bool has(const Unit& character) const { return character.*flag(); }
    int slotOf(const Unit& character) const { return character.*slotField(); }

    /// Changes the character's own fields only; -1 makes it a non-member.
    void setSlot(Unit& character, int slot) const {
        character.*flag() = slot >= 0;
        character.*slotField() = slot;
    }
    void add(const UnitPtr& character, int slot) const {
        setSlot(*character, slot);
        members().push_back(character);
        sort();
    }
    void remove(const UnitPtr& member) const {
        setSlot(*member, -1);
        std::erase(members(), member);
    }
    void sort() const { std::ranges::stable_sort(members(), {}, slotField()); }

    /// Character ids by slot.
    std::map<int, int> ids() const {
        std::map<int, int> bySlot;
        for (const UnitPtr& member : members()) bySlot[slotOf(*member)] = member->m_character_ID;
        return bySlot;
    }

private:
    bool Unit::* flag() const { return m_isPvp ? &Unit::m_Is_BattleMount : &Unit::m_IsMount; }
    int Unit::* slotField() const {
        return m_isPvp ? &Unit::m_Organization_SortOrder_Battle : &Unit::m_Organization_SortOrder;
    }

    bool m_isPvp;
};
