/*
 * Runs the character screen around one selection, an id with its type, which the buttons, the
 * equipment slots and the popups act on. Opening shows four canvases and fills the labels; the
 * cards come from TeamUI::Create, which the scene calls afterwards. Methods that show the
 * selection's record first look it up and change nothing when there is none. The training and
 * promotion popups are made at first use and kept, while closing the screen removes the strips'
 * cards, so the next opening has to build them again.
 */
#include "screens/team/team_ui.h"

#include "data/data_manager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "screens/equipment/alchemy_popup.h"
#include "screens/equipment/enhance_popup.h"
#include "screens/equipment/equip_change_popup.h"
#include "screens/equipment/equip_popup.h"
#include "screens/equipment/equipment_views.h"
#include "screens/equipment/jewel_fusion_popup.h"
#include "screens/equipment/jewel_popup.h"
#include "screens/equipment/skill_fusion_popup.h"
#include "screens/growth/ui_promote_popup.h"
#include "screens/growth/ui_skill.h"
#include "screens/growth/ui_train_popup.h"
#include "screens/home/game_main_ui.h"
#include "screens/spiritboard/board_change_popup.h"
#include "screens/spiritboard/spirit_select.h"
#include "screens/spiritboard/ui_spirit_board.h"
#include "screens/team/cards.h"
#include "screens/team/team_equipment.h"
#include "screens/team/team_positions.h"
#include "screens/team/team_scene.h"
#include "screens/team/team_ui_middle.h"
#include "screens/team/ui_team.h"
#include "ui/resolution.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(TeamUI, Component, m_TeamScene, inGameCam, uiCam, m_UI_Top, m_UI_Middle, m_UI_Bottom,
                   m_UI_Back_NoTouch, m_UI_Team_Canvas, PlayUnitPos, m_Origin_Select, m_Origin_Select_Bottom,
                   m_Spirit_Select, m_DragUnit, m_Equip_Popup, m_Equip_Change_Popup, m_Equip_Up_Popup,
                   m_Equip_alchemy_Popup, m_Equip_jewelry_Popup, m_Equip_jewelry_Select_Popup,
                   m_Equip_jewelry_Fusion_Popup, m_Equip_Devil_Heaven_Fusion_Popup, m_Array_Equipment, m_TeamUI_Middle,
                   Toggle, Content_Team, Content_Equipment, Origin_Content, Spirit_Content, m_UI_Team, m_Detil_obj,
                   Status, m_Team_Btn, m_SpiritBoard_Btn, m_MainUnitSelect_Btn, m_DressesRoom_Btn, m_View_Btn,
                   m_Upbringing_Btn, m_Train_Btn, m_Skill_Btn, m_Heart, m_Auto_Equip, m_Auto_Succession, m_Power, m_Atk,
                   m_Def, m_Hp, ChangeMenu, OnClick_Back, OnClick_Team, OnClick_SetMainCharacter,
                   OnClick_Status_Detil_Open, OnClick_Status_Detil_Close, m_UI_SpiritBoard, m_UI_Skill_Canvas,
                   m_UI_SpiritBoard_script, m_Spirit_Select_s, m_DragSpirit, OnClick_SpiritBoard_Open, ui_parent,
                   trainPopupTemplate, promotePopupTemplate, m_UI_Skill, OnClick_TrainPopup_Open,
                   OnClick_PromotePopup_Open, OnClick_Skill_Open);
// Fields that a layout may leave unset, so code must allow for it: SetText skips an empty label,
// and growthPopup warns when its parent or template is empty.
OPTIONAL_FIELDS(TeamUI, PlayUnitPos, m_DressesRoom_Btn, m_View_Btn, m_Heart, m_Auto_Equip, m_Auto_Succession, ui_parent,
                trainPopupTemplate, promotePopupTemplate);

namespace {

struct StatusRow {
    double total, added;

