#include "ui/emerald_offer.h"

#include "content/assetbundle_mgr.h"
#include "data/data_manager.h"
#include "ui/popup.h"
#include "ui/texts.h"

void offerForEmeralds(std::string_view question, RepeatedRow balanceRow, Action buy) {
    constexpr int BalanceLine = 311;
    const Ref<UI_Using> prompt = instantiate(assetbundleMgr::inst()->LoadFrom<UI_Using>("prefabs", "UI_Using_Canvas"));
    prompt->SetData(question, msgFormat(BalanceLine, balanceRow, userData().m_Info.game_cash), std::move(buy));
    prompt->SetCamera();
    prompt->Open();
}
