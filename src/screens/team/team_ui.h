#pragma once

#include <map>

#include "app/prelude.h"
#include "data/fwd.h"

namespace engine {
class Toggle;
}
class DragSpirit;
class DragUnit;
class Equip_alchemy_Popup;
class Equip_Change_Popup;
class Equip_Devil_Heaven_Fusion_popup;
class Equip_jewelry_Fusion_Popup;
class Equip_jewelry_Popup;
class Equip_jewelry_Select_Popup;
class Equip_Popup;
class Equip_Up_Popup;
class Origin_DropZone;
class Origin_Select;
class Spirit_Select;
class Status_Detil;
class Team_Equipment;
class TeamScene;
class TeamUI_Middle;
class UI_Promote_Popup;
class UI_Skill;
class UI_Train_PopUp;
class UI_SpiritBoard;
class UI_Team;

/// The character screen. Every popup that opens over it acts on its current selection.
class TeamUI : public Component {
public:
    Ref<TeamScene> m_TeamScene;
    Ref<Camera> inGameCam, uiCam;
    Ref<Canvas> m_UI_Top, m_UI_Middle, m_UI_Bottom, m_UI_Back_NoTouch, m_UI_Team_Canvas;
    int m_Current_UnitID = 0;
    UnitType m_Current_UnitType = UnitType::ORIGIN;

    std::vector<Ref<Origin_DropZone>> PlayUnitPos;
    std::vector<Ref<Origin_Select>> m_List_Origin_Select;
    // Templates.
    Ref<Origin_Select> m_Origin_Select, m_Origin_Select_Bottom;
    Ref<Spirit_Select> m_Spirit_Select;
    Ref<DragUnit> m_DragUnit;
    /// The cards of the two strips, by rarity base key.
    std::map<int, Ref<Origin_Select>> m_Dic_Origin_Obj;
    std::map<int, Ref<Spirit_Select>> m_Dic_Spirit_Obj;

    /// Where the training and promotion popups are made from their templates, at their first opening.
    Ref<Node> ui_parent, trainPopupTemplate, promotePopupTemplate;
    /// Empty until their first opening; then kept for the scene's life.
    Ref<UI_Train_PopUp> m_UI_Train_Popup;
    Ref<UI_Promote_Popup> m_UI_Promote_Popup;
    Ref<UI_Skill> m_UI_Skill;
    Ref<Equip_Popup> m_Equip_Popup;
    Ref<Equip_Change_Popup> m_Equip_Change_Popup;
    Ref<Equip_Up_Popup> m_Equip_Up_Popup;
    Ref<Equip_alchemy_Popup> m_Equip_alchemy_Popup;
    Ref<Equip_jewelry_Popup> m_Equip_jewelry_Popup;
    Ref<Equip_jewelry_Select_Popup> m_Equip_jewelry_Select_Popup;
    Ref<Equip_jewelry_Fusion_Popup> m_Equip_jewelry_Fusion_Popup;
    Ref<Equip_Devil_Heaven_Fusion_popup> m_Equip_Devil_Heaven_Fusion_Popup;
    std::vector<Ref<Team_Equipment>> m_Array_Equipment;
    Ref<TeamUI_Middle> m_TeamUI_Middle;

    std::vector<Ref<engine::Toggle>> Toggle;
    Ref<Node> Content_Team, Content_Equipment, Origin_Content, Spirit_Content;
    Ref<UI_Team> m_UI_Team;
    Ref<Node> m_Detil_obj;
    /// The fourteen rows of the status detail.
    std::vector<Ref<Status_Detil>> Status;
    Ref<Text> m_Team_Btn, m_SpiritBoard_Btn, m_MainUnitSelect_Btn, m_DressesRoom_Btn, m_View_Btn, m_Upbringing_Btn,
        m_Train_Btn, m_Skill_Btn, m_Heart, m_Auto_Equip, m_Auto_Succession, m_Power, m_Atk, m_Def, m_Hp;

    Ref<Canvas> m_UI_SpiritBoard, m_UI_Skill_Canvas;
    Ref<UI_SpiritBoard> m_UI_SpiritBoard_script;
    /// The templates of a card on the board and of a dragged card.
    Ref<Spirit_Select> m_Spirit_Select_s;
    Ref<DragSpirit> m_DragSpirit;

    void TeamUI_Open();
    void TeamUI_Close();
    void Skill_Open();
    void SetText();
    void ChangeMenu();
    void Team();
    /// Shows the selection on the home screen until the next start.
    void SetMainCharacter();
    void Status_Detil_Open();
    void Status_Detil_Close() { m_Detil_obj->setActive(false); }
    void Init_Equipment_Array();
    void Init_Oringin_Equipment_Select(int index);
    void Init_Spirit_Equipment_Select(int index);

    void OnClick_Back();
    void OnClick_SpiritBoard_Open();
    void OnClick_PromotePopup_Open();
    void OnClick_TrainPopup_Open();
    void OnClick_Skill_Open() { Skill_Open(); }
    void OnClick_Team() { Team(); }
    void OnClick_SetMainCharacter() { SetMainCharacter(); }
    void OnClick_Status_Detil_Open() { Status_Detil_Open(); }
    void OnClick_Status_Detil_Close() { Status_Detil_Close(); }

    // The strips and the selection (team_lists.cpp).
    void Create();
    void Spirit_Icon_Create();
    void CurrentID_Change(int id, UnitType type);
    /// All that a tap on a card does. Nothing happens for one that is not owned.
    void select(const UnitPtr& character);
    void select(const SpiritCardPtr& spirit);
    /// Shows or hides the mark of the selection's card, if it has one.
    void markSelection(bool shown);

    /// Puts the first members of the PvE line-up on the team positions.
    void InitPlayUnit();

private:
    void onCreate() override;
    void showCanvases(bool shown);
    void showWorn(const CharacterRecord* wearer, int index);
    void chooseStartingSelection();
    void buildCharacterStrip();
    /// Sets a strip's size to nothing.
    void emptyStrip(const Ref<Node>& strip);
    void moveSelection(int id, UnitType type);
    /// Made from the template under `ui_parent` at the first call; empty, with a warning, when it cannot be.
    template <class Popup>
    Ref<Popup> growthPopup(Ref<Popup>& kept, const Ref<Node>& model, std::string_view modelName);
};
