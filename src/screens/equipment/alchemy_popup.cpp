/*
 * Lets the player choose a normal or a rare roll, lock attributes, pay, and compare the piece
 * before and after. SetItem has to supply the piece before Summit, which sends its server_id.
 * Select, Noraml_Btn and Rare_Btn change the type and the locks and go through SetProperty, which
 * stores the price that Summit then checks. The answer comes to alchemyRes, which updates the
 * holdings and the held piece, fills both columns and returns to the equipment popup.
 */
#include "screens/equipment/alchemy_popup.h"

#include "app/sounds.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "engine/core/strings.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "net/api_request.h"
#include "screens/equipment/answers.h"
#include "screens/equipment/equip_popup.h"
#include "screens/equipment/equipment_views.h"
#include "screens/team/team_ui.h"
#include "ui/buy_resource_popup.h"
#include "ui/item_icons.h"
#include "ui/texts.h"

REGISTER_COMPONENT(Equip_alchemy_Popup, UI_base, m_TeamUI, m_Title_Text, m_strength_Text, m_hardness_Text,
                   m_vitality_Text, m_agility_Text, m_Noraml_Text, m_Rare_Text, m_Dec_Text, m_Upgrade_Text,
                   m_Property_Text, m_Equip_Name, m_Property, m_Price_0, m_Line, m_Item, m_Current_strength,
                   m_Current_hardness, m_Current_vitality, m_Current_agility, m_Change_strength, m_Change_hardness,
                   m_Change_vitality, m_Change_agility, m_Array_Lock, m_Gold_Icon, m_Cash_Icon, m_Array_Btn, Select,
                   Noraml_Btn, Rare_Btn, OnClick_Summit);

namespace {

/// Value 1 is the gold price, 2 the emerald price, 4 and 5 what one and two locks add to that.
constexpr int AlchemyPrices = 57;
constexpr int TooManyLocksNotice = 706;
// Indexed by attribute, so the order has to match m_Array_Lock and the two label columns; a swap
// would lock another attribute than the one that is marked.
constexpr std::array AttributeKeys{"character_base_strength", "character_base_hardness", "character_base_vitality",
                                   "character_base_agility"};

JsonArray slotList(const AttributeLocks& locks) {
    JsonArray names;
    for (const int attribute : locks.list()) names.emplace_back(AttributeKeys.at(attribute));
    if (names.empty()) names.emplace_back(nullptr);  // The server expects [null] for no locks.
    return names;
}

// The labels must come in the order of beforeColumn and afterColumn, since only their position
// ties them to a stat.
void showAttributes(const std::array<Ref<Text>, 4>& labels, const Equipment& piece, std::string_view pattern = {}) {
    const Add_Stats& stats = *piece.m_Equipment_Stats;
    labels[0]->setText(formatNumber(stats.m_character_base_strength, pattern));
    labels[1]->setText(formatNumber(stats.m_character_base_hardness, pattern));
    labels[2]->setText(formatNumber(stats.m_character_base_vitality, pattern));
    labels[3]->setText(formatNumber(stats.m_character_base_agility, pattern));
}

}  // namespace

std::vector<int> AttributeLocks::list() const {
    std::vector<int> attributes;
    for (const auto& place : m_places) {
        if (place) attributes.push_back(*place);
    }
    return attributes;
}

// Locking 0 and 1, freeing 0 and then locking 3 leaves the places 3, 1, and list() returns them in
// that order. The attribute must not be locked already, which Select checks first, or it would
// fill two places.
void AttributeLocks::add(int attribute) {
    if (m_freed.empty()) return m_places.push_back(attribute);
    m_places.at(m_freed.back()) = attribute;
    m_freed.pop_back();
}

// The place is emptied and not erased, so the other locks keep their positions and the index kept
// in m_freed stays valid. An attribute that isn't locked changes nothing, which keeps size() right
// as places minus freed ones.
void AttributeLocks::remove(int attribute) {
    const auto place = std::ranges::find(m_places, attribute);
    if (place == m_places.end()) return;
    place->reset();
    m_freed.push_back(place - m_places.begin());
}

void Equip_alchemy_Popup::SetText() {
    setTexts("string_ui",
             {{950, m_Title_Text},
              {804, m_strength_Text},
              {808, m_hardness_Text},
              {812, m_vitality_Text},
              {816, m_agility_Text},
              {951, m_Noraml_Text},
              {952, m_Rare_Text},
              {872, m_Upgrade_Text}},
             RepeatedRow::First);
    setTexts("string_ui", {{953, m_Dec_Text}}, RepeatedRow::First, LineBreaks::SlashN);
    setText(m_Property_Text, replaceAll(masterText("string_ui", 994, RepeatedRow::First), "{0}", ""));
    setText(m_Property, grouped(heldCurrency(GoldConst)));
}

void Equip_alchemy_Popup::Create() {
    // No roll has been made yet, so the after column starts blank; Noraml_Btn then resets the
    // type, the locks and the price.
    for (const auto& label : afterColumn()) label->setText("");
    Noraml_Btn();
}

void Equip_alchemy_Popup::SetItem(const EquipmentPtr& equipment) {
    m_Equipment = equipment;
    showName(m_Equip_Name, *equipment, RepeatedRow::Last);
    showIconAndFrame(m_Item, m_Line, *equipment);
    showAttributes(beforeColumn(), *equipment, "#,##0");
}

