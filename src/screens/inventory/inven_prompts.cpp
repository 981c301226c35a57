/*
 * Runs two inventory prompts: one offers to enlarge the bag by a step, the other names the
 * currency that is short. The first takes its figures from the player's info and the parameter
 * table, and hands the purchase to a callback given by the caller. In both, message templates are
 * loaded before values are put into them.
 */
#include "screens/inventory/inven_prompts.h"

#include "app/sounds.h"
#include "data/data_manager.h"
#include "screens/inventory/inven_ui.h"
#include "ui/texts.h"

REGISTER_COMPONENT(InvenAdd_popup, UI_base, m_InvenUI, m_Current_Count, m_Next_Count, m_Content_Text, m_Content1_Text,
                   m_Count_Text, m_Price_Text, m_offer, m_atLimit, OnClick_Buy);
REGISTER_COMPONENT(InvenFail_popup, UI_base, Name, OK, Cancel, On_Btn_Ok, On_Btn_Cancle);

namespace {

constexpr int BagParameter = 30, CapacityParameter = 31, PriceParameter = 32;

// The label's current text is the template, and filling it uses up the placeholder. SetText must
// therefore run again before each Create, or the old figures would stay.
void fill(const Ref<Text>& label, const FormatArgument& value) { label->setText(formatText(label->text(), value)); }

}  // namespace

std::string currencyName(bool gold) { return msgText(gold ? 111 : 110, RepeatedRow::First); }

void InvenAdd_popup::SetText() {
    setTexts("string_msg", {{430, m_Content_Text}, {431, m_Content1_Text}, {432, m_Count_Text}}, RepeatedRow::First);
}

void InvenAdd_popup::Create(Action buy) {
    const Info& info = userData().m_Info;
    m_Current_Count->setText(toText(info.bag_length));
    MAX = parameterInt(BagParameter, 2, RepeatedRow::First);
    const bool stepLeft = MAX > info.bag_upgrade_count;
    // At the limit the callback is emptied, so Buy merely closes. With MAX 10, a count of 9 still
    // offers step 10, and a count of 10 offers nothing.
    m_CallBackEvent = stepLeft ? std::move(buy) : Action();
    for (const Ref<Node>& part : m_offer) part->setActive(stepLeft);
    m_atLimit->setActive(!stepLeft);
    if (!stepLeft) return;
    const int step = info.bag_upgrade_count + 1;
    m_Next_Count->setText(toText(parameterInt(CapacityParameter, step, RepeatedRow::First)));
    // The price label is set before m_Content_Text, which takes its figure from it.
    m_Price_Text->setText(toText(parameterInt(PriceParameter, step, RepeatedRow::First)));
    fill(m_Content_Text, m_Price_Text->text());
    fill(m_Content1_Text, MAX - info.bag_upgrade_count);
    fill(m_Count_Text, info.game_cash);
}

void InvenAdd_popup::OnClick_Buy() {
    playMenuClick();
    Buy();
}

void InvenAdd_popup::Buy() {
    if (m_CallBackEvent) m_CallBackEvent();
    Close();
}

void InvenAdd_popup::Close() {
    m_InvenUI->m_Popup_Canvas->setActive(false);
    UI_base::Close();
}

void InvenFail_popup::Popup_open(ResourceType type) {
    SetResource(type);
    SetFormat(200);
    SetText();
    // Joins the template and the currency name, so it has to follow SetFormat and SetResource.
    SetMsgText();
    Open();
}

void InvenFail_popup::SetResource(ResourceType type) {
    if (type == ResourceType::MONEY || type == ResourceType::CASH)
        NeedResource = currencyName(type == ResourceType::MONEY);
}

void InvenFail_popup::SetFormat(int textId) { Format = withLineBreaks(msgText(textId, RepeatedRow::First)); }

void InvenFail_popup::SetText() { setTexts("string_msg", {{100, OK}, {103, Cancel}}, RepeatedRow::First); }

void InvenFail_popup::SetMsgText() { setText(Name, formatText(Format, NeedResource)); }
