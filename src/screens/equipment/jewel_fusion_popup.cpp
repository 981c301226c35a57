/*
 * Lets the player choose a jewel kind and a number of fusions, and asks the server to carry them
 * out. `Select_Jewel` fills in the current level, the next level and the price; the count buttons
 * change `FusionCount`, from which `SetValue` derives the jewels and the money needed. The answer
 * replaces the free jewels of the chosen kind, and `Init` and `Create` then start the popup over.
 * An opener runs `Init` before `Create`, so that no earlier selection stays.
 */
#include "screens/equipment/jewel_fusion_popup.h"

#include "app/art_registries.h"
#include "app/game_global.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "data/query_log.h"
#include "engine/core/strings.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "net/answer_log.h"
#include "screens/equipment/answers.h"
#include "screens/equipment/equipment_views.h"
#include "screens/inventory/inven_ui.h"
#include "screens/inventory/item_popups.h"
#include "ui/buy_resource_popup.h"
#include "ui/item_icons.h"
#include "ui/texts.h"

REGISTER_COMPONENT(Equip_jewelry_Fusion_Popup, JewelListPopup, m_Current_Jewel_Line, m_Current_Jewel_Icon,
                   m_Next_Jewel_Line, m_Next_Jewel_Icon, m_Jewel_Name, m_Current_Level, m_Next_Level, m_Player_Gold,
                   m_Price, m_Stats, m_Level_Text, m_Count, m_Current_Stats, m_Next_Stats, m_Current_StatsObj,
                   m_Currency_Icons, CountUp, CountDown, CountMAX, OnClick_Fusion);

namespace {

// The row of `parameter` with the fusion prices; each level has its own numbered column there.
constexpr int FusionPrices = 58;
constexpr int JewelsPerFusion = 2;

// Takes its frame from the border art, not from the box art of `showGradeFrame`, and has no
// fallback to grade D.
void showJewel(const Ref<Image>& icon, const Ref<Image>& frame, const ItemCatalogue& kind) {
    showItemIcon(icon, kind);
    showArt(frame, Art::Border, kind.m_Icon_Grade_Path);
    frame->setActive(true);
}

/// The frame keeps its sprite.
void clearJewel(const Ref<Image>& icon, const Ref<Text>& level, const std::vector<Ref<Text>>& stats) {
    icon->setActive(false);
    level->setText("");
    for (const auto& amount : stats) amount->setText("");
}

}  // namespace

void Equip_jewelry_Fusion_Popup::Init() {
    // With no kind chosen `canFuse` is false, so counting up and fusing do nothing until the next
    // selection.
    _List_Item_base = {};
    PriceType = 0;
    clearJewel(m_Current_Jewel_Icon, m_Current_Level, m_Current_Stats);
    clearNextLevel();
    for (const auto& line : m_Current_StatsObj) line->setActive(false);
    m_Jewel_Name->setText("");
    m_Player_Gold->setText("");
}

void Equip_jewelry_Fusion_Popup::clearNextLevel() {
    clearJewel(m_Next_Jewel_Icon, m_Next_Level, m_Next_Stats);
    // Count and price are cleared before `SetValue`, which then shows 0 for both. Each newly
    // selected kind therefore starts from no fusions.
    FusionCount = Current_Jewel_FusionPrice = 0;
    SetValue();
}

void Equip_jewelry_Fusion_Popup::Create() {
    m_Level_Text->setText("Lv");
    JewelListPopup::Create();
}

JewelListPopup::Row Equip_jewelry_Fusion_Popup::takeRow(ListView& list) {
    const auto group = list.newItem<jewel_item_Fusion_Group>("jewel_item_Fusion_Group");
    group->m_Equip_jewelry_Fusion_Popup = this;
    // A clicked cell finds this popup through its row, so both links must be set before the row is
    // shown.
    for (const auto& cell : group->m_List_jewel_item) cell->m_jewel_item_Fusion_Group = group;
    return {group->node(), group->m_List_jewel_item};
}

