#pragma once

#include <map>

#include "data/fwd.h"
#include "ui/ui_base.h"

class ApiRequest;
class DragUnit;
class LineUp;
class Origin_Select;
class TeamUI;
class Unit_Panel;

/// The team formation panel. A change shows at once and is then sent; each accepted answer replaces the line-up.
class UI_Team : public UI_base {
public:
    Ref<TeamUI> m_TeamUI;
    Ref<Node> m_UI_Team, m_Unit_Content, m_Drag_transform, m_Sorting, m_MountPopup;
    Ref<Origin_Select> m_Origin_Select;
    std::vector<Ref<Unit_Panel>> m_Array_Unit_Panel;
    std::vector<Ref<Node>> m_Team_Panel, m_TeamType_On, m_Sorting_On;
    Ref<Text> m_Title, m_Team, m_AutoTeam, m_Sorting_Text, m_UnMount_Text, m_Mount_Text, m_Dec_Text, m_Pve_Text,
        m_Pvp_Text, m_Text_Content, m_Text_BtnOk, m_Text_BtnCancel;
    /// 0 sorts the highest first, 1 the lowest.
    int OrderBy_Type = 0;

    /// By character id.
    std::map<int, Ref<Origin_Select>> m_Dic_Origin_Select;
    int m_Max_Unit_Count = 12;
    /// 0 for PvE, 1 for PvP.
    int m_Current_TeamType_Index = 0;
    /// The page.
    int m_Current_Team_Index = 0;
    /// The next free slot of each line-up.
    int m_Current_MountIndex = 0, m_Current_Battle_MountIndex = 0;
    /// The selected slot (-1 for none) and the selected card's character (0 for none).
    int m_Current_Select_Panel = -1, m_Current_Select_Origin = 0;
    int m_Sorting_Index = 0;
    /// The placement that waits for the popup's OK, and its kind as the popup opened: 0 to 5 by tap, 6 to 11 by drag.
    UnitPtr m_MountUnit;
    Ref<Unit_Panel> m_UnitPanel;
    int m_MountPopupType = 0;
    /// The slot and the character of the last placement.
    int m_Temp_Index = 0, m_Temp_UnitID = 0;

    // Pages and cards (ui_team.cpp).
    void Create(int Index);
    void Open() override;
    void Close() override;
    void SetText();
    void TeamType_Change(int Index);
    void Init_Team_Page();
    void Prev() { turnTo(0); }
    void Next() { turnTo(1); }
    void OnClick_Prev();
    void OnClick_Next();
    void Sorting_Open();
    void Sorting(int Index);
    void Sorting_Close() { m_Sorting->setActive(false); }
    void OnClick_Sorting();
    void OnClick_Auto_Setting() { Auto_Setting(); }
    void Auto_Setting();

    // Selection, locks and slot operations (ui_team_slots.cpp).
    void InitSelect();
    void toggleSlot(int slot);
    void toggleCard(int characterId);
    bool Chk_UnitCnt() const;
    void Set_MountIndex();
    void UnitPanel_Lock_Open();
    void UnitPanel_Lock_Close();
    /// The free slot is locked for a member and open for anyone else.
    void lockSlotsFor(const Unit& character);
    Ref<DragUnit> beginDrag(const UnitPtr& character);
    void endDrag();
    void Unit_Mount();
    void dropOn(Unit_Panel& target, const UnitPtr& character);
    void MountPopUp_Open(const UnitPtr& character, const Ref<Unit_Panel>& target);
    /// Sets the popup's type from the kind of placement and the gesture, then opens it.
    void askToPlace(bool dragged, const UnitPtr& character, const Ref<Unit_Panel>& target);
    void MountPopUp_Close() { m_MountPopup->setActive(false); }
    void OnClick_Mount();
    void OnClick_MountPopUp_Close();
    void OnClick_UnMount();
    void UnMount();
    /// Takes the slot's member out, closes the gap and tells the server.
    void removeMember(int slot);
    void Auto_Remove_Sort(int Index);

    // Requests (ui_team_requests.cpp). `next` runs after an accepted answer has been applied.
    void SetTeam(int character_id, int Index, int TeamType, Action next = {});
    void TeamSwappve(int Index, int Index2, int TeamType, Action next = {});
    void UnLockTeam(int Index, int TeamType);

private:
    LineUp lineUp() const;
    int freeSlot() const { return m_Current_TeamType_Index == 0 ? m_Current_MountIndex : m_Current_Battle_MountIndex; }
    void turnTo(int page);
    void buildCards(const UnitList& characters);
    void markMembers();
    void showMembers();
    void resetLocks();
    void selectSlot(int slot);
    void selectCard(int characterId);
    void place(const UnitPtr& character, int slot, int teamType, bool swaps);
    void sendChange(ApiRequest request, int teamType, Action next, bool removal);
    void sendLineUp(const std::vector<int>& ids, int fromSlot, int teamType);

    Ref<DragUnit> m_ghost;
    /// What the server last reported, by team type: character ids by slot. A failed request leaves the player's own
    /// lists ahead of it.
    std::map<int, std::map<int, int>> m_confirmed;
};
