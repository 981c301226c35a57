#pragma once

// The bases of the package window's pages and of their rows.

#include "screens/shop/reward_row.h"
#include "screens/shop/ui_shop.h"

namespace engine {
class ListView;
}

class PackagePage : public UI_base {
public:
    Ref<UI_Shop> m_UI_Shop;

    // The window calls these two, in this order, whenever it shows the page.
    virtual void SetText() {}
    virtual void SetData() = 0;

    /// Has the window fetch its list again and come back to this page.
    void Complete();
    /// Sends a claim or a purchase, unless another is under way or the window has not yet been drawn again from its
    /// answer.
    void claim(ApiRequest request);
    /// In the window's held answer, which the next one replaces.
    payshoplis2tRes::List& offers() const { return m_UI_Shop->payshoplis2tRes.data.iap_list.list; }

protected:
    explicit PackagePage(UI_Shop::Tab tab) : m_tab(tab) {}

    void applyAnswer(const receiveMonthlyPackageRes& answer);

private:
    UI_Shop::Tab m_tab;
};

/// A page with one `PackageRow` for each element of a list.
class PackageListPage : public PackagePage {
public:
    Ref<ListView> listView;
    Ref<Text> m_Dec_Text;

    void SetData() override { showList(); }

protected:
    using PackagePage::PackagePage;

    /// Shows the list from its top. Does nothing when the held answer lacks it. A page that fetches its own list
    /// overrides `SetData` and calls this once the answer is in.
    void showList();

    /// Nothing when the held answer lacks the page's list.
    virtual std::optional<int> rowCount() const = 0;

    template <class Element>
    static std::optional<int> lengthOf(const std::optional<std::vector<Element>>& list) {
        return list ? std::optional(int(list->size())) : std::nullopt;
    }

private:
    Ref<Node> OnUpdate(ListView& view, int index);
};

class PackageRow : public RewardRow {
public:
    int shop_group_ID = 0, shop_list_no = 0;

    /// The held answer has an element of that index.
    virtual void SetData(int Index) = 0;

protected:
    void showOffer(const ShopOffer& offer, const RewardBlock& reward);
    ApiRequest::Params claimKeys() const { return {{"shop_list_no", shop_list_no}}; }
};