Equip_alchemy_Popup::Column Equip_alchemy_Popup::beforeColumn() const {
    return {m_Current_strength, m_Current_hardness, m_Current_vitality, m_Current_agility};
}

Equip_alchemy_Popup::Column Equip_alchemy_Popup::afterColumn() const {
    return {m_Change_strength, m_Change_hardness, m_Change_vitality, m_Change_agility};
}

void Equip_alchemy_Popup::SetProperty() {
    const bool normal = m_alchemy_Type == 0;
    for (const auto& mark : m_Gold_Icon) mark->setActive(normal);
    for (const auto& mark : m_Cash_Icon) mark->setActive(!normal);
    // Without the price row the stored prices and the label stay as they were; only the marks have
    // changed.
    if (!parameterRow(AlchemyPrices, RepeatedRow::Last)) return;
    if (normal) {
        goldPrice = parameterInt(AlchemyPrices, 1, RepeatedRow::Last);
        return m_Price_0->setText(grouped(goldPrice));
    }
    const int locks = m_Dic_Select.size();
    const float basePrice = parameterValue(AlchemyPrices, 2, RepeatedRow::Last);
    // One lock reads value 4 and two read value 5, hence 3 + locks. With a base of 100 and 50 in
    // value 4, one lock costs 150. The sum is turned into an int only at the end, and Summit
    // charges by this stored figure, not by the label.
    EmeraldPrice =
        toInt(locks == 0 ? basePrice : basePrice + parameterValue(AlchemyPrices, 3 + locks, RepeatedRow::Last));
    m_Price_0->setText(locks == 0 ? grouped(basePrice) : grouped(EmeraldPrice));
}

void Equip_alchemy_Popup::Select(int index) {
    const Ref<Node> mark = m_Array_Lock.at(index);
    // Freeing is tried before the limit, so a lock can still be taken off when MAX_COUNT are set.
    // It leaves the type at rare, even when no lock remains.
    if (m_Dic_Select.contains(index)) {
        Debug::LogWarning(index);
        m_Dic_Select.remove(index);
    } else if (m_Dic_Select.size() == MAX_COUNT) {
        // Returns before the mark and the price are touched, as the refused lock changes neither.
        return Buy_Resource_Popup::Open_Buy_Resource_Normal_Popup(TooManyLocksNotice);
    } else {
        // A lock belongs to a rare roll only, so setting one switches the type, and with it the
        // currency.
        m_alchemy_Type = 1;
        m_Dic_Select.add(index);
    }
    mark->setActive(m_Dic_Select.contains(index));
    SetProperty();
}

void Equip_alchemy_Popup::Noraml_Btn() {
    m_alchemy_Type = 0;
    for (const auto& mark : m_Array_Lock) mark->setActive(false);
    // Keeps the rule that a normal roll has no locks, so Summit sends [null] as its slot.
    m_Dic_Select = {};
    SetProperty();
}

void Equip_alchemy_Popup::Rare_Btn() {
    m_alchemy_Type = 1;
    SetProperty();
}

int Equip_alchemy_Popup::currency() const { return m_alchemy_Type == 0 ? GoldConst : EmeraldConst; }

// Reads the holding anew on each update, so the amount follows a change of type or a payment
// without a call from either.
void Equip_alchemy_Popup::onUpdate() { m_Property->setText(grouped(heldCurrency(currency()))); }

void Equip_alchemy_Popup::OnClick_Summit() {
    playMenuClick();
    Summit();
}

void Equip_alchemy_Popup::Summit() {
    const int price = m_alchemy_Type == 0 ? goldPrice : EmeraldPrice;
    // The price and the currency both follow m_alchemy_Type. When the check fails, nothing is
    // sent.
    if (!Buy_Resource_Popup::Check_Const_ResourcePopup(currency(), price, [self = Ref(this)] { self->Close(); }))
        return;
    SetProperty();
    send(this,
         ApiRequest::equip_alchemy(
             {{"equip_server_id", m_Equipment->server_id}, {"type", m_alchemy_Type}, {"slot", slotList(m_Dic_Select)}}),
         &Equip_alchemy_Popup::alchemyRes);
}

void Equip_alchemy_Popup::alchemyRes(const equip_alchemyRes& answer) {
    applyHoldings(answer, Holdings::Info);
    const EquipItem_server rolled = withSockets(answer, "upgradeItem");
    // Both columns count the piece's jewels; otherwise a locked attribute would seem to fall.
    const EquipmentPtr piece = answeredPiece(rolled, ApiRequest::API_PATH_EQUIP_ALCHEMY);
    // The holdings are already updated here, but no held piece matches the answer, so both columns
    // stay and the equipment popup shows the piece this popup was given.
    if (!piece) return m_TeamUI->m_Equip_Popup->showAgain(m_Equipment);
    // Both columns read the same piece, so the old figures must be written before Set_Equipment
    // takes in the rolled record; afterwards they would be gone.
    showAttributes(beforeColumn(), *piece);
    dataManager().Set_Equipment({rolled});
    showAttributes(afterColumn(), *piece);
    m_TeamUI->m_Equip_Popup->showAgain(m_Equipment);
}

void Equip_alchemy_Popup::Btn_Enabled() {
    for (const auto& button : m_Array_Btn) button->setInteractable(true);
}

void Equip_alchemy_Popup::Btn_Disabled() {
    for (const auto& button : m_Array_Btn) button->setInteractable(false);
}