void Equip_jewelry_Fusion_Popup::Select_Jewel(int itemId, const JewelGroupPtr& kind) {
    _List_Item_base = {itemId, kind};
    showName(m_Jewel_Name, *kind, RepeatedRow::Last);
    showJewel(m_Current_Jewel_Icon, m_Current_Jewel_Line, *kind);
    m_Current_Level->setText(toText(kind->m_Level));
    // The amount has a text of its own, so the placeholder is cut from the label.
    setText(m_Stats, replaceAll(jewelStatLabel(*kind), "{0}", ""));
    m_Current_Stats.at(0)->setText(toText(jewelStatAmount(*kind)));
    for (const auto& line : m_Current_StatsObj) line->setActive(true);
    // Comes before the return below; otherwise a kind without a next level would keep the next
    // jewel and the price of the kind selected before it.
    clearNextLevel();
    if (!canFuse()) return;
    showNextLevel(*kind);
    readPrice(kind->m_Level);
}

void Equip_jewelry_Fusion_Popup::showNextLevel(const jewel_Group& kind) {
    // `m_Item_type_sub_value_2` is the item id of the next level. Call this only after `canFuse`,
    // which rules out 0.
    const ItemPtr next = dataManager().itemInfo(kind.m_Item_type_sub_value_2);
    showJewel(m_Next_Jewel_Icon, m_Next_Jewel_Line, *next);
    m_Next_Level->setText(toText(kind.m_Level + 1));
    m_Next_Stats.at(0)->setText(toText(jewelStatAmount(*next)));
}

/// A currency other than gold and emeralds keeps the one shown. Of repeated price rows the last counts; the currency's
/// text is a sub-query, so of repeated `const` rows the first.
void Equip_jewelry_Fusion_Popup::readPrice(int level) {
    // This only logs the lookup as one query; the values are read by the calls below. Prices are
    // stored under the level that results: for a jewel of level 3 the column is
    // `parameter_value_4`.
    logQuery(LogLevel::Warning,
             fmt::format("SELECT (SELECT const FROM const WHERE const_id = refernce_parameter_const_id_{0}), "
                         "parameter_value_{0} FROM parameter WHERE parameter_id = ?",
                         level + 1),
             FusionPrices);
    const std::string currency =
        constText(parameterConstId(FusionPrices, level + 1, RepeatedRow::Last), RepeatedRow::First);
    if (currency == "game_money") PriceType = 0;
    if (currency == "game_cash") PriceType = 1;
    Current_Jewel_FusionPrice = parameterInt(FusionPrices, level + 1, RepeatedRow::Last);
}

bool Equip_jewelry_Fusion_Popup::canFuse() const {
    // The pointer is tested first, as it is empty after `Init`. A next level id of 0 marks a kind
    // that cannot be fused further.
    return _List_Item_base.second && _List_Item_base.second->m_Item_type_sub_value_2 != 0;
}

int Equip_jewelry_Fusion_Popup::currency() const { return PriceType == 1 ? EmeraldConst : GoldConst; }

void Equip_jewelry_Fusion_Popup::SetValue() {
    NeedCount = JewelsPerFusion * FusionCount;
    // Widened before the multiplication, so that a large price times the count does not overflow
    // an `int`. Three fusions at 500 need 6 jewels and 1500 of the currency.
    NeedPrice = int64_t(FusionCount) * Current_Jewel_FusionPrice;
    m_Count->setText(toText(FusionCount));
    m_Price->setText(grouped(NeedPrice));
}