    // The casts let a row be built in braces from number types that would otherwise narrow.
    StatusRow(auto finalValue, auto addedValue) : total(double(finalValue)), added(double(addedValue)) {}
};

// The order is the contract: row 0 here, strength, fills Status[0], and row 13, guard defence,
// fills Status[13]. A stat added or moved here needs the same change in the layout's Status list.
std::vector<StatusRow> statusRows(const CharacterRecord& own) {
    const Add_Stats& add = own.m_Add_Stats;
    return {{own.m_character_final_strength, add.m_character_base_strength},
            {own.m_character_final_hardness, add.m_character_base_hardness},
            {own.m_character_final_vitality, add.m_character_base_vitality},
            {own.m_character_final_agility, add.m_character_base_agility},
            {own.m_character_final_attack, add.m_character_base_attack},
            {own.m_character_final_defense, add.m_character_base_defense},
            {own.m_character_final_hp, add.m_character_base_hp},
            {own.m_character_final_critical_probablility, add.m_character_critical_probablility},
            {own.m_character_final_critical_attack, add.m_character_critical_attack},
            {own.m_character_final_critical_probablility_resistance, add.m_character_critical_probablility_resistance},
            {own.m_character_final_critical_attack_defense, add.m_character_critical_attack_defense},
            {own.m_character_final_guard_probablility, add.m_character_guard_probablility},
            {own.m_character_final_guard_piercing, add.m_character_guard_piercing},
            {own.m_character_final_guard_defence, add.m_character_guard_defence}};
}

}  // namespace

void TeamUI::onCreate() {
    // The screen's own cameras are switched off here, which is why its canvases must be put on the
    // UI camera.
    uiCam->setActive(false);
    inGameCam->setActive(false);
    for (const auto& canvas :
         {m_UI_Top, m_UI_Middle, m_UI_Bottom, m_UI_SpiritBoard, m_UI_Back_NoTouch, m_UI_Team_Canvas, m_UI_Skill_Canvas})
        useUiCamera(canvas);
}

// The team, spirit board and skill canvases are left out, so opening the screen does not bring
// them up.
void TeamUI::showCanvases(bool shown) {
    for (const auto& canvas : {m_UI_Top, m_UI_Middle, m_UI_Bottom, m_UI_Back_NoTouch}) canvas->setActive(shown);
}

void TeamUI::TeamUI_Open() {
    showCanvases(true);
    SetText();
    homeUI().TutoOpen("equip");
}

void TeamUI::TeamUI_Close() {
    showCanvases(false);
    m_UI_Skill_Canvas->setActive(false);
    Status_Detil_Close();
    m_UI_Team->Close();
    if (m_UI_SpiritBoard->node()->activeSelf()) {
        m_UI_SpiritBoard_script->m_BoardChangePopup->Close();
        m_UI_SpiritBoard_script->Close();
    }
    // Null until the popup's first opening, hence the first half of the test.
    if (m_UI_Train_Popup && m_UI_Train_Popup->activeSelf()) m_UI_Train_Popup->Close_PopUp();
    if (m_UI_Promote_Popup && m_UI_Promote_Popup->activeSelf()) m_UI_Promote_Popup->close_Popup();
    if (m_UI_Skill->activeSelf()) m_UI_Skill->Close();
    m_Equip_Popup->Close();
    discardCards(m_Dic_Origin_Obj);
    discardCards(m_Dic_Spirit_Obj);
    // A card without an icon row is on the strip but not in the map; it must not outlive the screen either.
    for (const Ref<Node>& card : Origin_Content->children()) {
        card->setActive(false);
        card->destroy();
    }
}

template <class Popup>
Ref<Popup> TeamUI::growthPopup(Ref<Popup>& kept, const Ref<Node>& model, std::string_view modelName) {
    // A filled `kept` ends the call before the parent or template is looked at. It is filled in
    // the last step, so each failure leaves it empty and the next tap tries again.
    if (kept) return kept;
    if (!ui_parent) {
        Debug::LogWarning("TeamUI.this.ui_parent: is null");
        return {};
    }
    if (!model) {
        Debug::LogWarning("TeamUI.this.", modelName, ": is null");
        return {};
    }
    const Ref<Node> copy = instantiate(model, ui_parent);
    const Ref<Popup> made = copy->tryGet<Popup>();
    if (!made) {
        Debug::LogWarning("TeamUI: ", modelName, "에서 팝업 생성 실패");
        // Without this the copy would stay under ui_parent, and each further tap would add
        // another.
        copy->destroy();
        return {};
    }
    made->teamUI = this;
    return kept = made;
}

// The two popups share a canvas of the scene, which is put on the UI camera at each opening.
void TeamUI::OnClick_PromotePopup_Open() {
    const Ref<UI_Promote_Popup> popup = growthPopup(m_UI_Promote_Popup, promotePopupTemplate, "promotePopupTemplate");
    if (!popup) return;
    // The canvas is looked up from the popup's node, so this has to follow its making.
    useUiCamera(popup->node()->getInParent<Canvas>());
    popup->open_Popup();
}

void TeamUI::OnClick_TrainPopup_Open() {
    const Ref<UI_Train_PopUp> popup = growthPopup(m_UI_Train_Popup, trainPopupTemplate, "trainPopupTemplate");
    if (!popup) return;
    useUiCamera(popup->node()->getInParent<Canvas>());
    popup->Open_PopUp();
}

