/*
 * Shows one spirit banner at a time and runs its draws. The view answer holds the banners, and
 * activeUI takes one by index, reads its prices and then finds the featured spirit through the
 * reward's piece. The arrows ask for a new view at the neighbouring index. A draw's answer updates
 * the holdings, works out whether the spirit was just completed, and ends in the showcase or a
 * refreshed view.
 */
#include "screens/gacha/gacha_spirit_ui.h"

#include "data/data_manager.h"
#include "data/holdings.h"
#include "engine/core/numbers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/image.h"
#include "net/api_request.h"
#include "screens/gacha/character_sheets.h"
#include "screens/gacha/draw_results.h"
#include "screens/gacha/gacha.h"
#include "ui/illustration.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(GachaSpiritUI, GachaBannerPage, m_Spirit_Reward_popup, m_Spirit_info_popup, Stack, SpiritName,
                   ResourceCount, m_Character_Image, OnClick_Left_Btn, OnClick_Btn_Right, On_Btn_Info_Click,
                   OnClick_reawrd_btn);

namespace {
constexpr int ShopGroup = 2, GuaranteeParameter = 1501, RatesText = 1000, GuaranteeFormat = 5542;
constexpr float StillDrop = 1.2f, StillScale = 0.55f;
}  // namespace

void GachaSpiritUI::activeUI(const gacha_spiritview_res& answer, int index) {
    const auto& banners = answer.data.spirit_character_gacha;
    GachaLength = int(banners.size());
    if (index >= GachaLength) {
        Debug::LogWarning("Spirit Gacha Index Error");
        // An index can outlast its banner: with 3 banners, 3 falls back to 0.
        index = 0;
    }
    currentGachaIndex = index;
    resetStaticTexts(*this, RepeatedRow::Last);
    SetFormat({GuaranteeFormat});

    const auto& banner = banners.at(size_t(index));
    shop_list_no = banner.shop_list_no;
    m_event_id = banner.id;
    remain_gacha_confirm_count = banner.remain_gacha_confirm_count;
    confirmGachaCount = parameterInt(GuaranteeParameter, 10, RepeatedRow::Last);
    showCounters();
    readPrices(ShopGroup, shop_list_no);
    SetspiritData();
    showPrices(banner.today_free_gacha < 1);
    updateHaveCount();
    // The page is shown before the timers are set, because a countdown does not start on a hidden
    // page.
    m_gachaUI->SetActiveMidMenu(GachaUI::SPIRIT);
    Settimer(banner.remain_time);
    SetFreeTimer(banner.today_free_gacha);
}

void GachaSpiritUI::SetspiritData() {
    mainItemID = gacha::featuredPiece(rewardId);
    if (const ItemPtr piece = dataManager().itemInfo(mainItemID); piece->m_ID != 0) {
        SpitieID = piece->item_link_value;
        requireValue = piece->m_Item_type_sub_value_1;
    }
    SetSpiritCharacter();
}

void GachaSpiritUI::SetSpiritCharacter() {
    const SpiritCardPtr spirit = dataManager().GetSpiritInfo(SpitieID);
    if (!spirit) return;
    m_spiritName = spirit->m_character_Nickname + spirit->m_character_name;

    // Adjusts this local placement: y drops by 1.2, and a scale of 1 becomes 0.55.
    StillPlacement placement = StillPlacement::home(*spirit);
    placement.position.y -= StillDrop;
    placement.scale *= StillScale;
    // Must come before the image is set, as the still's sprite is taken from the renderer handed
    // over here.
    const Illustration shown =
        showFigure(*spirit, m_gachaUI->m_Spine_MainCharacter, m_gachaUI->m_MainCharacter, placement);
    m_Character_Image->setActive(shown == Illustration::Still);
    if (shown == Illustration::Still) m_Character_Image->setSprite(m_gachaUI->m_MainCharacter->sprite());
    announceCharacter(dataManager().GetUnitInfo(SpitieID));
}

void GachaSpiritUI::showCounters() {
    gacha::showEmeralds(ResourceCount);
    setText(Stack, m_Dic_Format.fill(GuaranteeFormat, remain_gacha_confirm_count, confirmGachaCount));
}

bool GachaSpiritUI::holdsPieces() const { return userData().m_Dic_character_piece.contains(concat(mainItemID)); }

// Without a piece entry, a spirit that FindSpiritID finds reads as full. With requireValue 30, the
// text then ends in "30 / 30", and in "12 / 30" while 12 pieces are held.
void GachaSpiritUI::updateHaveCount() {
    const bool complete = !holdsPieces() && dataManager().FindSpiritID(SpitieID);
    if (!complete) currentValue = int(heldCount(userData().m_Dic_character_piece, mainItemID));
    setText(SpiritName, concat(m_spiritName, " : ", complete ? requireValue : currentValue, " / ", requireValue));
}

void GachaSpiritUI::turnBanner(int step) {
    // Adding GachaLength keeps the sum from going negative: from banner 0 of 3, a step of -1 gives
    // 2.
    currentGachaIndex = modulo(currentGachaIndex + step + GachaLength, GachaLength);
    m_gachaUI->sendSpiritViewMsg(currentGachaIndex);
}

void GachaSpiritUI::sendSpiritGachaMsg(int count) {
    // The old flag is tested as the new one is set, so a second click is dropped until the request
    // finishes.
    if (std::exchange(spiritViewFlag, true)) return;
    send(this, ApiRequest::Gacha_Spirit_Process({{"count", count}, {"event_id", m_event_id}}),
         &GachaSpiritUI::sendSpiritGachaMsg_Res, {.finished = [this] { spiritViewFlag = false; }});
}

void GachaSpiritUI::sendSpiritGachaMsg_Res(const gacha_spirit_process_res& answer) {
    applyHoldings(answer, Holdings::Info | Holdings::Consumables | Holdings::Pieces);
    const auto& result = answer.data.spirit_character_gacha;
    remain_gacha_confirm_count = result.remain_gacha_confirm_count;

    // currentValue still holds the count before this draw, so updateHaveCount must run later. If
    // it was 28 and the entry is gone now, the pieces were spent on the spirit.
    const bool piecesSpent = currentValue > 0 && !holdsPieces();
    const bool completed = result.make_character && (piecesSpent || !ownsCharacter(SpitieID));
    // Recorded before presentCharacter, which opens just for owned characters.
    if (completed) addCreatedCharacters(answer, {SpitieID});
    const bool presented = completed && m_gachaUI->presentCharacter(SpitieID);

    m_Spirit_Reward_popup->setDataSpirit(answer);
    showCounters();
    updateHaveCount();
    m_Spirit_Reward_popup->open_popup();
    if (!presented) m_gachaUI->RefreshSpiritViewMsg();
}

void GachaSpiritUI::OpenSpiritInfoPopup() { m_Spirit_info_popup->ActivePopup(SpitieID); }

// One rates text serves the banners, whereas a character slot derives its own from its group.
void GachaSpiritUI::OnClick_reawrd_btn() { openRates(RatesText); }
