/*
 * Draws the awakening side of the training popup and sends the awakening request. SetStar turns
 * the star position into one of three pages: Select while stars are left, Skill when the next step
 * is the awakening itself, and Max at the end. For the Skill page, updateAwakenItem fills in the
 * cost and updateSkillData previews a skill that the next awaken level opens. The members
 * starcount, rank and currentAwakenLevel carry the state between these methods, so SetStar has to
 * run before updatdAwakeDeltaInfo, which reads starcount.
 */
#include "app/art_registries.h"
#include "battle/skill.h"
#include "data/character_record.h"
#include "data/master_reads.h"
#include "data/query_log.h"
#include "engine/widgets/fade_group.h"
#include "engine/widgets/image.h"
#include "net/api_request.h"
#include "screens/growth/ui_skill.h"
#include "screens/growth/ui_train_popup.h"
#include "screens/team/team_ui.h"
#include "ui/texts.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"char_ability_add_point_mat",
     "refernce_char_ability_add_point_mat_grade_const_ID char_ability_add_point_mat_awaken_level "
     "char_ability_add_point_mat_awaken_part refernce_char_ability_add_point_mat_add_skill_ID "
     "char_ability_add_point_mat_exp refernce_char_ability_add_point_mat_gold_const_ID "
     "char_ability_add_point_mat_gold char_ability_add_point_mat_material_ID_value_1"},
    {"char_awaken_ability_add_point",
     "char_awaken_ability_add_point_ID char_awaken_ability_add_point_group_ID awaken_ability_add_point_value_1 "
     "awaken_ability_add_point_value_2 awaken_ability_add_point_value_3 awaken_ability_add_point_value_4 "
     "awaken_ability_add_point_value_5 awaken_ability_add_point_value_6 awaken_ability_add_point_value_7 "
     "awaken_ability_add_point_value_8"},
    {"character",
     "character_open_passive_skill_level_2 character_open_activist_skill_level_2 "
     "character_open_activist_skill_level_3 character_open_activist_skill_level_4"},
}};

}  // namespace

namespace {

/// The ten stars of a level are its steps 1 to 10.
constexpr int AwakeningStep = 11;

// The tables name a grade by its constant id: grade 1 is 200, grade 3 is 202.
int gradeConstId(int gradeNumber) { return gradeNumber + 199; }

// The three values follow the order of the columns: grade constant, awaken level, step. Empty when
// the master has no such step; of repeated rows the last counts.
std::optional<Row> stepRow(int gradeNumber, int awakenLevel, int step) {
    return lastLoggedRow(
        "SELECT * FROM char_ability_add_point_mat WHERE (refernce_char_ability_add_point_mat_grade_const_ID, "
        "char_ability_add_point_mat_awaken_level, char_ability_add_point_mat_awaken_part) = (?)",
        {gradeConstId(gradeNumber), awakenLevel, step});
}

std::optional<Row> bonusRow(const Row& step) {
    return lastLoggedRow("SELECT * FROM char_awaken_ability_add_point WHERE char_awaken_ability_add_point_ID = ?",
                         {step["refernce_char_ability_add_point_mat_add_skill_ID"].asInt()});
}

int bonusRowCount(int gradeNumber) {
    const auto count = lastLoggedRow(
        "SELECT count(*) FROM char_awaken_ability_add_point WHERE char_awaken_ability_add_point_group_ID = ?",
        {gradeConstId(gradeNumber)});
    // A count without GROUP BY gives one row even when nothing matches, so an unknown group reads
    // as 0 here.
    return count.value()[0].asInt();
}

/// Passive skills first. The first skill of each kind is open from the start. Every row of a repeated id names keys,
/// and a key opens a skill of either kind.
std::vector<SkillPtr> skillsOpeningAt(const CharacterRecord& unit, int awakenLevel) {
    const std::array kinds{std::pair("passive", &unit.m_List_Passive_Skill),
                           std::pair("activist", &unit.m_List_Active_Skill)};
    // The keys of both kinds are gathered before any skill is matched, since a key under one kind
    // may name a skill of the other.
    std::vector<std::string> keys;
    for (const Row& row : loggedRows("SELECT * FROM character WHERE character_ID = ?", {unit.m_character_ID})) {
        for (const auto& [kind, skills] : kinds) {
            // The unit's own list bounds the slots: three active skills read the columns of levels
            // 2 and 3, a single one reads none.
            for (size_t slot = 2; slot <= skills->size(); ++slot) {
                if (row[fmt::format("character_open_{}_skill_level_{}", kind, slot)].asInt() != awakenLevel) continue;
                keys.push_back(row[fmt::format("character_{}_skill_key_{}", kind, slot)].asString());
            }
        }
    }
    std::vector<SkillPtr> opening;
    for (const auto& [kind, skills] : kinds) {
        for (const SkillPtr& skill : sortedSkills(*skills, &Skill_PlayBase::m_Skill_Normal_SortOrder)) {
            if (std::ranges::count(keys, skill->m_ID) > 0) opening.push_back(skill);
        }
    }
    return opening;
}

}  // namespace

// No selection, or a grade number below 1, counts as grade 1, so the lookups get a constant of at
// least 200.
int UI_Train_PopUp::shownGrade() const {
    const auto unit = shownUnit();
    return std::max(1, unit ? gradeNumber(unit->m_Rank) : 0);
}