void TeamUI::Skill_Open() {
    m_UI_Skill_Canvas->setActive(true);  // Closing the screen hid it, and opening leaves it so.
    m_UI_Skill->Create();
    m_UI_Skill->Open();
}

void TeamUI::SetText() {
    // An id may be a number or a text such as "700_a". Adding a label takes one more pair; the
    // loop skips it when the layout leaves it unset.
    const std::initializer_list<LabelText> labels{{701, m_View_Btn},
                                                  {702, m_DressesRoom_Btn},
                                                  {703, m_Upbringing_Btn},
                                                  {704, m_Train_Btn},
                                                  {705, m_Skill_Btn},
                                                  {706, m_SpiritBoard_Btn},
                                                  {707, m_Team_Btn},
                                                  {708, m_Auto_Equip},
                                                  {710, m_Power},
                                                  {711, m_Atk},
                                                  {712, m_Def},
                                                  {713, m_Hp},
                                                  {714, m_Heart},
                                                  {718, m_Auto_Succession},
                                                  {"700_a", m_MainUnitSelect_Btn}};
    for (const auto& [id, label] : labels)
        if (label) setText(label, masterText("string_ui", id, RepeatedRow::First));
    resetStaticTexts(*this, RepeatedRow::Last);
}

void TeamUI::ChangeMenu() {
    // One toggle decides for both panels: the first being off means the team panel, so exactly one
    // of them is switched on by the call.
    const bool showsEquipment = Toggle.at(0)->isOn();
    Content_Team->setActive(!showsEquipment);
    Content_Equipment->setActive(showsEquipment);
}

void TeamUI::OnClick_Back() { m_TeamScene->PlayBack(); }

void TeamUI::OnClick_SpiritBoard_Open() {
    m_UI_SpiritBoard_script->SetText();
    m_UI_SpiritBoard_script->Open();
}

void TeamUI::Team() {
    m_UI_Team->Create(0);
    m_UI_Team->Open();
}

void TeamUI::SetMainCharacter() {
    const auto shown = selectedWearer(*this);
    if (!shown) return;
    const GameMain_InGame& home = *homeScene().m_GameMain_InGame;
    const Illustration drawn =
        showIllustration(*shown, home.m_Spine_MainCharacter, home.m_MainCharacter, StillPlacement::home(*shown));
    // An animated figure leaves the home backdrop alone, as does a selection without a picture.
    // Team_InGame::drawCharacter differs: there both kinds of figure bring their backdrop.
    if (drawn == Illustration::Still) showBackground(*shown, home.m_MainBackGround);
}

void TeamUI::Status_Detil_Open() {
    const auto shown = selectedWearer(*this);
    // Tested before the panel is shown, so it does not open with the numbers of an earlier
    // selection.
    if (!shown) return;
    m_Detil_obj->setActive(true);
    const std::vector<StatusRow> rows = statusRows(*shown);
    for (size_t row = 0; row < rows.size(); ++row) {
        // `at` throws if the layout has fewer than fourteen rows; surplus rows keep what they
        // showed.
        Status.at(row)->SetText();
        Status.at(row)->SetData(rows[row].total, rows[row].added);
    }
}

// Without a wearer the slots keep the items shown before; showWorn returns before it touches them.
void TeamUI::Init_Equipment_Array() {
    const auto wearer = selectedWearer(*this);
    for (int index = 0; index < std::ssize(m_Array_Equipment); ++index) showWorn(wearer.get(), index);
}

// Looks the id up among characters whatever m_Current_UnitType says, so a caller must know that
// the selection is a character. An id that is not found changes nothing.
void TeamUI::Init_Oringin_Equipment_Select(int index) {
    showWorn(dataManager().FindUnitID(m_Current_UnitID).get(), index);
}

void TeamUI::Init_Spirit_Equipment_Select(int index) {
    showWorn(dataManager().FindSpiritID(m_Current_UnitID).get(), index);
}

void TeamUI::showWorn(const CharacterRecord* wearer, int index) {
    // EquipmentSlots holds pointers to members of the record and must run in the order of
    // m_Array_Equipment: index 3 reads the fourth listed member and puts it in the fourth slot.
    // What the member holds is passed on unchecked, so SetItem also has to cope with a slot in
    // which nothing is worn.
    if (wearer) m_Array_Equipment.at(index)->SetItem(wearer->*EquipmentSlots.at(index));
}
