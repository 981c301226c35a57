/*
 * Handles the HUD's buttons for boss fights and fast battles. A fast battle needs a chance: with
 * one left the request goes out at once, otherwise the player is offered one for emeralds, and an
 * accepted purchase leads straight into the battle. The rewards end up in the home screen's popup.
 */
#include "app/sounds.h"
#include "battle/battle_manager.h"
#include "battle/view/battle_ui.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "data/prices.h"
#include "engine/widgets/image.h"
#include "net/api_request.h"
#include "screens/adventure/adventure.h"
#include "screens/home/addreward_ui.h"
#include "screens/home/game_main_ui.h"
#include "ui/buy_resource_popup.h"
#include "ui/emerald_offer.h"
#include "ui/texts.h"

namespace {

constexpr int NoBossChanceMessage = 250, BuyQuestion = 201;
// The price is looked up with the use count less 2: 3 uses give 1 and 4 give 2, while an unused
// offer gives -2, so `risingPrice` has to cope with numbers below 1.
constexpr int FastBattlePrices = 125;
constexpr int FastBattleHours = 2;

/// In emeralds. It rises with each use beyond the third, up to the last price of the row.
int fastBattlePrice(int useCount) { return risingPrice(FastBattlePrices, useCount - 2, RepeatedRow::First); }

}  // namespace

void BattleUI::OnClick_BossStart() {
    Sounds::inst()->play_MenuButton();
    BossStart();
}

void BattleUI::BossStart() {
    // Leaves before the flags below are set, so a refused start does not mark the battle as a boss
    // fight.
    if (userData().m_Info.boss_chance < 1)
        return Buy_Resource_Popup::Open_Buy_Resource_Normal_Popup(NoBossChanceMessage);
    m_is_Quick = true;
    battleManager().m_IsBoss = true;
    m_Boss_active->setActive(true);
}

void BattleUI::Adventure() {
    const auto hub = homeUI().m_Adventure;
    hub->SetText();
    hub->Open();
}

void BattleUI::OnClick_Fastbattle() {
    if (userData().m_Info.fast_battle_chance < 1) return offerFastBattle();
    Sounds::inst()->play_MenuButton();
    Fastbattle();
}

void BattleUI::offerFastBattle() {
    const Info& info = userData().m_Info;
    // Each text is a read of its own; of a repeated id the last row counts.
    offerForEmeralds(
        msgFormat(BuyQuestion, RepeatedRow::Last, fastBattlePrice(info.fast_battle_use_count), FastBattleHours),
        RepeatedRow::Last, [this] { PurchaseFastBattleChance(); });
}

void BattleUI::Fastbattle() {
    ApiRequest::fastbattle().keeping(this).Call([this](const std::string& text) { fastBattleRes(text); });
}

void BattleUI::PurchaseFastBattleChance() {
    ApiRequest::PurchaseFastBattleChance().keeping(this).Call(
        [this](const std::string& text) { PurchaseFastBattleChanceRes(text); });
}

void BattleUI::PurchaseFastBattleChanceRes(const std::string& Data) {
    const auto answer = parseAnswer<loginRes>(Data);
    if (!answer.accepted()) return;
    // Must precede the test below, which reads the chances from the user data and not from the
    // answer.
    applyHoldings(answer, Holdings::Info);
    if (userData().m_Info.fast_battle_chance > 0) Fastbattle();
}

// Its answer takes the same path as a fast battle's, through `fastBattleRes`.
void BattleUI::battleReload() {
    ApiRequest::battleReload().keeping(this).Call([this](const std::string& text) { fastBattleRes(text); });
}

void BattleUI::fastBattleRes(const std::string& Data) {
    // The popup takes in the answer first, then sets its texts.
    const auto popup = homeUI().m_AddrewardUI;
    popup->AddRewardRes(Data);
    popup->SetText();
}
