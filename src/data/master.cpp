/*
 * Looks up texts, constants and tuning values in the master database. A text is found in two
 * steps: a reference id leads through `index_column` to the name of a text table, and a text id
 * then picks the row there, read in the column of the player's language. Where an id may repeat,
 * the caller's rule says whether the first or the last row counts, and it is passed down unchanged
 * through both steps. Results are not cached, so a repeated lookup queries again.
 */
#include "data/master.h"

#include "data/data_manager.h"
#include "data/master_reads.h"
#include "data/query_log.h"
#include "engine/core/strings.h"

namespace {

/// The text that an item's reference and text id name.
constexpr MasterRead ItemText{"{}", "", "", "{text_id} language"};

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{
    {
        {"const", "const_id", "", "const"},
        {"index_column", "table_index_id", "", "_index_name table_index_column_name"},
        {"parameter",
         "parameter_id refernce_parameter_column_id_1 refernce_parameter_column_id_2 refernce_parameter_column_id_3 "
         "refernce_parameter_column_id_4 refernce_parameter_column_id_5 refernce_parameter_column_id_6 "
         "refernce_parameter_column_id_7 refernce_parameter_column_id_8 refernce_parameter_column_id_9 "
         "refernce_parameter_column_id_10 refernce_parameter_column_id_11 refernce_parameter_column_id_12 "
         "refernce_parameter_column_id_13 refernce_parameter_column_id_14 refernce_parameter_column_id_15 "
         "refernce_parameter_const_id_1 refernce_parameter_const_id_2 refernce_parameter_const_id_3 "
         "refernce_parameter_const_id_4 refernce_parameter_const_id_5 refernce_parameter_const_id_6 "
         "refernce_parameter_const_id_7 refernce_parameter_const_id_8 refernce_parameter_const_id_9 "
         "refernce_parameter_const_id_10 refernce_parameter_const_id_11 refernce_parameter_const_id_12 "
         "refernce_parameter_const_id_13 refernce_parameter_const_id_14 refernce_parameter_const_id_15",
         "parameter_value_1 parameter_value_2 parameter_value_3 parameter_value_4 parameter_value_5 parameter_value_6 "
         "parameter_value_7 parameter_value_8 parameter_value_9 parameter_value_10 parameter_value_11 "
         "parameter_value_12 parameter_value_13 parameter_value_14 parameter_value_15"},
        {"string_msg", "string_msg", "", "Kor Japanese English Chinese"},
        {"string_shop", "string_shop_id", "", "Kor Japanese English Chinese"},
        {"string_skill", "string_skill_id", "", "Kor Japanese English Chinese"},
        {"string_text", "string_text_id", "", "Kor Japanese English Chinese"},
        {"string_ui", "", "", "string_ui_id Kor Japanese English Chinese"},
    },
    {
        // An item's name, second name and description: a text of whatever table the reference names, when it has one.
        {.table = "item", .column = "refernce_item_title_name", .target = ItemText, .skipsMissing = true},
        {.table = "item", .column = "refernce_item_second_name", .target = ItemText, .skipsMissing = true},
        {.table = "item", .column = "refernce_item_text", .target = ItemText, .skipsMissing = true},
    }};

}  // namespace

using namespace engine;

namespace {

// Rows must not be empty, as front() and back() are undefined then; the callers test for that
// first.
template <class Rows>
auto& keptOf(Rows& rows, RepeatedRow keep) {
    return keep == RepeatedRow::First ? rows.front() : rows.back();
}

// Joins column and number, so "parameter_value" and 3 read `parameter_value_3`. The table has
// numbers 1 to 15. A missing row gives an empty cell, which the callers convert to their number
// type.
Cell parameterCell(int id, std::string_view column, int n, RepeatedRow keep) {
    const auto row = parameterRow(id, keep);
    return row ? (*row)[fmt::format("{}_{}", column, n)] : Cell();
}

}  // namespace

