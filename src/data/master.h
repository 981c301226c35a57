#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/enums.h"
#include "data/fwd.h"
#include "engine/core/database.h"

// The master database, and the lookups that every screen makes in it. Bind values with "?"; a table or column name
// that comes from data goes through `engine::sqlName`. Ids of texts may be numbers or their decimal text.

/// Throws DatabaseError while no database is open.
engine::Database& masterDb();

qel::Enum::Language currentLanguage();
/// The column of the text tables in the player's language.
std::string languageColumn();
std::string textIdColumn(std::string_view table);

/// Which row a look-up keeps when a downloaded table repeats an id. Every look-up names it, since screens differ: a
/// text read through "for each row" keeps the last, one read as a sub-query of a single row keeps the first. A look-up
/// that takes every row in turn walks the rows itself.
enum class RepeatedRow { Last, First };

/// The row of a query's result that a look-up keeps; nothing when there is none.
std::optional<engine::Row> keptRow(std::vector<engine::Row> rows, RepeatedRow keep);

/// The first column of the kept row of a master query; nothing when there is no row or its value is null.
template <class T, class... Args>
std::optional<T> keptValue(RepeatedRow keep, std::string_view sql, const Args&... args) {
    const auto row = keptRow(masterDb().query(sql, args...), keep);
    if (!row || (*row)[0].isNull()) return std::nullopt;
    return (*row)[0].operator T();
}

/// A row of a text table in the player's language. Unless it is named, the id column is "<table>_id"; that of
/// `string_msg` is "string_msg". A table that is missing or has no plain name throws DatabaseError.
std::optional<std::string> findText(std::string_view table, const engine::Cell& id, RepeatedRow keep,
                                    std::string_view idColumn = {});

// The same, with the empty text for a missing row.
std::string masterText(std::string_view table, const engine::Cell& id, RepeatedRow keep);
inline std::string uiText(const engine::Cell& id, RepeatedRow keep) { return masterText("string_ui", id, keep); }
inline std::string msgText(const engine::Cell& id, RepeatedRow keep) { return masterText("string_msg", id, keep); }
inline std::string nameText(const engine::Cell& id, RepeatedRow keep) { return masterText("string_text", id, keep); }

/// Table texts write a line break as "/n".
std::string withLineBreaks(std::string_view text);

/// What an `index_column` reference points at. The names are as downloaded, not yet checked.
struct IndexColumn {
    std::string table;
    std::string column;

    bool isText() const { return column == "language"; }
};
std::optional<IndexColumn> findIndexColumn(const engine::Cell& reference, RepeatedRow keep);
/// Every `index_column` row of a reference, in the order stored.
std::vector<IndexColumn> indexColumns(const engine::Cell& reference);
/// A name read as one query: the `index_column` rows that the `reference` column of any row of `table` with the id
/// points at, in the order stored, and with each of them the text ids of the `keys` columns of the first row of the
/// id (sub-selects of a single row).
struct ReferencedTextIds {
    IndexColumn texts;
    std::vector<engine::Cell> ids;
};
std::vector<ReferencedTextIds> referencedTextIds(std::string_view table, std::string_view idColumn,
                                                 const engine::Cell& id, std::string_view reference,
                                                 std::initializer_list<std::string_view> keys);

/// The table behind a reference; nothing unless it has a plain name and exists.
std::optional<std::string> referencedTable(const engine::Cell& reference, RepeatedRow keep);
/// The text `id` of the table behind a reference; nothing when the reference, the table or the row is missing. The
/// rule picks both the reference's row and the text's.
std::optional<std::string> referencedText(const engine::Cell& reference, const engine::Cell& id, RepeatedRow keep);

// An item's texts in the player's language; empty when it has none.
std::string itemName(const Item_base& item, RepeatedRow keep);
std::string itemSecondName(const Item_base& item, RepeatedRow keep);
/// With line breaks. Only records from `Get_ItemInfo` with all columns have a description.
std::string itemDescription(const Item_base& item, RepeatedRow keep);

/// The `const` text of an id; nothing when it has no row, and empty for a null text.
std::optional<std::string> findConstText(const engine::Cell& id, RepeatedRow keep);
/// The same, empty when there is none.
std::string constText(const engine::Cell& id, RepeatedRow keep);
/// What follows the last "_", or the whole text: the grade of "character_rarity_ssr" or "item_grade_path_a".
std::string gradeSuffix(std::string_view text);

std::optional<engine::Row> parameterRow(int id, RepeatedRow keep);
// `parameter_value_<n>` and `refernce_parameter_const_id_<n>` of a tuning row; 0 when the row is missing.
float parameterValue(int id, int n, RepeatedRow keep);
int parameterInt(int id, int n, RepeatedRow keep);
int parameterConstId(int id, int n, RepeatedRow keep);

/// Fills the field that is named like its column.
#define READ_COLUMN(row, record, name) (record).name = (row)[#name]
