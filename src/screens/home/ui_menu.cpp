/*
 * Switches between the tabs of the options menu and opens and closes its popups. The enum values
 * index the lists of tabs, button images and popups, so those lists must keep the enum's order.
 * One tab is current at a time, held in m_middle, while popups open over a shared base.
 */
#include "screens/home/ui_menu.h"

#include "data/data_manager.h"
#include "engine/widgets/image.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(UI_Menu, UI_base, ActiveBtnImg, Middle_UI, Popup_UI, PopupBase, On_Click_Menu_Down);
REGISTER_COMPONENT(UI_Menu_Middle, UI_base, m_UI_Menu, Middle_ID, On_Click_OkBtn);
REGISTER_COMPONENT(UI_Menu_Popup, UI_base, m_UI_Menu, m_PopupUIType, On_Close_Btn);
REGISTER_COMPONENT(UI_Menu_ContinueCodePopup, UI_Menu_Popup, ContinueCode, PassWord);
REGISTER_COMPONENT(UI_Menu_SelfInfoPopup, UI_Menu_Popup);
REGISTER_COMPONENT(UI_Menu_Emeralds_Popup, UI_Menu_Popup, Total, Cash, Free, Info);

void UI_Menu::Open() {
    resetStaticTexts(*this, RepeatedRow::Last);
    ActiveMiddleUI(MiddleUIType::INFO);
    UI_base::Open();
}

void UI_Menu::Close() {
    // The activeSelf test keeps a menu that is already hidden from notifying its tab again.
    // m_middle is kept, so the next Open closes that tab properly before it shows INFO.
    if (activeSelf() && m_middle != MiddleUIType::NONE) Middle_UI.at(size_t(m_middle))->onMenuClosed();
    UI_base::Close();
}

// Choosing the current tab again closes and reopens it, which runs its Open afresh.
void UI_Menu::ActiveMiddleUI(MiddleUIType type) {
    if (m_middle != MiddleUIType::NONE) {
        Middle_UI.at(size_t(m_middle))->Close();
        ActiveBtnImg.at(size_t(m_middle))->setActive(false);
    }
    m_middle = type;
    Middle_UI.at(size_t(type))->Open();
    ActiveBtnImg.at(size_t(type))->setActive(true);
}

void UI_Menu::ActivePopupUI(PopupUIType type) {
    PopupBase->setActive(true);
    Popup_UI.at(size_t(type))->Open();
}

void UI_Menu::ClosePopupUI(PopupUIType type) {
    PopupBase->setActive(false);
    Popup_UI.at(size_t(type))->Close();
}

void UI_Menu_Popup::Open() {
    resetStaticTexts(*this, RepeatedRow::Last);
    UI_base::Open();
}

void UI_Menu_Emeralds_Popup::Open() {
    setText();
    UI_Menu_Popup::Open();
}

void UI_Menu_Emeralds_Popup::setText() const {
    // The leading colons are needed because the member Info, a text, hides the type of the same
    // name.
    const ::Info& info = userData().m_Info;
    Total->setText(toText(info.game_cash));
    Cash->setText(toText(info.first_cash));
    Free->setText(toText(info.second_cash));
    SetFormatText();
}

void UI_Menu_Emeralds_Popup::SetFormatText() const {
    setTexts("string_ui", {{6304, Info}}, RepeatedRow::Last, LineBreaks::SlashN);
}