std::optional<Row> keptRow(std::vector<Row> rows, RepeatedRow keep) {
    if (rows.empty()) return std::nullopt;
    return std::move(keptOf(rows, keep));
}

// Asks the data manager anew on each call, so a database opened later is picked up without further
// steps.
Database& masterDb() {
    auto& database = dataManager().DataBase;
    if (!database) throw DatabaseError("the master database is not open");
    return *database;
}

qel::Enum::Language currentLanguage() { return userData().option.language.lanInGame; }

// The string value of the language enum doubles as a column name, so the two must agree, as in
// "English".
std::string languageColumn() { return qel::Extension::GetEnumStringValue(currentLanguage()); }

std::string textIdColumn(std::string_view table) {
    return table == "string_msg" ? std::string(table) : fmt::format("{}_id", table);
}

// An empty idColumn selects the usual one: for `string_ui` in English the query reads English from
// `string_ui` where `string_ui_id` matches.
std::string textQuery(std::string_view table, std::string_view idColumn) {
    return fmt::format("SELECT {} FROM {} WHERE {} = ?", sqlName(languageColumn()), sqlName(table),
                       sqlName(idColumn.empty() ? textIdColumn(table) : idColumn));
}

// Builds one query with a sub-select per id, so a single row holds the texts in the order of the
// ids, with null for a missing one. `string_ui` only supplies the row to hang them on, whatever
// table the texts come from. At least one id is needed, or the SELECT has no columns.
std::string textsRowQuery(std::string_view table, std::span<const int> ids) {
    std::vector<std::string> columns;
    for (const int id : ids) columns.push_back(concat("(", filledQuery(textQuery(table), id), ")"));
    return concat("SELECT ", join(columns, ", "), " FROM string_ui LIMIT 1");
}

// Puts the value in place of every question mark, without quotes. It suits queries with plain
// marks; in a numbered one such as "?1" the digit would stay behind the value.
std::string filledQuery(std::string_view query, const Cell& value) { return replaceAll(query, "?", value.asString()); }

void logQuery(LogLevel level, std::string_view query, const Cell& value) { writeLog(level, filledQuery(query, value)); }

// Writes the two queries of a referenced text to the log. The table name in the second is itself
// looked up in the database, and without a usable table only the first is logged.
void logReferencedText(LogLevel level, const Cell& reference, const Cell& id, RepeatedRow keep) {
    logQuery(level, IndexColumnQuery, reference);
    if (const auto table = referencedTable(reference, keep)) logQuery(level, textQuery(*table), id);
}

std::optional<std::string> findText(std::string_view table, const Cell& id, RepeatedRow keep,
                                    std::string_view idColumn) {
    const auto texts = masterDb().column<std::string>(textQuery(table, idColumn), id);
    return texts.empty() ? std::nullopt : std::optional(keptOf(texts, keep));
}

// Unlike findText, logs a missing row, so it suits ids that are expected to exist.
std::string masterText(std::string_view table, const Cell& id, RepeatedRow keep) {
    const auto text = findText(table, id, keep);
    if (!text) logWarning("missing text: {} {}", table, std::string(id));
    return text.value_or("");
}

std::string withLineBreaks(std::string_view text) { return replaceAll(text, "/n", "\n"); }

std::optional<IndexColumn> findIndexColumn(const Cell& reference, RepeatedRow keep) {
    const auto rows = masterDb().query(IndexColumnQuery, reference);
    if (rows.empty()) return std::nullopt;
    const Row& row = keptOf(rows, keep);
    // Read by position: IndexColumnQuery has to select the table name first and the column name
    // second.
    return IndexColumn{row[0], row[1]};
}

std::vector<IndexColumn> indexColumns(const Cell& reference) {
    std::vector<IndexColumn> targets;
    for (const Row& row : masterDb().query(IndexColumnQuery, reference)) targets.push_back({row[0], row[1]});
    return targets;
}

