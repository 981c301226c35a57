#pragma once

#include "net/records.h"
#include "screens/inventory/equipment_sheet.h"
#include "ui/timed_notice.h"

class DevilRefreshPopup;
class InvenFail_popup;
class Item_Devil_Wepon;

/// A piece for each of the shop's slots, as far as the answer names them.
struct DevilShopList {
    std::optional<EquipItem_server> a, b, c;
    RECORD(DevilShopList, a, b, c)

    const std::optional<EquipItem_server>& at(int slot) const { return slot == 0 ? a : slot == 1 ? b : c; }
};

/// The shop's four answers have one shape; each fills only its own members.
struct DevilShopListRes : Response {
    struct Data {
        Info info;
        DevilShopList devilShopList, newSlot, openSlot;
        EquipItem_server buyItem;
        RECORD(Data, info, devilShopList, newSlot, openSlot, buyItem)
    };
    Data data;
    DERIVED_RECORD(DevilShopListRes, Response, data)
};
using BuyDevilShopRes = DevilShopListRes;
using DevilEquipRefreshRes = DevilShopListRes;
using DevilSlotOpenRes = DevilShopListRes;

/// The detail of the piece chosen last, with its set and its skills.
class Devil_Item_Info : public OfferingSheet {
public:
    Ref<Text> SetName, skill_name;
    Ref<Node> SkillArea;
    Labels m_Equip_Skill_Text;

    void SetText() override;
    void SetItem(const EquipmentPtr& piece) override;
    /// Fits the label to its text, at its height.
    static void ResetTextComWidth(const Ref<Text>& label);
    void SetItemSetInfo(const EquipmentPtr& piece);
    void SetSkill(const EquipmentPtr& piece);

private:
    const char* emptyBox() const override { return "ui_item_box_none"; }
};

/// One of the three slots: its piece, and its refresh or its opening (devil_slot.cpp).
class Refresh_Devil_Slot : public Component {
public:
    /// How a locked slot opens: "open_cash" for this many emeralds, or "open_vip" from this level.
    struct Opening {
        std::string type;
        int value = 0;
    };

    Ref<Item_Devil_Wepon> DevilItemUI;
    int SlotNumber = 0;
    bool isLock = false;
    int freeCount = 0;
    EquipItem_server Itemdata;
    EquipmentPtr ItemBasedata;
    /// `LockButton` shows the piece.
    Ref<Image> LockButton, BorderImg, Res_Image;
    Ref<Node> ImageLock, RequireTextObj;
    SpritePtr emptyBorder;
    Ref<Text> RefreshText, RefreshCountText, RequireResText, RequireCountText;

    std::string letter() const { return {char('a' + SlotNumber)}; }
    int paidRefreshes() const;
    Opening opening() const;

    void SetInit();
    void SetLock();
    void ChangeUpdateItem(const EquipItem_server& record);
    void OnItemButtonClicked();
    void sendItemBaseDevilUI();

    void SetFreeCount();
    void SetFormat();
    void setOpenFormat();
    void OnRefreshButtonClicked();
    void OpenRefreshSlot();
    void Openpurchase_PopUp();
    void SendRefreshMessage();
    void SendRefreshMessage_Res(const DevilEquipRefreshRes& answer);
    void sendOpenSlot();
    void sendOpenSlot_Res(const DevilSlotOpenRes& answer);
};

/// Confirms a paid refresh, or the opening of a slot (devil_slot.cpp).
class DevilRefreshPopup : public Component {
public:
    Ref<InvenUI> m_InvenUI;
    Ref<Text> ManiText, SubCount, CountText, btnText;
    Ref<Image> ReqItemImage;
    Ref<Refresh_Devil_Slot> SelectedSlot;
    std::string MainFormatData, SubFormatData;
    /// The currency of a refresh, or the type of an opening, which is paid in emeralds.
    std::string constValue;
    int reqValue = 0;

    void SetSelectedSlot(const Ref<Refresh_Devil_Slot>& slot);
    void SetOpenedSlot(const Ref<Refresh_Devil_Slot>& slot);
    void setRefreshPopupData();
    void setRefreshPopupData_Open();
    static std::string GetMsgData(int id);
    void OnAcceptBtn();
    void OnCloseBtn() { ClosePopup(); }
    void ClosePopup();

private:
    bool paidInGold() const { return constValue == "game_money"; }
    int64_t balance() const;
    void show(int mainMessage, int balanceMessage);
};

/// The devil equipment shop's page. It never writes a price: a balance that falls short turns red.
class Item_Devil_Wepon : public Component {
public:
    Ref<InvenUI> InvenUICompo;
    std::vector<Ref<Refresh_Devil_Slot>> Refresh_Slot;
    Ref<Node> ItemInfo, getItemPopupObj;
    Ref<Devil_Item_Info> iteminfoCompo;
    Ref<Text> ResourceText, FameText, moneyText, itemPopupText;
    /// The icons of the price's two currencies, from `ResourceIcon`: offering points, then fame.
    Ref<Image> ItemImg, Fame;
    std::vector<SpritePtr> ResourceIcon;

    /// The slot that the detail shows and a purchase is for.
    int SlotNumber = 0;
    EquipmentPtr equipInfo, ResultEquipment;
    int buyValue = 0, buyFame = 0;
    /// `const` texts: the two currencies, and the kind of equipment.
    std::string buyValueType, buyValueType2, equipVauleType;

    void InitDevilPage();
    void SendDevilList();
    void SendDevilList_Res(const DevilShopListRes& answer);
    void Setmoney();
    const Ref<InvenUI>& GetInvenUI() const { return InvenUICompo; }
    void SendItemInfo(const EquipmentPtr& piece);
    void SetBuyValue();
    void setSlotNumber(int slot) { SlotNumber = slot; }
    void setItemInfo(bool shown) { ItemInfo->setActive(shown); }
    void OnButtonBuyItemButton();
    void SendBuyDevilItem();
    void SendBuyDevilItem_Res(const BuyDevilShopRes& answer, int slot);
    /// For a second, on the screen, which stays active when the page is left within it.
    void StartResult();
    void Open_GetItem_Popup(const EquipmentPtr& piece);

private:
    TimedNotice m_resultNotice;
    /// The offering points that count towards the price, whose icon it shows when they are its currency.
    int64_t heldPoints();
};

class DevilUI_Top : public Component {
public:
    Ref<Text> TitleText;
    Ref<InvenUI> InvenWindow;

    void setinit() { SetTitle(); }
    void SetTitle();
    void OnButtonExit();
};
