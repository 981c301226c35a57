/*
 * Fills a screen's fixed labels from the text tables. The `textId` attribute leaves a StaticLabel
 * on a Text; on request a filler gathers those below it, joins them to the groups set in code and
 * runs one query for each group. Each row then goes to the labels that carry its id.
 */
#include "ui/ui_text_local.h"

#include "engine/assets/layout_tags.h"
#include "engine/core/numbers.h"
#include "ui/texts.h"

#include <fmt/ranges.h>

#include <set>

REGISTER_COMPONENT(StaticLabel, Component, table, str_no);
REGISTER_COMPONENT(StaticTextFiller, Component);
REGISTER_COMPONENT(UITextLocal, StaticTextFiller);
REGISTER_COMPONENT(ReplaceLocalizeUIText, StaticTextFiller);

namespace {

void markStaticLabel(ElementReader& element) {
    const std::string value = element.get<std::string>("textId").value();
    if (!element.node().get<Text>()) throw std::invalid_argument("textId is for a Text");
    StaticLabel& label = element.add<StaticLabel>();
    const size_t colon = value.find(':');
    if (colon != value.npos) label.table = value.substr(0, colon);
    // Without a colon, `npos` + 1 wraps to 0 and the whole value is parsed: "2100" is row 2100 of
    // the default table, while "string_msg:101" is row 101 of `string_msg`.
    label.str_no = parseInt(value.substr(colon + 1));
}

void addToGroup(std::vector<LocalizeUITextGroup_Ref>& groups, const StaticLabel& label) {
    auto group = std::ranges::find(groups, label.table, &LocalizeUITextGroup::table_name);
    // The group's position is taken from insert, since growing the vector invalidates the old one.
    // A table that code has already listed gets no second group.
    if (group == groups.end()) group = groups.insert(group, {{label.table}, textIdColumn(label.table)});
    group->ui_text_items.push_back({label.str_no, label.get<Text>()});
}

const char* typeName(const Cell& cell) { return cell.isText() ? "text" : cell.isNull() ? "null" : "number"; }

void fillGroup(const LocalizeUITextGroup_Ref& group, RepeatedRow keep) {
    // An empty group would produce a query without a table or with an empty id list.
    Debug::Assert(!group.table_name.empty() && !group.ui_text_items.empty());
    std::vector<int> ids;
    for (const auto& item : group.ui_text_items) ids.push_back(item.str_no);
    const std::string query = fmt::format("select {0},{1} from {2} where {0} in ({3});", sqlName(group.table_col),
                                          languageColumn(), sqlName(group.table_name), fmt::join(ids, ","));
    Debug::Log("로컬: QUERY: ", query);
    std::set<int> filled;
    for (const Row& row : masterDb().query(query)) {
        const std::string text = row[1];
        Debug::LogFormat("로컬: 디비데이터: string_ui_id: ({0}){1}, Kor: ({2}){3}", typeName(row[0]), row[0].asString(),
                         typeName(row[1]), text);
        // If an id comes twice, First skips the second row; otherwise that row overwrites the
        // first, so the last one stays.
        if (!filled.insert(row[0].asInt()).second && keep == RepeatedRow::First) continue;
        // Several labels may share an id, so the search goes on after a match.
        for (const auto& [id, label] : group.ui_text_items) {
            if (id == row[0].asInt()) setText(label, breakLines(text, LineBreaks::BackslashN));
        }
    }
}

}  // namespace

REGISTER_ATTRIBUTE("textId", markStaticLabel);

void StaticTextFiller::reset_StaticText(RepeatedRow keep) {
    std::optional<Groups> groups = ownGroups();
    for (const Ref<StaticLabel>& label : node()->getAllInChildren<StaticLabel>(true)) {
        // A label under a nested filler belongs to that one and is left to it.
        if (label->node()->getInParent<StaticTextFiller>().get() != this) continue;
        addToGroup(groups ? *groups : groups.emplace(), *label);
    }
    // Empty only if code set no groups and no label was found; a list that was set but holds
    // nothing gets the other warning.
    if (!groups) return Debug::LogWarning("로컬: TextItemList is null");
    if (groups->empty()) return Debug::LogWarning("로컬: TextItemList Length is 0");
    for (const auto& group : *groups) fillGroup(group, keep);
}

std::optional<StaticTextFiller::Groups> ReplaceLocalizeUIText::ownGroups() const {
    if (!textGroup) return std::nullopt;
    Groups groups;
    // Each copied group gets the default id column, `string_ui_id`, whatever its table.
    for (const LocalizeUITextGroup& group : *textGroup) groups.push_back({group});
    return groups;
}
