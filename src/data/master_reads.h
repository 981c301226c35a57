#pragma once

#include <string_view>
#include <vector>

#include "engine/core/database.h"

// What the client reads of the master database, declared by each reader beside its query. The check of a downloaded
// master (`unreadableInMaster`) is built from these declarations and from nothing else, so a reader that reads a new
// column declares it where it reads it, and the check follows.

/// What a reader reads of one table: its columns read as whole numbers, as reals and as texts, each list separated by
/// spaces, of every row or of those that `rows` picks (an SQL condition on the table). In a table that a reference
/// names, "{}" stands for that table's name; "language" stands for the four language columns of a text table; and
/// where a table has one column for each of a number of things, "{n}" stands for 1, 2 and on, as long as the table has
/// the column `counted` with that number.
struct MasterRead {
    std::string_view table, wholes, reals = {}, texts = {}, rows = {}, counted = {};
};

/// A column whose values are ids of `index_column` rows, each of which names a table that the reader then reads as
/// `target` says. `table` may be "{}": the column of a table that another reference names, read there by `then`; the
/// column may hold "{n}" as a read's columns do, counted by `counted` of `table`.
struct MasterReference {
    std::string_view table, column;
    MasterRead target;
    std::string_view counted = {};
    /// Follows only the rows that name a text table, whose column is "language"; the reader passes over the others.
    bool textsOnly = false;
    /// A named table that is missing, or whose name is no plain one, is passed over, as the reader asks first.
    bool skipsMissing = false;
    /// What is read, through a column of its own, of each table that this reference names.
    const MasterReference* then = nullptr;
    /// Reads the value of this column of the same row as a key, throwing DatabaseError where it is none, for each
    /// referencing row whose reference names a table.
    std::string_view keyColumn = {};
    void (*readKey)(std::string_view key) = nullptr;
    /// The only table name that the reader can read, whatever table it opens.
    std::string_view onlyTable = {};
    /// A table that must have the column that the `index_column` row names, less its "$" signs.
    std::string_view columnOf = {};
    /// The column holds the row's id, a backslash and more ("1230\1"); the named table is read as `target` says and
    /// at the column that the row names too.
    bool readsNamedColumn = false;
};

/// One reader's declarations, made at namespace scope beside its queries:
///
///     const MasterReads PriceReads{{{"shop", "shop_list_no price"}}};
class MasterReads {
public:
    /// Vectors, not initializer lists, so that braces group the declarations one way only.
    MasterReads(std::vector<MasterRead> reads, std::vector<MasterReference> references = {});
    /// It is known by its address.
    MasterReads(const MasterReads&) = delete;
    MasterReads& operator=(const MasterReads&) = delete;

    std::vector<MasterRead> reads;
    std::vector<MasterReference> references;
};

/// Every declaration of the program.
const std::vector<const MasterReads*>& declaredMasterReads();

/// The columns of the text tables, one for each language.
inline constexpr std::string_view LanguageColumns = "Kor Japanese English Chinese";
