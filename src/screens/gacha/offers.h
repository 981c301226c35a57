#pragma once

// What the exchange and the trade shop share: an offer's price, its row and its quantity popup.

#include "data/fwd.h"
#include "data/master.h"
#include "ui/format_texts.h"
#include "ui/quantity_picker.h"

namespace gacha {

/// The purchase limit of an offer that has none.
constexpr int NoLimit = -1;

bool isEquipment(const Item_base& item);
/// From the item table; for an equipment, from the equipment table.
ItemPtr displayRecord(int itemId);
/// Hides and logs a picture that the item does not name; one that the registry lacks stays as it is.
void showNamedPictures(const Ref<Image>& frame, const Ref<Image>& icon, const Item_base& item);
/// The count in the first map that holds the item: consumables, set pieces, board pieces, character pieces.
std::optional<int64_t> heldItems(int itemId);
/// The days and hours of a list's countdown in `format`, which lowers `remainTime` (the owner's) as it runs and logs
/// each value.
Routine countDownToReset(int& remainTime, std::string format, Ref<Text> label);

}  // namespace gacha

/// The price of one purchase, from `gacha_shop`. A row of a list takes the last of repeated rows, a quantity popup
/// the first.
struct OfferPrice {
    OfferPrice() = default;
    OfferPrice(int group, int listNo, RepeatedRow keep);

    /// The offer has a row; without one, all else is 0.
    bool listed = false;
    /// A const id, or below 1 for the item `itemId`.
    int currency = 0;
    int itemTable = 0, itemId = 0;
    int value = 0;
    /// How many one purchase gives.
    int amount = 0;

    bool isItem() const;
    /// How much of what pays the player holds. Of the currencies, only emeralds and gacha points pay.
    int64_t balance() const;
    /// The most purchases that the limit and the balance allow.
    int largestCount(int limit) const;
    /// Hides the image when there is no picture for what pays.
    void showIcon(const Ref<Image>& image) const;
};

/// A row of a list of offers, whose buy button is on or off.
class GachaOfferRow : public Component {
public:
    Ref<Image> Border, Icon, ResIcon;
    Ref<Text> Name;
    Ref<Node> onBtn, offBtn;

    int m_id = 0;
    /// The pieces that make a whole; 0 for what is no piece.
    int maxPieceCount = 0;
    /// Read in one query at the row's first fill and kept; of a repeated id the first row counts.
    FormatTexts m_Dic_Format{RepeatedRow::First};

    void UpdateBtn(bool input);

protected:
    ItemPtr showItem(int id);
};

/// The popup in which the player chooses how many of an offer to buy. It opens at 0, and sends 0 too.
class GachaOfferPopup : public QuantityPicker {
public:
    Ref<Text> ItemName, ItemSubName, ItemInfoText, Money, MinMax, HaveText;
    Ref<Image> Border, Icon, ResIcon;

    int m_id = 0, m_group_ID = 0, m_list_id = 0;
    int maxPurcaseCount = 0;
    /// The held-count format, read at the first opening and kept.
    FormatTexts m_Dic_Format{"string_msg", RepeatedRow::First};

    void SetCountText() override;
    void openPopup() { Open(); }
    void ClosePopup() { Close(); }
    void OnClickClose_Btn() { ClosePopup(); }

protected:
    /// Whether the name labels show only when a name is found, or, as in the exchange, keep their visibility for what
    /// is no equipment, whose names are plain `string_text` rows; an equipment's two names are then in its title's
    /// table.
    enum class OfferNames { ShownWhenFound, KeptUnlessEquipment };

    void showOffer(int id, int group, int listNo, OfferNames names = OfferNames::ShownWhenFound);
    virtual void SetTextListNum() { m_price.showIcon(ResIcon); }
    virtual std::string totalText(int64_t total) const { return concat(total); }

    OfferPrice m_price;
};
