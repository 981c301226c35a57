#pragma once

#include "app/prelude.h"
#include "data/fwd.h"
#include "screens/gacha/gacha_records.h"

/// Whether an item of this package and type carries a class mark.
bool RankerMarkOn(int itemPackgeType, int ItemType);

/// The parts of a cell that shows one drawn reward.
class GachaResultCell : public Component {
public:
    Ref<Image> Border, Icon, Rank;
    /// The count.
    Ref<Text> text;
    Ref<Text> BuffValue;
    Ref<Node> buffObj;

protected:
    void showBuff(int buff);
};

class GachaRewardWeponSlot : public GachaResultCell {
public:
    Ref<Image> ImageConst;

    /// An item, or with `id` 0 the currency `const_id`.
    void SetItemSlot(int id, int const_id, int count, int buff);

private:
    void showCurrency(int constId);
    void showClassMark(const Item_base& item);
};

class GachaRewardWeponList : public Component {
public:
    std::vector<Ref<GachaRewardWeponSlot>> List;
};

/// What one draw gave. Every draw page fills it and then opens it.
class GachaWeponPopup : public Component {
public:
    static constexpr size_t mItemCountPerRow = 5;

    std::vector<Ref<GachaRewardWeponList>> RandomList;
    Ref<Node> ScrollArea;

    void setDataOrigin(const gacha_charProcess_res& answer);
    void setDataSpirit(const gacha_spirit_process_res& answer);
    void setdata(const gacha_WeponProcess_res& answer);
    void setDatasetWeapon(const gacha_setEquipProcess_res& answer);

    void open_popup();
    void Close_popup() { setActive(false); }
    void On_Click_Close() { Close_popup(); }

private:
    void fill(const DrawResults& results, bool withBuffs);
    void ChangeScroolState(size_t results);
};

/// The cell of the older popup, for items only.
class RewardItemSlot : public GachaResultCell {
public:
    void SetItemSlot(int id, int count, int buff);
};

class GachaRewardList : public Component {
public:
    std::vector<Ref<RewardItemSlot>> List;
};

/// The older result popup, of two rows. No page opens it.
class GachaSpiritRewardPopup : public Component {
public:
    std::vector<Ref<GachaRewardList>> RandomList;

    void setdata(const gacha_spirit_process_res& answer);
    void setOriginData(const gacha_charProcess_res& answer);

    void open_popup();
    void Close_popup() { setActive(false); }
    void On_Click_Close() { Close_popup(); }

private:
    void fill(const DrawResults& results, bool withBuffs);
};

/// The rates of a draw: one long text of `string_shop`.
class GachaRewardInfoPopup : public Component {
public:
    Ref<Text> RewardText;

    void SetString(int stringID);
    void popup_open();
    void OnClick_close_btn();
    void Close_Popup() { setActive(false); }
};