void Equip_jewelry_Fusion_Popup::CountUp() {
    const int64_t wanted = FusionCount + 1;
    // Tests the count as it would be after the click, and leaves it alone when the money falls
    // short. `canFuse` must stay in front, since the next check follows the pointer that it tests.
    if (!canFuse() || heldCurrency(currency()) < wanted * Current_Jewel_FusionPrice) return;
    // With 5 free jewels the count stops at 2, because a third fusion would need 6.
    if (_List_Item_base.second->freeCount() < wanted * JewelsPerFusion) return;
    ++FusionCount;
    SetValue();
}

void Equip_jewelry_Fusion_Popup::CountDown() {
    if (FusionCount == 0) return;
    --FusionCount;
    SetValue();
}

void Equip_jewelry_Fusion_Popup::onUpdate() {
    // Read anew at each update, so a selection with another currency or a changed balance shows
    // without a call from elsewhere.
    m_Player_Gold->setText(grouped(heldCurrency(currency())));
    for (const auto& icon : m_Currency_Icons) showCurrencyIcon(icon, currency());
}

void Equip_jewelry_Fusion_Popup::Fusion() {
    if (NeedCount == 0 || !canFuse()) return;
    // The balance is checked again although `CountUp` did so, because it may have changed since
    // the count was chosen.
    if (!Buy_Resource_Popup::Check_Const_ResourcePopup(currency(), NeedPrice)) return;
    JsonObject keys{{"count", FusionCount}};
    // One free jewel's id stands for the kind. Three fusions send this id and a count of 3, not
    // six ids.
    if (const auto free = freeJewels(*_List_Item_base.second); !free.empty()) keys["jewel_id"] = free.front();
    // A refused answer is logged as every answer is, and once more for its refusal.
    send(this, ApiRequest::equip_jewelConflate(keys), &Equip_jewelry_Fusion_Popup::jewelConflateRes,
         {.refused = [](const Response& answer) {
             logAnswer(answer);
             logAnswer(answer);
         }});
}

void Equip_jewelry_Fusion_Popup::jewelConflateRes(const ::jewelConflateRes& answer) {
    logAnswer(answer);
    // The answer does not say which jewels were used up; it lists those that remain. Without such a list, each
    // jewel named, the held ones stay.
    const Json listed = answer.tree["data"]["jewel"];
    // An empty array also counts as named: it says that no jewel remains. A missing list, or an
    // entry without an id, does not.
    const bool named = listed.isArray() && std::ranges::none_of(answer.data.jewel, [](const Item_server& jewel) {
                           return jewel.server_id.empty();
                       });
    if (!named) {
        Debug::LogWarning(ApiRequest::API_PATH_EQUIP_JEWELCONFLATE, ": the answer lists no jewels");
        applyHoldings(answer, Holdings::Info);
    } else {
        jewel_Group& kind = *userData().m_Dic_Jewel.at(_List_Item_base.first);
        // Drops all free jewels, and the answer then puts back those that remain: of 5 free ones,
        // a single fusion should leave 3. It must run before `applyHoldings`, or it would erase
        // what that has just stored. Socketed jewels are kept. The ids are a separate list, so
        // erasing does not disturb the loop.
        for (const auto& serverId : freeJewels(kind)) kind.m_Dic_Jewel_Info.erase(serverId);
        Debug::LogWarning(answer.data.jewel.size());
        applyHoldings(answer, Holdings::Info | Holdings::Jewels);
        // A kind whose last jewels were fused is no longer held: the bag and the lists would show it with none.
        if (kind.m_Dic_Jewel_Info.empty()) userData().m_Dic_Jewel.erase(_List_Item_base.first);
    }
    // Comes last, because it clears the selection whose id is used above.
    Init();
    Create();
}

void Equip_jewelry_Fusion_Popup::Close() {
    // The bag's popup underneath may show a jewel that is gone by now.
    if (const auto bag = gameGlobal().InvenScene; bag && bag->m_InvenUI->m_Popup_Canvas->activeInHierarchy()) {
        bag->m_InvenUI->m_Inven_Popup->Close();
        bag->m_InvenUI->Item_Filter();
    }
    UI_base::Close();
}
