/*
 * Draws a character's training page and turns presses on the book buttons into training requests,
 * one at a time. Opening loads the text formats, then the book names and counts, then the
 * character's values, which are drawn with those formats. A press records the tier, and its
 * release, or onUpdate during a hold, sends the request if a book is held. The answer is first
 * applied to the local holdings and growth, and the page is then redrawn from them.
 */
#include "screens/growth/ui_train_popup.h"

#include "app/art_registries.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "data/query_log.h"
#include "engine/core/strings.h"
#include "engine/widgets/fade_group.h"
#include "engine/widgets/image.h"
#include "net/api_request.h"
#include "screens/growth/ui_skill.h"
#include "screens/team/team_ui.h"
#include "ui/buy_resource_popup.h"
#include "ui/popup.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

#include <map>
#include <numeric>
#include <span>

REGISTER_COMPONENT(UI_Train_PopUp, GrowthPopup, Y_star, B_star, success, super_success, trainButtonArea,
                   AwakeButtonArea, MaxButtonArea, SkillInfoObject, ar_Current_State_TextUI, ar_Percent_TextUI,
                   ar_Char_Next_Stat_TextUI, ar_need_item_text, ar_train_count_text, StarImages, awaken_level, expText,
                   SkillName, SkillText, Need_Item_text, Need_Skill_Text, scroolBar, SkillIcon, Need_Item, Need_Cash,
                   SuccessEffectUI, SuccessEffectUI_Canvas_Group, Close_PopUp, OnClickTeirTrain, OnTrrigerDownTeir,
                   OnTrrigerUpTeir, OnClickCharStarUp, SettingAwakePage, updateSkillData, setAddStar);

namespace {

// Ids count up from these in enum order: books 80 to 83 by SelectTrainButton, stat titles 29410 to
// 29417 by StatusType.
constexpr int FirstBook = 80, FirstStatText = 29410;

// This popup logs each of its queries before it runs.
std::string loggedUiText(int id) {
    logQuery(LogLevel::Warning, textQuery("string_ui"), id);
    return uiText(id, RepeatedRow::Last);
}

/// The rows of one query, each given to the item of its id, read in order until every item has had one; an id read
/// again replaces what its earlier row gave, and a row of no item's id gives nothing. So a row repeated later than all
/// of them is never read, and neither a repeated nor a missing row moves another item's text. An item without a row
/// gets nothing. Each row holds the id first and the value last.
template <class Value>
std::map<int, Value> valuesById(const std::string& query, std::span<const int> ids) {
    std::map<int, Value> values;
    for (const Row& row : masterDb().query(query)) {
        // The count of distinct ids read ends the loop, so the ids given must not repeat, or it
        // would run through every row. With ids 80 to 83, rows 80, 81, 81, 82, 83 fill four
        // entries, and a sixth row is not used.
        if (values.size() == ids.size()) break;
        const int id = row[0];
        // The conversion is called by name so that the column is read as exactly Value, text for
        // the formats and int for the titles.
        if (std::ranges::find(ids, id) != ids.end()) values[id] = row[row.size() - 1].operator Value();
    }
    return values;
}

std::vector<int> idsFrom(int first, size_t count) {
    std::vector<int> ids(count);
    std::iota(ids.begin(), ids.end(), first);
    return ids;
}

std::string listed(std::span<const int> ids) {
    std::vector<std::string> texts;
    for (const int id : ids) texts.push_back(toText(id));
    return join(texts, ", ");
}

// The stat titles' formats, all in one query, by the titles' ids.
std::map<int, std::string> loggedStatFormats(std::span<const int> ids) {
    const std::string query = fmt::format("SELECT string_ui_id, {} FROM string_ui WHERE string_ui_id IN ({})",
                                          sqlName(languageColumn()), listed(ids));
    Debug::LogWarning(query);
    return valuesById<std::string>(query, ids);
}

// The four books' title texts, by the books' ids.
std::map<int, int> loggedBookTitles(std::span<const int> ids) {
    // The title id must stay the last column, as valuesById takes its value from there;
    // refernce_item_title_name is passed over.
    const std::string query = fmt::format(
        "SELECT item_id, refernce_item_title_name, item_title_name FROM item WHERE item_id IN ({})", listed(ids));
    Debug::LogWarning(query);
    return valuesById<int>(query, ids);
}

// A book's name is its title text, read from `string_text` whatever table the item names for it.
std::string loggedBookName(int titleId) {
    logQuery(LogLevel::Warning, textQuery("string_text"), titleId);
    return nameText(titleId, RepeatedRow::Last);
}

}  // namespace

// Counts from 1 so that 0 is left to mean no grade: "n" gives 1, "ssr" 4 and "lr" 6. The match is
// exact, so capitals give 0.
int UI_Train_PopUp::gradeNumber(std::string_view grade) {
    constexpr std::array<std::string_view, 6> grades{"n", "r", "sr", "ssr", "ur", "lr"};
    const auto found = std::ranges::find(grades, grade);
    return found == grades.end() ? 0 : int(found - grades.begin()) + 1;
}

