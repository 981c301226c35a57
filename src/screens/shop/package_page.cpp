/*
 * Sends a package page's claims and builds the rows of its list. An accepted answer sets the
 * window's tab to this page before `Create`, and a refused one opens the failure popup. A row gets
 * its texts before its data, because `SetData` may format with them.
 */
#include "screens/shop/package_page.h"

#include "engine/widgets/list_view.h"
#include "engine/widgets/text.h"

REGISTER_COMPONENT(PackagePage, UI_base, m_UI_Shop);
REGISTER_COMPONENT(PackageListPage, PackagePage, listView, m_Dec_Text);
REGISTER_COMPONENT(PackageRow, RewardRow);

void PackagePage::Complete() {
    m_UI_Shop->TabNumber = m_tab;
    m_UI_Shop->Create();
}

void PackagePage::claim(ApiRequest request) {
    if (m_UI_Shop->claims.held()) return;
    sendForAnyCode(this, std::move(request), &PackagePage::applyAnswer, m_UI_Shop->claims.hold());
}

void PackagePage::applyAnswer(const receiveMonthlyPackageRes& answer) {
    if (answer.accepted()) {
        applyStoreClaim(answer);
        Complete();
    } else {
        logAnswer(answer);
        m_UI_Shop->PopupOpen(StoreWindow::Failed);
    }
}

void PackageListPage::showList() {
    if (const auto count = rowCount()) listView->init(*count, this, &PackageListPage::OnUpdate);
}

Ref<Node> PackageListPage::OnUpdate(ListView& view, int index) {
    // Counted afresh, because the held answer may have been replaced since `init` by one with a
    // shorter list or none.
    if (index < 0 || index >= rowCount().value_or(0)) return {};
    const Ref<PackageRow> row = view.newItem<PackageRow>();
    row->Init();
    row->SetText();
    row->SetData(index);
    row->Open();
    return row->node();
}

void PackageRow::showOffer(const ShopOffer& offer, const RewardBlock& reward) {
    shop_group_ID = offer.shop_group_ID;
    shop_list_no = offer.shop_list_no;
    showReward(reward);
}
