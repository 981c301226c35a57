#pragma once

#include <optional>

#include "data/character_record.h"
#include "engine/core/ref.h"

class UI_SpiritBoard;

/// A spirit. It is never fielded itself: it sits on a board, and lends its stats and skills to the board's wearer.
struct SpiritCard : CharacterRecord, std::enable_shared_from_this<SpiritCard> {
    // The builders fill a card directly, so there is nothing to prepare.
    void Create() {}
    void Init() {}
    /// An unmounted card for the battle copy of a board. It shares the skill records and the trigger map.
    virtual SpiritCardPtr Clone() const;

    bool m_IsMount = false;
    int m_MountUnit_ID = 0;  // the wearer of the board; 0 when nobody wears it
    int m_SortOrder = 0;     // the slot on the board, from 1
    Link<SpiritBoard> m_SpiritBoard;
    std::vector<SkillPtr> m_List_SpiritSkill_PlayBase;
};

struct Spirit_Slot_Base {
    static constexpr std::string_view CardSlot = "sprit_ego_slot";
    static constexpr std::string_view SkillSlot = "sprit_skill_slot";

    int m_Index = 0;  // from 1
    int m_character_ID = 0;
    int m_Pos_Index = 0;
    engine::Ref<UI_SpiritBoard> m_UI_SpiritBoard;
    bool m_IsLock = false;  // true when the slot is OPEN
    std::string m_Type;
    std::vector<int> m_List_ConditionSlot;  // the slots that must be open first
};
using SpiritSlotPtr = std::shared_ptr<Spirit_Slot_Base>;

struct SpiritBoard : Item_base {
    /// The board of the battle copy `owner`: clones of the cards, whose skills `owner` casts from now on.
    static SpiritBoardPtr copyFor(const SpiritBoard& source, const UnitPtr& owner);

    // These two hide the fields of Item_base; board code uses only these.
    std::string m_Rank;
    int m_Level = 0;

    engine::OrderedMap<int, SpiritCardPtr> m_Dic_SpiritCard;  // by slot number
    int m_SlotCnt = 0;
    int m_Board_Index = 0;
    int m_MountUnit_ID = 0;
    int m_Spirit_Gauge = 0;
    int m_Basic_Spirit_Gauge = 0;
    std::string m_Type = "1";  // the spirit_base_id in decimal
    std::string m_Server_id;
    int64_t m_Exp = 0;
    std::vector<SpiritSlotPtr> m_Array_Spirit_Slot_Base;  // slot n is entry n - 1
};