void UI_Train_PopUp::Open_PopUp() {
    if (!SkillComponuet) SkillComponuet = teamUI->m_UI_Skill;
    // A success shown just before a quick close would otherwise go on over the opening.
    m_successEffect.kill();
    SuccessEffectUI_Canvas_Group->setAlpha(0);
    resetStaticTexts(*this, RepeatedRow::Last);
    // Must come before InitCharDate, which formats each stat with what this loads; without
    // percentStateFormat every bonus would read "(0%)".
    SetStringFormat();
    SetUIText();
    InitCharDate();
    playOpening();
}

void UI_Train_PopUp::Close_PopUp() {
    ar_percent_vaule = {};
    starcount = currentAwakenLevel = 0;
    playClosing();
}

void UI_Train_PopUp::SetStringFormat() {
    const std::vector<int> ids = idsFrom(FirstStatText, StatCount);
    auto formats = loggedStatFormats(ids);
    // A title without its text shows none, not that of the language shown before.
    for (size_t row = 0; row < StatCount; ++row) Stat_Text_UI_Format[row] = std::move(formats[ids[row]]);
    // These four are fetched only while empty, so a later opening runs no query for those already
    // loaded, whereas the stat titles are read at each opening.
    if (exp_format.empty()) exp_format = loggedUiText(1703);
    if (fixedDataFormat.empty()) fixedDataFormat = loggedUiText(1718);
    if (percentStateFormat.empty()) percentStateFormat = loggedUiText(1701);
    if (unableStateFormat.empty()) unableStateFormat = loggedUiText(1517);
}

// All title ids come from one query, then each name from a query of its own. A book without an
// item row gets an empty label and no name query.
void UI_Train_PopUp::SetUIText() {
    const std::vector<int> books = idsFrom(FirstBook, ar_need_item_text.size());
    const auto titles = loggedBookTitles(books);
    SetTrainItemData();
    for (size_t book = 0; book < books.size(); ++book) {
        const auto title = titles.find(books[book]);
        setText(ar_need_item_text[book], title == titles.end() ? "" : loggedBookName(title->second));
    }
}

// Labels stand in tier order, so the first shows book 80. The counts are those held locally, so an
// answer's holdings must be applied before this runs.
void UI_Train_PopUp::SetTrainItemData() {
    int book = FirstBook;
    for (const Ref<Text>& label : ar_train_count_text) label->setText(toText(heldConsumables(book++)));
}

// Copies the shown unit into the page's fields and redraws from them; with no unit, the page stays
// as it was. It runs at opening and after each answer.
void UI_Train_PopUp::InitCharDate() {
    const auto unit = shownUnit();
    if (!unit) return;
    using enum StatusType;
    UpdateStatusTypeUI(Attack, unit->m_character_final_attack, unit->add_Percent_attack);
    UpdateStatusTypeUI(Defence, unit->m_character_final_defense, unit->add_Percent_defense);
    UpdateStatusTypeUI(Vital, unit->m_character_final_hp, unit->add_Percent_hp);
    UpdateStatusTypeUI(Crit_Atk, unit->m_character_final_critical_attack, unit->add_Percent_critical_attack);
    UpdateStatusTypeUI(Acc, unit->m_character_final_Hit, unit->add_Percent_attack_hit);
    UpdateStatusTypeUI(Guard_Def, unit->m_character_final_guard_defence, unit->add_Percent_guard_defence);
    // These two stats have only a bonus to show, so their value is passed as 0.
    UpdateStatusTypeUI(LifeSteal, 0, unit->add_Percent_bloodsucking);
    UpdateStatusTypeUI(Regen, 0, unit->add_Percent_hp_recovery);
    starValue = unit->star;
    currentAwakenLevel = unit->m_character_awaken_level;
    update_Char_BasicUI_Icon(unit->m_Rank, unit->m_character_model_name, currentAwakenLevel);
    showNameAndPower(unit->m_character_name, unit->m_character_Nickname, unit->m_Power);
    // curExp, like the star fields, has to be set before the calls below, since SetExpValue draws
    // from the field and takes no argument.
    curExp = unit->starExp;
    starIndex = unit->starIndex;
    SetStar();
    updatdAwakeDeltaInfo();
    SetExpValue();
}

std::string UI_Train_PopUp::percentText(float tenThousandths) const {
    // Zero has no sign, and without a loaded format there is nowhere to insert one.
    if (tenThousandths == 0 || percentStateFormat.empty()) return "(0%)";
    // The sign goes behind the opening bracket, which may be a character of several bytes.
    size_t second = 1;
    while (second < percentStateFormat.size() && (percentStateFormat[second] & 0xC0) == 0x80) ++second;
    std::string format = percentStateFormat;
    format.insert(second, tenThousandths < 0 ? "-" : "+");
    // The sign is already in the format, so the number goes in without its own. Whole-number
    // division drops the fraction: 1250 gives 12, with a plus before it.
    return formatText(format, int64_t(std::abs(tenThousandths)) / 100);
}