void UI_Train_PopUp::SetStar() {
    starcount = std::clamp(starIndex, 0, StarCount);
    for (int star = 0; star < StarCount; ++star) StarImages.at(star)->setSprite(star < starcount ? Y_star : B_star);

    // A level takes 11 rows, ten stars and the awakening, so level 2 with 3 stars gives 2 * 11 + 3
    // + 1 = 26. The Max page comes once this reaches the grade's number of bonus rows, or once the
    // awaken level reaches the grade.
    const int position = currentAwakenLevel * AwakeningStep + starIndex + 1;
    if (position >= bonusRowCount(rank) || currentAwakenLevel >= rank) return swapButtonZone(PageState::Max);
    if (starcount < StarCount) return swapButtonZone(PageState::Select);
    swapButtonZone(PageState::Skill);
    updateAwakenItem();
    updateSkillData();
}

// Shows what the next step adds to each stat. With 3 stars that is step 4; with all ten it is step
// 11, the awakening. Once the awaken level has reached the grade no step is queried, reqExp is 0
// and the texts are emptied.
void UI_Train_PopUp::updatdAwakeDeltaInfo() {
    const int grade = shownGrade();
    const auto step = currentAwakenLevel < grade ? stepRow(grade, currentAwakenLevel, starcount + 1) : std::nullopt;
    const auto totals = step ? bonusRow(*step) : std::nullopt;
    reqExp = step ? (*step)["char_ability_add_point_mat_exp"].asInt() : 0;
    for (int row = 0; row < StatCount; ++row) {
        if (totals) {
            const float total = (*totals)[fmt::format("awaken_ability_add_point_value_{}", row + 1)].asFloat();
            // The table holds totals, not increases: a total of 12.5 with 10 already held shows
            // 2.5.
            UpdateDelta(StatusType(row), total - ar_percent_vaule[row]);
        } else {
            ar_Char_Next_Stat_TextUI.at(row)->setText("");
        }
    }
}

void UI_Train_PopUp::updateAwakenItem() {
    rank = shownGrade();
    // No further awakening exists at this level, so the icons and amounts stay as they were.
    if (currentAwakenLevel >= rank) return;
    const auto step = stepRow(rank, currentAwakenLevel, AwakeningStep);
    // Without the row each column reads as 0.
    const auto value = [&](const char* column) { return step ? (*step)[column].asInt() : 0; };

    const std::string currency = currencyText(value("refernce_char_ability_add_point_mat_gold_const_ID"));
    const bool isSpirit = teamUI->m_Current_UnitType == UnitType::SPIRIT;
    // Any other currency leaves the icon unchanged. Spirits take fixed icons, other units the art
    // named after the currency.
    if (currency == "game_money") showArt(Need_Cash, Art::Item, isSpirit ? "ui_home_info_icon_003" : currency);
    if (currency == "game_cash") showArt(Need_Cash, Art::Item, isSpirit ? "ui_home_info_icon_001" : currency);
    Need_Skill_Text->setText(toText(value("char_ability_add_point_mat_gold")));
    showArt(Need_Item, Art::Item, "icon_awaken_stone");
    Need_Item_text->setText(toText(value("char_ability_add_point_mat_material_ID_value_1")));
}

void UI_Train_PopUp::character_awaken() {
    // A second press while the request is out is dropped; the finished callback lets the next one
    // through.
    if (std::exchange(trainFlag, true)) return;
    send(this, ApiRequest::character_awaken({{"character_id", teamUI->m_Current_UnitID}}),
         &UI_Train_PopUp::sendAwakenMessage_res, {.finished = [this] { trainFlag = false; }});
}

void UI_Train_PopUp::sendAwakenMessage_res(const Get_Skill_Res& answer) {
    takeAnswer(answer, answer.data.updateCharacter);
}

void UI_Train_PopUp::resetSkillInfo() {
    SkillName->setText("스킬이름");
    SkillText->setText("스킬설명");
    SkillIcon->get<FadeGroup>()->setAlpha(0);
    SkillInfoObject->setActive(true);
}

void UI_Train_PopUp::updateSkillData() {
    resetSkillInfo();
    if (_Cur_Page == PageState::Max) return;
    useLanguageFont({SkillName, SkillText});
    const auto unit = shownUnit();
    // The first skill of each kind is open from the start, so a unit without a second one has
    // nothing to open. The placeholders then stay visible.
    if (!unit || (unit->m_List_Passive_Skill.size() < 2 && unit->m_List_Active_Skill.size() < 2)) return;
    const std::vector<SkillPtr> opening = skillsOpeningAt(*unit, currentAwakenLevel + 1);
    SkillInfoObject->setActive(!opening.empty());
    for (const SkillPtr& skill : opening) {
        // A skill that cannot be read gives way to the next one, which overwrites its name.
        if (previewSkill(*skill)) return;
    }
}

bool UI_Train_PopUp::previewSkill(const Skill_PlayBase& skill) {
    SkillIcon->get<FadeGroup>()->setAlpha(1);
    SkillName->setText(skill.m_Name);
    // The name is already set, so a failure leaves it beside the placeholder description. An empty
    // part list throws at at(0) and gives false; a missing description merely returns, which
    // counts as success and ends the caller's search.
    return readingSkillTables([&] {
        const Devide_skill& part = *skill.m_List_Devide_skill.at(0);
        // The description's format is the first query that `describe` runs.
        logGrowthQuery(textQuery("string_skill"), {part.devide_skill_sid_skill_desc_id});
        const auto description = SkillComponuet->describe(part);
        if (!description) return;
        SkillText->setText(*description);
        SkillIcon->setSprite(battleTextures().m_Dic_Sprite.at(part.devide_skill_icon));
    });
}
