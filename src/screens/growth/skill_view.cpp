/*
 * Lists a unit's passive and active skills in rows, tracks the selected one and builds its
 * description. showSkills sorts both lists for the current tab, hands them to the two SkillRows
 * and restores the selection, and select then frames the row and writes the texts. A description
 * is made in two steps: skill_dec follows the part's references to table cells and turns them into
 * texts, and describe puts these into the format. Failures on that path are thrown, and
 * readingSkillTables turns them into a log line and false.
 */
#include "screens/growth/skill_view.h"

#include "app/art_registries.h"
#include "battle/skill.h"
#include "data/character_record.h"
#include "data/master_reads.h"
#include "engine/core/numbers.h"
#include "engine/core/strings.h"
#include "engine/widgets/image.h"
#include "ui/popup.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(SkillRows, Component, m_Rows, m_Marks, m_Icons);
REGISTER_COMPONENT(SkillView, UI_base, m_Skill_Popup, m_Normal_Passive, m_Normal_Active, m_Text_Skill_Name,
                   m_Text_Current_Dec, Normal_ActiveSkill_Swap);

namespace {

/// A description's value: the column that its reference names, of the part's row in the table that it names.
constexpr MasterReference valueReference(std::string_view column) {
    return {.table = "devide_skill", .column = column, .target = {"{}", "{}_id"}, .readsNamedColumn = true};
}

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{},
                            {valueReference("refernce_devide_skill_sid_skill_desc_id_value_1"),
                             valueReference("refernce_devide_skill_sid_skill_desc_id_value_2"),
                             valueReference("refernce_devide_skill_sid_skill_desc_id_value_3"),
                             valueReference("refernce_devide_skill_sid_skill_desc_id_value_4"),
                             valueReference("refernce_devide_skill_sid_skill_desc_id_value_5")}};

/// In a list, numbers up to this are counts and turns; larger ones are hundredths.
constexpr int LargestCount = 10;
// The lower row of a swap may be 0 or 1, so the pairs 0-1 and 1-2 can be exchanged and row 3 stays
// out.
constexpr int LastSwappableRow = 1;

// 150 becomes 1.5 and 200 becomes 2. Fifteen significant digits drop the trailing zeros as well as
// the rounding noise of the multiplication.
std::string scaled(int hundredths) { return fmt::format("{:.15g}", hundredths * 0.01); }

// Resolves the reference to a table and column, then reads that cell in the part's row. An unknown
// reference or a missing row throws, so callers run this under readingSkillTables.
std::string valueCell(int reference, int partId) {
    const IndexColumn source = findIndexColumn(reference, RepeatedRow::Last).value();
    // SQL cannot bind table or column names as parameters, so these go into the text through
    // sqlName and the id alone is bound.
    const std::string sql = fmt::format("SELECT {} FROM {} WHERE {} = ?", sqlName(source.column), sqlName(source.table),
                                        sqlName(source.table + "_id"));
    // A table that repeats the part's id: the last of its rows holds the value.
    const auto rows = masterDb().query(sql, partId);
    if (rows.empty()) throw engine::DatabaseError(fmt::format("no value row for part {} in {}", partId, source.table));
    return rows.back()[0].asString();
}

/// A reference is an `index_column` id, a backslash, and "1" for a lone number that is shown as stored.
void appendValues(std::vector<std::string>& values, const std::string& reference, int partId) {
    const auto pieces = split(reference, '\\');
    const std::string cell = valueCell(parseInt(pieces.at(0)), partId);
    const auto numbers = split(cell, '/');
    for (const auto& number : numbers) {
        // The flag matters for a lone number: a cell of 150 gives 150 with flag 1 and 1.5 with any
        // other. A list goes by size instead: 3/250 gives 3 and 2.5, and 11 would already give
        // 0.11.
        const bool asStored = numbers.size() == 1 ? pieces.at(1) == "1" : parseInt(number) <= LargestCount;
        values.push_back(asStored ? std::string(number) : scaled(parseInt(number)));
    }
}

}  // namespace

// Works on its own copy of the list, so the owner's skills keep their order.
std::vector<SkillPtr> sortedSkills(std::vector<SkillPtr> skills, SkillOrder order) {
    std::ranges::stable_sort(skills, {}, [order](const SkillPtr& skill) { return (*skill).*order; });
    return skills;
}

// What the action did before it threw is not undone, so texts it has already set stay.
bool readingSkillTables(const Action& action) {
    try {
        action();
        return true;
    } catch (const std::exception&) {
        Debug::LogWarning("스킬 테이블에서 오류");
        return false;
    }
}