void UI_Train_PopUp::UpdateStatusTypeUI(StatusType row, int64_t value, int bonus) {
    const auto index = size_t(row);
    setText(ar_Current_State_TextUI.at(index), formatText(Stat_Text_UI_Format[index], value));
    ar_percent_vaule[index] = float(bonus);
    ar_Percent_TextUI.at(index)->setText(percentText(float(bonus)));
}

void UI_Train_PopUp::UpdateDelta(StatusType row, float delta) {
    ar_Char_Next_Stat_TextUI.at(size_t(row))->setText(percentText(delta));
}

void UI_Train_PopUp::update_Char_BasicUI_Icon(const std::string& grade, const std::string& model, int awakenLevel) {
    // An unknown grade gives 0 and leaves the former rank in place.
    if (const int number = gradeNumber(grade)) rank = number;
    showPortrait(grade, model);
    setText(awaken_level, formatText(loggedUiText(868) + " {0}", awakenLevel));
}

// With no experience required, the text is empty and the bar full, which also avoids dividing by
// zero. Otherwise 30 of 120 fills a quarter.
void UI_Train_PopUp::SetExpValue() {
    expText->setText(reqExp > 0 ? formatText(exp_format, curExp, reqExp) : "");
    scroolBar->setFillAmount(reqExp > 0 ? float(curExp) / float(reqExp) : 1);
}

void UI_Train_PopUp::swapButtonZone(PageState page) {
    // Training is sent only from the Select page, so a hold must not run on into another one.
    if (page != PageState::Select) endHold();
    _Cur_Page = page;
    switchZone(page == PageState::Skill ? AwakeButtonArea : page == PageState::Max ? MaxButtonArea : trainButtonArea);
}

void UI_Train_PopUp::setAddStar() {
    if (++starcount < std::ssize(starValue)) starValue[starcount] = 1;
}

void UI_Train_PopUp::OnTrrigerDownTeir(SelectTrainButton tier) {
    selectTrainType = tier;
    TriggerDown = true;
}

void UI_Train_PopUp::OnTrrigerUpTeir(SelectTrainButton tier) {
    // Read before endHold clears both flags. A release trains only if the press is still active
    // and has not become continuous; otherwise it just ends the hold.
    const bool tapped = TriggerDown && !isContinuous;
    endHold();
    if (tapped) trainOrAskForBooks(tier);
}

void UI_Train_PopUp::onUpdate() {
    if (TriggerDown) stepHold(ClickTime, isContinuous, [this] { trainOrAskForBooks(selectTrainType); });
}

// Tier3 has the value 2 and so stands for book 82. With none held, TriggerDown is cleared first,
// or onUpdate would go on stepping the hold behind the purchase popup.
void UI_Train_PopUp::trainOrAskForBooks(SelectTrainButton tier) {
    if (heldConsumables(FirstBook + int(tier)) > 0) return sendTrainMessage();
    TriggerDown = false;
    Buy_Resource_Popup::Open_Buy_Resource_Popup(Buy_Resource_Popup::MsgType::buy_Battle, [this] { Close_PopUp(); });
}

void UI_Train_PopUp::sendTrainMessage() {
    // A hold can ask again before the last answer is in; trainFlag drops such calls until the
    // finished callback clears it.
    if (_Cur_Page != PageState::Select || trainFlag) return;
    trainFlag = true;
    send(this,
         ApiRequest::character_train(
             {{"character_id", teamUI->m_Current_UnitID}, {"book_id", FirstBook + int(selectTrainType)}}),
         &UI_Train_PopUp::sendTrainMessage_res, {.finished = [this] { trainFlag = false; }});
}

// The order matters: InitCharDate reads the local unit, so drawing before applyGrowth would show
// the values from before the step.
void UI_Train_PopUp::takeAnswer(const Response& answer, const Character& record) {
    applyHoldings(answer, Holdings::Consumables);
    applyGrowth(record);
    InitCharDate();
    redrawMiddlePanel();
}

void UI_Train_PopUp::sendTrainMessage_res(const TrainRes& answer) {
    takeAnswer(answer, answer.data.updateCharacter);
    SetTrainItemData();
    if (answer.data.great_check) Debug::LogWarning(toText(answer.data.updateCharacter.starExp));
    SetSuccessEffect(answer);
}

void UI_Train_PopUp::SetSuccessEffect(const TrainRes& answer) {
    // If both flags are set, the super effect starts second and showSuccess kills the first, so
    // the super picture is the one seen.
    if (answer.data.great_check) onGrateSuccess();
    if (answer.data.super_great_check) onSuperSuccess();
}

// Plays the picture in, then fades in the close button and plays the picture out. m_successEffect
// holds whichever half is running, so one kill stops the effect at either stage.
void UI_Train_PopUp::showSuccess(const SpritePtr& picture) {
    const auto play = [this](bool entering, Action then) {
        return gameApi::ui::play_popup_showing_seq(entering, SuccessEffectUI->node(), SuccessEffectUI_Canvas_Group,
                                                   std::move(then));
    };
    m_successEffect.kill();
    SuccessEffectUI->setSprite(picture);
    // play is captured by copy, as the local one is gone by the time the first half ends.
    m_successEffect = play(true, [this, play] {
        fadeInCloseButton();
        m_successEffect = play(false, {});
    });
}
