/*
 * Fills and shows the panel for a finished battle, the cells of its item list and the line that
 * floats up for a pickup. The two show calls of ResultUI write the numbers and open one of three
 * parts, while showPart switches the others off. For a boss win the list then asks for its cells
 * through OnUpdate, which reads the items GetIcon_Create has kept, so these must be stored before
 * the list learns its count.
 */
#include "battle/view/result_ui.h"

#include "app/art_registries.h"
#include "app/sounds.h"
#include "data/item.h"
#include "engine/animation/tween.h"
#include "engine/core/numbers.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "ui/league_rank.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(ResultUI, UI_base, m_Win, m_Lose, m_Win_pvp, m_Amounts, m_Exp_Text, m_Gold_Text, listView,
                   m_before_rank_normal, m_before_rank_Text, m_before_rank_High_Img, m_after_rank_normal,
                   m_after_rank_Text, m_after_rank_High_Img, m_mage_fight_point, m_fame_point, Win_Close, Lose_Close,
                   Win_Pvp_Close);
REGISTER_COMPONENT(GetItemView, Component, m_Bg, m_Icon, m_Item_Name);
REGISTER_COMPONENT(GetItem, UI_base, m_GetItem_Text);

namespace {

using SoundEnum::SFX;

// The text only fades to half its strength; it vanishes because the node is destroyed when the
// second is over.
constexpr float PickupRise = 1.5f, PickupSeconds = 1, PickupEndAlpha = 0.5f;

}  // namespace

void ResultUI::onEnable() { resetStaticTexts(*this, RepeatedRow::Last); }

void ResultUI::showBossResult(bool won, int64_t gold, int64_t exp, const std::vector<ItemPtr>& items) {
    GetGold(gold);
    GetExp(exp);
    // A loss shows the two amounts alone and leaves the item list untouched.
    if (!won) return Lose_Open();
    GetIcon_Create(items);
    SetText();
    Win_Open();
}

void ResultUI::showLeagueWin(int rankBefore, int rankAfter, int leaguePoints, int fame) {
    Win_Pvp_Open();
    SetRank(rankBefore, rankAfter);
    m_mage_fight_point->setText(concat(leaguePoints));
    m_fame_point->setText(concat(fame));
}

// A null part matches none of the three, so Win_Pvp_Close hides them all, the shared amounts
// included.
void ResultUI::showPart(const Ref<Node>& part) {
    for (const auto& each : {m_Win, m_Lose, m_Win_pvp}) each->setActive(each == part);
    m_Amounts->setActive(part == m_Win || part == m_Lose);
}

void ResultUI::Win_Open() {
    sounds().playBattleFx(SFX::SE_Victory);
    Open();
    showPart(m_Win);
}

void ResultUI::Lose_Open() {
    sounds().playBattleFx(SFX::SE_Fail);
    Open();
    showPart(m_Lose);
}

void ResultUI::Win_Pvp_Open() {
    showPart(m_Win_pvp);
    sounds().playBattleFx(SFX::SE_Victory);
    Open();
}

void ResultUI::Win_Close() {
    sounds().play_ShowPopup();
    Win_Pvp_Close();
}

void ResultUI::Win_Pvp_Close() {
    showPart(nullptr);
    Close();
}

void ResultUI::SetText() {
    useLanguageFont({m_Exp_Text, m_Gold_Text, m_before_rank_Text, m_after_rank_Text, m_mage_fight_point, m_fame_point});
}

// SetRank(12, 0) passes 12 to both sides, and the after side gets false for the medal flag
// whatever the rank is.
void ResultUI::SetRank(int before_rank_, int after_rank_) {
    showRank(before_rank_, before_rank_ <= LastMedalRank, m_before_rank_normal, m_before_rank_Text,
             m_before_rank_High_Img);
    const bool unchanged = after_rank_ == 0;
    showRank(unchanged ? before_rank_ : after_rank_, !unchanged && after_rank_ <= LastMedalRank, m_after_rank_normal,
             m_after_rank_Text, m_after_rank_High_Img);
}

void ResultUI::GetIcon_Create(const std::vector<ItemPtr>& List_Item_base) {
    m_List_Item = List_Item_base;
    Debug::LogWarning("획득 아이템 갯수 : ", m_List_Item.size());
    // The first call binds the list to OnUpdate; later calls only change the count. The exchange
    // reads and clears the flag in one step.
    if (std::exchange(mIs_FirstActive, false)) {
        listView->init(toInt(m_List_Item.size()), this, &ResultUI::OnUpdate);
    } else {
        listView->setItemCount(toInt(m_List_Item.size()));
    }
}

Ref<Node> ResultUI::OnUpdate(ListView& view, int index) {
    // A negative index yields no cell. One past the end would throw in at(), which is why the
    // list's count is taken from this same vector.
    if (index < 0) return {};
    const auto cell = view.newItem<GetItemView>("GetItemView");
    cell->SetItem(*m_List_Item.at(index));
    return cell->node();
}

void ResultUI::GetGold(int64_t Gold_) { m_Gold_Text->setText(grouped(Gold_)); }
void ResultUI::GetExp(int64_t Exp_) { m_Exp_Text->setText(grouped(Exp_)); }

// Cells are reused, so an item without a name must not keep the name of the one before.
void GetItemView::SetItem(const Item_base& item_Base) {
    // An icon without art is hidden, whereas a missing border is logged and replaced by a stock
    // one.
    m_Icon->setActive(showArt(m_Icon, Art::Item, item_Base.m_Icon_Image));
    if (!showArt(m_Bg, Art::Border, item_Base.m_Icon_Grade_Path)) {
        Debug::LogWarning("리소스없음 : ", item_Base.m_Icon_Grade_Path);
        showArt(m_Bg, Art::Border, "border_item_equip_c");
    }
    m_Bg->setActive(true);
    // The name is the `string_text` row of the item's text id, whatever table its own reference names.
    setText(m_Item_Name, item_Base.m_Name.empty() ? "" : nameText(item_Base.m_Name, RepeatedRow::Last));
}

void GetItem::SetText(const std::string& Text_) { setText(m_GetItem_Text, Text_); }

void GetItem::Open() {
    UI_base::Open();
    // Under a hidden parent the line cannot be seen, so it is removed at once instead of being
    // animated.
    if (activeInHierarchy()) {
        StartMove();
    } else {
        _Destroy();
    }
}

void GetItem::StartMove() {
    // The move is relative, so the line climbs 1.5 units from wherever it stands, and the joined
    // fade runs alongside it.
    sequence(this)
        .append(tweenLocalMove(node(), Vec3(0, PickupRise, 0), PickupSeconds).relative())
        .join(tweenFade(m_GetItem_Text, PickupEndAlpha, PickupSeconds))
        .onComplete([this] { _Destroy(); });
}