void SkillRows::show(std::vector<SkillPtr> skills) {
    m_Skills = std::move(skills);
    for (int row = 0; row < std::ssize(m_Rows); ++row) {
        // Rows past the end of the list get null here and are hidden; skills beyond the last row
        // are stored but not drawn.
        const SkillPtr skill = at(row);
        m_Rows[row]->setActive(skill != nullptr);
        const bool hasPart = skill && !skill->m_List_Devide_skill.empty();
        const Ref<Image>& icon = m_Icons.at(row);
        // The part is checked first, as its icon name is read from element 0. An icon whose art
        // cannot be shown is hidden too.
        icon->setActive(hasPart && showArt(icon, Art::Game, skill->m_List_Devide_skill[0]->devide_skill_icon));
        icon->setNativeSize();
    }
}

SkillPtr SkillRows::at(int row) const { return row >= 0 && row < std::ssize(m_Skills) ? m_Skills[row] : nullptr; }

void SkillRows::mark(int row) const {
    for (int each = 0; each < std::ssize(m_Marks); ++each) m_Marks[each]->setActive(each == row);
}

void SkillView::Open() {
    UI_base::Open();
    m_Skill_Popup->Set_Open();
}

void SkillView::Close() { m_Skill_Popup->Set_Close(); }

void SkillView::SetText() {
    // The captions are read as one row of sub-queries: of a repeated id the first row counts.
    resetStaticTexts(*this, RepeatedRow::First);
    useLanguageFont({m_Text_Current_Dec, m_Text_Skill_Name});
}

SkillRows& SkillView::rows(int kind) const { return kind == PassiveSkill ? *m_Normal_Passive : *m_Normal_Active; }

SkillOrder SkillView::order() const {
    return m_Type == BattleTab ? &Skill_PlayBase::m_Skill_Battle_SortOrder : &Skill_PlayBase::m_Skill_Normal_SortOrder;
}

void SkillView::showSkills(const CharacterRecord& owner) {
    rows(PassiveSkill).show(sortedSkills(owner.m_List_Passive_Skill, order()));
    rows(ActiveSkill).show(sortedSkills(owner.m_List_Active_Skill, order()));
    // The earlier selection is kept if its row still holds a skill; otherwise the first active
    // skill is taken.
    if (rows(m_Select_Skill_Type).at(m_Select_Skill_Index)) {
        select(m_Select_Skill_Type, m_Select_Skill_Index);
    } else {
        Active_Select(0);
    }
    SetText();
}

void SkillView::select(int kind, int row) {
    m_Select_Skill_Type = kind;
    // Stored before the check below, so choosing an empty row is remembered while the marks and
    // texts stay as they were.
    m_Select_Skill_Index = row;
    const SkillPtr skill = rows(kind).at(row);
    if (!skill) return;
    // Both lists are marked, the other one with -1, so that a single frame shows across the two.
    for (const int each : {ActiveSkill, PassiveSkill}) rows(each).mark(each == kind ? row : -1);
    m_Text_Skill_Name->setText(skill->m_Name);
    readingSkillTables([&] {
        if (const auto text = describe(*skill->m_List_Devide_skill.at(0))) m_Text_Current_Dec->setText(asShown(*text));
    });
}

void SkillView::swapRows(const SkillRows& active, int lowerRow) {
    const SkillPtr lower = active.at(lowerRow), higher = active.at(lowerRow + 1);
    // Both rows must hold a skill. The view is rebuilt below whether or not anything was
    // exchanged.
    if (lower && higher && lowerRow <= LastSwappableRow) Sawp(*lower, *higher);
    Create();
}

std::vector<std::string> SkillView::skill_dec(const Devide_skill& part) {
    std::vector<std::string> values;
    for (const std::string& reference :
         {part.refernce_devide_skill_sid_skill_desc_id_value_1, part.refernce_devide_skill_sid_skill_desc_id_value_2,
          part.refernce_devide_skill_sid_skill_desc_id_value_3, part.refernce_devide_skill_sid_skill_desc_id_value_4,
          part.refernce_devide_skill_sid_skill_desc_id_value_5}) {
        // A reference of 0 is skipped without leaving a gap, and a list adds several values.
        // Placeholders therefore count values, not references: after a 0, a cell of 3/250 fills
        // the first two.
        if (reference != "0") appendValues(values, reference, part.devide_skill_id);
    }
    return values;
}

// Without a format it returns before any value is read, so a part with no text cannot fail on its
// references.
std::optional<std::string> SkillView::describe(const Devide_skill& part) {
    const auto format = findText("string_skill", part.devide_skill_sid_skill_desc_id, RepeatedRow::Last);
    if (!format) return std::nullopt;
    const std::vector<std::string> values = skill_dec(part);
    auto text = tryFormatTextWith(*format, std::vector<FormatArgument>(values.begin(), values.end()));
    if (!text) {
        const int id = part.devide_skill_sid_skill_desc_id;
        throw std::runtime_error(fmt::format("skill text {} has a placeholder without its value", id));
    }
    return text;
}
