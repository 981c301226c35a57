#pragma once

// What the top-up screen and the package window share.

#include "data/master.h"
#include "engine/core/database.h"
#include "net/answer_log.h"
#include "net/api_request.h"
#include "net/claim_hold.h"
#include "screens/shop/shop_records.h"
#include "ui/ui_base.h"

/// A window with a popup that tells how a claim went.
class StoreWindow : public UI_base {
public:
    enum Result { Succeeded, Failed, NoPanel };

    Ref<Text> m_Title_Text;
    Ref<Node> m_Popup, m_BuyComplete, m_BuyFail;
    Ref<Text> m_BuyComplete_Ok, m_BuyComplete_Dec, m_BuyFail_Ok, m_BuyFail_Dec;

    /// A `Type` that is no Result leaves the panels as they are.
    virtual void PopupOpen(int Type);
    void OnClick_PopupClose() { m_Popup->setActive(false); }

    /// Held from a claim until the window has been drawn again from the list that its answer fetches.
    ClaimHold claims;

protected:
    /// Shows the window and plays the popup animation on its child of this name.
    void openAnimating(std::string childName);
};

/// Like `send`, for a handler that also takes refused answers. `finished` runs last, however the request ended.
template <class Owner, class Class, class Answer>
void sendForAnyCode(Owner* owner, ApiRequest request, void (Class::*handler)(const Answer&), Action finished = {}) {
    const auto refused = [=](const Response& answer) { (owner->*handler)(readAnswer<Answer>(answer.tree)); };
    send(owner, std::move(request), handler, {.refused = refused, .finished = std::move(finished)});
}

/// Takes what a claim or a package changes into the player's state and the top bar.
void applyStoreClaim(const Response& answer);

/// The display price of a store product, from the JSON file that the setting "product_prices" names. Empty when the
/// product is not in it.
std::string productPrice(const std::string& productId);
/// The address of the first (0) or the second (1) policy page.
std::string policyPage(int index);
/// The offer's row; of repeated rows, the one that `keep` names.
std::optional<Row> chargeShopRow(const ShopOffer& offer, RepeatedRow keep);

/// Fills a label from a text table and logs the query. A missing row leaves the label's text.
void setLoggedText(const Ref<Text>& label, const Cell& id, std::string_view table, RepeatedRow keep);
/// Shows that node alone. Any other index leaves them all as they are.
void showOnly(const std::vector<Ref<Node>>& nodes, int index);
/// Makes the content of a grid with three boxes to a row as tall as `count` boxes need.
void fitGridHeight(const Ref<Node>& content, const Ref<Node>& box, size_t count);
