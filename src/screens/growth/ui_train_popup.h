#pragma once

#include "net/records.h"
#include "net/response.h"
#include "screens/growth/growth_popup.h"

class UI_Skill;
struct Skill_PlayBase;

struct TrainRes : Response {
    struct Data {
        Character updateCharacter;
        bool great_check = false, super_great_check = false;
        RECORD(Data, updateCharacter, great_check, super_great_check)
    };
    Data data;
    DERIVED_RECORD(TrainRes, Response, data)
};

struct Get_Skill_Res : Response {
    struct Data {
        Character updateCharacter;
        RECORD(Data, updateCharacter)
    };
    Data data;
    DERIVED_RECORD(Get_Skill_Res, Response, data)
};

/// Lights the selection's stars with books, and awakens it once ten are lit. The server decides every step.
class UI_Train_PopUp : public GrowthPopup {
public:
    enum class PageState { Select, Skill, Max };
    enum class StatusType { Attack, Defence, Vital, Crit_Atk, Acc, Guard_Def, LifeSteal, Regen };
    enum class SelectTrainButton { Tier1, Tier2, Tier3, Tier4 };
    static constexpr int StatCount = 8, StarCount = 10;

    SpritePtr Y_star, B_star, success, super_success;
    Ref<Node> trainButtonArea, AwakeButtonArea, MaxButtonArea, SkillInfoObject;
    /// By StatusType: the value, the awakening bonus, and what the next step adds to it.
    std::vector<Ref<Text>> ar_Current_State_TextUI, ar_Percent_TextUI, ar_Char_Next_Stat_TextUI;
    /// By tier: a book's name and how many are held.
    std::vector<Ref<Text>> ar_need_item_text, ar_train_count_text;
    std::vector<Ref<Image>> StarImages;
    Ref<Text> awaken_level, expText, SkillName, SkillText, Need_Item_text, Need_Skill_Text;
    Ref<Image> scroolBar, SkillIcon, Need_Item, Need_Cash, SuccessEffectUI;
    Ref<FadeGroup> SuccessEffectUI_Canvas_Group;
    Ref<UI_Skill> SkillComponuet;

    SelectTrainButton selectTrainType = SelectTrainButton::Tier1;
    PageState _Cur_Page = PageState::Select;
    int curExp = 0, reqExp = 0;
    /// The grade number, 1 to 6, which is also the grade's highest awakening level.
    int rank = 0;
    int starIndex = 0, starcount = 0, currentAwakenLevel = 0;
    std::vector<int> starValue;
    /// The bonuses drawn, in ten-thousandths.
    std::array<float, StatCount> ar_percent_vaule{};
    std::array<std::string, StatCount> Stat_Text_UI_Format;
    std::string exp_format, percentStateFormat;
    /// Loaded as the other formats are, and shown nowhere.
    std::string fixedDataFormat, unableStateFormat;
    bool TriggerDown = false, isContinuous = false;
    float ClickTime = 0;
    /// A training or an awakening is under way; others are dropped meanwhile.
    bool trainFlag = false;

    void Open_PopUp();
    void Close_PopUp();
    void SetStringFormat();
    void SetUIText();
    void SetTrainItemData();
    void InitCharDate();
    void UpdateStatusTypeUI(StatusType row, int64_t value, int bonus);
    void UpdateDelta(StatusType row, float delta);
    void update_Char_BasicUI_Icon(const std::string& grade, const std::string& model, int awakenLevel);
    void SetExpValue();
    void swapButtonZone(PageState page);
    void setAddStar();

    void OnClickTeirTrain(SelectTrainButton tier) { selectTrainType = tier; }
    void OnTrrigerDownTeir(SelectTrainButton tier);
    void OnTrrigerUpTeir(SelectTrainButton tier);
    void sendTrainMessage();
    void sendTrainMessage_res(const TrainRes& answer);
    void SetSuccessEffect(const TrainRes& answer);
    void onGrateSuccess() { showSuccess(success); }
    void onSuperSuccess() { showSuccess(super_success); }

    // The awakening page (awakening_page.cpp).
    void SetStar();
    void updatdAwakeDeltaInfo();
    void updateAwakenItem();
    void SettingAwakePage() { updateAwakenItem(); }
    void OnClickCharStarUp() { character_awaken(); }
    void character_awaken();
    void sendAwakenMessage_res(const Get_Skill_Res& answer);
    void updateSkillData();
    void resetSkillInfo();

private:
    /// 0 for a text that is no grade.
    static int gradeNumber(std::string_view grade);

    void onUpdate() override;
    void onDisable() override { endHold(); }
    void endHold() { TriggerDown = isContinuous = false; }
    void trainOrAskForBooks(SelectTrainButton tier);
    void takeAnswer(const Response& answer, const Character& record);
    std::string percentText(float tenThousandths) const;
    void showSuccess(const SpritePtr& picture);
    int shownGrade() const;
    bool previewSkill(const Skill_PlayBase& skill);

    Tween m_successEffect;
};