std::vector<ReferencedTextIds> referencedTextIds(std::string_view table, std::string_view idColumn, const Cell& id,
                                                 std::string_view reference,
                                                 std::initializer_list<std::string_view> keys) {
    // "?1" stands for the id wherever it is repeated.
    const auto ofId = [&](std::string_view column) {
        // With one numbered mark throughout, a single bound id serves the reference and all the
        // keys.
        return fmt::format("SELECT {} FROM {} WHERE {} = ?1", sqlName(column), sqlName(table), sqlName(idColumn));
    };
    std::string query = "SELECT _index_name, table_index_column_name";
    for (const std::string_view key : keys) query += fmt::format(", ({})", ofId(key));
    // IN rather than an equals sign lets rows that repeat the id contribute each of their
    // references.
    query += fmt::format(" FROM index_column WHERE table_index_id IN ({})", ofId(reference));
    std::vector<ReferencedTextIds> found;
    for (const Row& row : masterDb().query(query, id)) {
        auto& entry = found.emplace_back(ReferencedTextIds{{row[0], row[1]}, {}});
        // Cells 0 and 1 hold the table and column, so the ids start at 2: with two keys they are
        // cells 2 and 3, in the order of `keys`.
        for (size_t k = 0; k < keys.size(); ++k) entry.ids.push_back(row[2 + k]);
    }
    return found;
}

std::optional<std::string> referencedTable(const Cell& reference, RepeatedRow keep) {
    const auto target = findIndexColumn(reference, keep);
    // The name comes from downloaded data, so it must be a plain one before it goes near a query.
    // A table that does not exist ends here as nothing, where findText would throw.
    if (!target || !isSqlName(target->table) || !masterDb().hasTable(target->table)) return std::nullopt;
    return target->table;
}

std::optional<std::string> referencedText(const Cell& reference, const Cell& id, RepeatedRow keep) {
    const auto table = referencedTable(reference, keep);
    return table ? findText(*table, id, keep) : std::nullopt;
}

// If m_ref_Name is "12" and row 12 of `index_column` names `string_text`, the name is the text
// there whose id is m_Name. A gap in either step gives the empty text without a warning.
std::string itemName(const Item_base& item, RepeatedRow keep) {
    return referencedText(item.m_ref_Name, item.m_Name, keep).value_or("");
}

std::string itemSecondName(const Item_base& item, RepeatedRow keep) {
    return referencedText(item.m_ref_Second_Name, item.m_Second_Name, keep).value_or("");
}

std::string itemDescription(const Item_base& item, RepeatedRow keep) {
    return withLineBreaks(referencedText(item.m_ref_Text, item.m_Text, keep).value_or(""));
}

std::optional<std::string> findConstText(const Cell& id, RepeatedRow keep) {
    const auto texts = masterDb().column<std::string>(ConstTextQuery, id);
    return texts.empty() ? std::nullopt : std::optional(keptOf(texts, keep));
}

std::string constText(const Cell& id, RepeatedRow keep) { return findConstText(id, keep).value_or(""); }

// Relies on split giving at least one piece, which for text without an underscore is the whole
// text.
std::string gradeSuffix(std::string_view text) { return split(text, '_').back(); }

std::optional<Row> parameterRow(int id, RepeatedRow keep) {
    return keptRow(masterDb().query("SELECT * FROM parameter WHERE parameter_id = ?", id), keep);
}

// Each call fetches the whole row again; for several values of one row, parameterRow needs only
// one query.
float parameterValue(int id, int n, RepeatedRow keep) { return parameterCell(id, "parameter_value", n, keep); }

int parameterInt(int id, int n, RepeatedRow keep) { return parameterCell(id, "parameter_value", n, keep); }

int parameterConstId(int id, int n, RepeatedRow keep) {
    return parameterCell(id, "refernce_parameter_const_id", n, keep);
}
