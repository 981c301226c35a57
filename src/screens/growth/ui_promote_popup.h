#pragma once

#include "net/records.h"
#include "net/response.h"
#include "screens/growth/growth_popup.h"

struct PromotePreviewRes : Response {
    struct AddStat {
        int strength = 0, hardness = 0, vitality = 0, agility = 0;
        RECORD(AddStat, strength, hardness, vitality, agility)
    };
    struct Data {
        AddStat addStat;
        RECORD(Data, addStat)
    };
    Data data;
    DERIVED_RECORD(PromotePreviewRes, Response, data)
};

struct PromoteRes : Response {
    struct Data {
        Character changeCharacter;
        RECORD(Data, changeCharacter)
    };
    Data data;
    DERIVED_RECORD(PromoteRes, Response, data)
};

/// Re-rolls the selection's four base stats: a paid preview, which the player applies or drops.
class UI_Promote_Popup : public GrowthPopup {
public:
    enum class PromotionType { None = -1, TypeC, TypeB, TypeA, TypeS };
    enum class BottomButtonStatus { Promotion, Confirm, Max };
    enum class CharStatusType { strength, hardness, vitality, agility };
    static constexpr int StatCount = 4;
    /// By CharStatusType.
    using Stats = std::array<int, StatCount>;

    Ref<Node> promotionButtonZone, promotionConfirmZone, promotionEndedZone;
    Ref<Text> char_level;
    // By CharStatusType.
    std::vector<Ref<Text>> now_value, max_value, expect_value, expect_value_delta;
    std::vector<Ref<Image>> ar_CharNewValueDelta_ImageUI;
    // By PromotionType.
    std::vector<Ref<Node>> buttonType;
    std::vector<Ref<Text>> price_Type;
    std::vector<Ref<Image>> IconType;
    SpritePtr expectPlusBgSprite, expectMinusBgSprite, Gold, Cash, TestC, TestB, TestA, TestS;
    Color expectTextPlusColor = Color::bytes(175, 71, 131), expectTextMinusColor = Color::bytes(0, 0, 0);

    PromotionType m_Selected_PromotionType = PromotionType::None;
    BottomButtonStatus currnet_button_state = BottomButtonStatus::Promotion;
    bool DemoMode = false;
    int account_level = 0;
    /// The currency of the price tested last.
    int resourceType = 0;
    bool is_Push_Confirm_Promote = false, isContinuous = false;
    float time = 0;
    /// A preview is under way; others are dropped meanwhile.
    bool PromoteFlag = false;

    void open_Popup();
    void close_Popup() { playClosing(); }
    void Open() override;
    void Close() override;
    /// Only warns when the selection is no owned character.
    void showCurrentData() const;
    void readFormatStringFromDB();
    void update_Char_StatusUI(CharStatusType row, int current, int cap, int expected, int change);
    void update_Char_BaseStat_UI(const Stats& stats, int64_t power);
    /// Draws a type's price and tells whether it can be paid.
    bool settingNeedItem(PromotionType type);
    /// A negative price leaves its label alone.
    void updatePriceText(int priceC, int priceB, int priceA, int priceS);
    void swapButtonZone(BottomButtonStatus status);
    void resetButtonZone(bool showingMotion_);
    void updateVIPButtonStatus();

    void pointerDown(PromotionType type);
    void pointerUp() { is_Push_Confirm_Promote = false; }
    void onClick_PromoteType(PromotionType type);
    void onClick_Promotion_Apply() { Accept_Character_Develop(); }
    void onClick_Promotion_Cancel();

    void Send_Promote_view();
    void Promote_View_res(const PromotePreviewRes& answer);
    void Accept_Character_Develop();
    void Character_Develop_res(const PromoteRes& answer);

private:
    void onStart() override;
    void onUpdate() override;
    void onDisable() override { pointerUp(); }
    void showStats(const CharacterRecord& unit);
    JsonObject requestKeys() const;

    Stats m_current{}, m_caps{};
};
