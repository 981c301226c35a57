/*
 * Walks a master database against the readers' declarations and stops at the first fault, which it
 * returns as text. The placeholders of each declared read are first written out into real table
 * and column names, and these are looked up in the file. References are then followed through
 * `index_column`, if need be from table to table, and the reads they lead to join the list of
 * number columns, whose values are scanned last. The same walk notes every name it writes out, and
 * that record is handed out only when the walk ends without a fault.
 */
#include "data/master_schema.h"

#include <fmt/format.h>

#include <cctype>
#include <map>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "data/master.h"
#include "data/master_reads.h"
#include "engine/core/format.h"
#include "engine/core/strings.h"

using namespace engine;

namespace {

constexpr std::string_view NamedTable = "{}", Counted = "{n}";

/// A declared read with its names written out for one table and one count.
struct TableRead {
    std::string table, rows;
    std::vector<std::string> wholes, reals, texts;
};

// At position 2 the list "id price_{n}" gives "id" and "price_2". Position 0 means that the table
// has no counted column: names with "{n}" are then dropped and the others kept, so the same list
// gives "id" alone. Doubled or leading spaces make empty names, which are skipped.
std::vector<std::string> namesIn(std::string_view list, std::string_view table, int position) {
    std::vector<std::string> names;
    for (const std::string& name : split(list, ' ')) {
        if (name.empty() || (position == 0 && contains(name, Counted))) continue;
        if (name == "{text_id}") {
            names.push_back(textIdColumn(table));
        } else if (name == "language") {
            for (const std::string& language : split(LanguageColumns, ' ')) names.push_back(language);
        } else {
            names.push_back(replaceAll(replaceAll(name, NamedTable, table), Counted, toText(position)));
        }
    }
    return names;
}

/// The names of a condition on rows: its words outside quotes.
std::vector<std::string> wordsOf(std::string_view condition) {
    std::vector<std::string> words;
    std::string word;
    char quote = 0;
    // The added space ends the last word, which would otherwise never be pushed.
    for (const char letter : std::string(condition) + ' ') {
        if (quote) {
            quote = letter == quote ? 0 : quote;
        } else if (letter == '\'' || letter == '"') {
            quote = letter;
        } else if (std::isalnum(static_cast<unsigned char>(letter)) || letter == '_') {
            word += letter;
            continue;
        }
        // Reached by every character that is not part of a word, an opening quote included. The
        // condition "kind = 'a b' and Level > 3" gives kind, and, level and 3: keywords and
        // numbers come along, and the caller drops what is no column.
        if (!word.empty()) words.push_back(toLower(std::exchange(word, {})));
    }
    return words;
}

/// The check of one master against every declaration. The file's tables, their columns and `index_column` are each
/// asked for once. As it goes it notes what it finds declared, for the guard of the master's reads.
class MasterCheck {
public:
    // Only the names are loaded here. The empty optional marks a table whose columns have not been
    // asked for yet, and lower-case keys make the lookups ignore case.
    explicit MasterCheck(Database& database) : m_database(database) {
        for (const auto& table :
             database.column<std::string>("select name from sqlite_master where type in ('table', 'view')")) {
            m_columns.emplace(toLower(table), std::nullopt);
        }
    }

    /// The tables and columns first, then what the references name, then the numbers of all of them.
    std::optional<std::string> run() {
        // The order matters: the scan for numbers puts column names into its SQL, so it may only
        // see reads whose columns are known to exist.
        const std::vector<TableRead> plain = plainReads();
        if (auto fault = missingColumns(plain)) return fault;
        m_numbered = plain;
        for (const MasterReads* reader : declaredMasterReads()) {
            for (const MasterReference& reference : reader->references) {
                // A reference at the top level has no source table, so its own table name must not
                // be "{}"; only those reached by `then` get one.
                if (auto fault = follow(reference, {})) return fault;
            }
        }
        // Joined a second time, as references may have added reads of tables that the plain reads
        // already cover.
        for (const TableRead& read : joined(m_numbered)) {
            if (auto fault = textThatIsNoNumber(read)) return fault;
        }
        return std::nullopt;
    }

    // Complete only after run() has returned nothing, since a fault ends the walk early.
    const DeclaredColumns& declared() const { return m_declared; }

private:
    bool hasTable(std::string_view table) const { return m_columns.contains(toLower(table)); }

    /// Nothing for a table that the file lacks.
    const std::set<std::string>* columnsOf(std::string_view table) {
        // The columns are loaded at the first request and kept. The returned pointer stays valid
        // while the check lives, as a std::map does not move its entries when others are added.
        const auto found = m_columns.find(toLower(table));
        if (found == m_columns.end()) return nullptr;
        if (!found->second) {
            auto& columns = found->second.emplace();
            for (const auto& column : m_database.column<std::string>("select name from pragma_table_info(?)", table)) {
                columns.insert(toLower(column));
            }
        }
        return &*found->second;
    }

    // Also false for a table that the file lacks, so countIn gives 0 there and does not fail.
    bool hasColumn(std::string_view table, std::string_view column) {
        const auto* columns = columnsOf(table);
        return columns && columns->contains(toLower(column));
    }

    /// How many of the things that `counted` numbers the table has: its columns with the numbers 1, 2 and on.
    int countIn(std::string_view table, std::string_view counted) {
        // Counting stops at the first gap: with price_1, price_2 and price_4 the result is 2, and
        // price_4 is not looked at.
        int count = 0;
        while (hasColumn(table, replaceAll(counted, Counted, toText(count + 1)))) ++count;
        return count;
    }

    /// The read written out for the table it names, or for `named` where it says "{}", once for each counted thing.
    std::vector<TableRead> writtenOut(const MasterRead& read, std::string_view named = {}) {
        const std::string table = replaceAll(read.table, NamedTable, named);
        // A read that counts nothing is written once, at position 1. One whose counted column
        // exists with the numbers 1 to 3 is written three times, and one that finds none is
        // written once, at position 0.
        const int count = read.counted.empty() ? 1 : countIn(table, replaceAll(read.counted, NamedTable, named));
        std::vector<TableRead> written;
        // Without the counted columns, the others are still read.
        for (int position = count > 0 ? 1 : 0; position <= count; ++position) {
            written.push_back({table, replaceAll(read.rows, NamedTable, table), namesIn(read.wholes, table, position),
                               namesIn(read.reals, table, position), namesIn(read.texts, table, position)});
            declare(written.back());
            // The counted column is recorded even where no list of the read names it. At position
            // 0 there is none to record.
            if (position > 0)
                declare(table, replaceAll(replaceAll(read.counted, NamedTable, named), Counted, toText(position)));
        }
        return written;
    }

    void declare(std::string_view table, std::string_view column) {
        m_declared.byTable[toLower(table)].insert(toLower(column));
    }

    /// Its columns, and the table's columns that its condition on rows names.
    void declare(const TableRead& read) {
        // The bare lookup creates the entry, so a table declared without columns still counts as
        // declared and its rows may be counted.
        m_declared.byTable[toLower(read.table)];
        for (const auto* list : {&read.wholes, &read.reals, &read.texts}) {
            for (const std::string& column : *list) declare(read.table, column);
        }
        // Words that are not columns of the table, such as "and" or a number, are left out. A
        // missing table gives a null pointer here and is reported later by missingColumn.
        const auto* present = columnsOf(read.table);
        for (const std::string& word : wordsOf(read.rows)) {
            if (present && present->contains(word)) declare(read.table, word);
        }
    }

    /// Every plain read of the program.
    std::vector<TableRead> plainReads() {
        std::vector<TableRead> reads;
        for (const MasterReads* reader : declaredMasterReads()) {
            for (const MasterRead& read : reader->reads) {
                for (TableRead& written : writtenOut(read)) reads.push_back(std::move(written));
            }
        }
        return joined(reads);
    }

    /// The reads of one table and of the same rows joined, by the table's name, so that each is scanned once.
    static std::vector<TableRead> joined(const std::vector<TableRead>& reads) {
        // Reads of one table under different conditions stay apart, as the condition is part of
        // the key. Columns are appended without removing duplicates, and one that is declared as a
        // whole number by one reader and as a real by another stays in both lists, so it is tested
        // both ways.
        std::map<std::pair<std::string, std::string>, TableRead> byTable;
        for (const TableRead& read : reads) {
            // The lookup creates an empty read the first time, which is why the table and the
            // condition are filled in below.
            TableRead& into = byTable[{read.table, read.rows}];
            into.table = read.table;
            into.rows = read.rows;
            for (auto [from, to] : {std::pair(&read.wholes, &into.wholes), std::pair(&read.reals, &into.reals),
                                    std::pair(&read.texts, &into.texts)}) {
                to->insert(to->end(), from->begin(), from->end());
            }
        }
        std::vector<TableRead> joinedReads;
        for (auto& [key, read] : byTable) joinedReads.push_back(std::move(read));
        return joinedReads;
    }

    // Text columns are looked up too, although their values are never scanned. Columns named only
    // in the condition on rows are not looked up here.
    std::optional<std::string> missingColumn(const TableRead& read) {
        const auto* present = columnsOf(read.table);
        if (!present) return fmt::format("the table {} is missing", read.table);
        for (const auto* list : {&read.wholes, &read.reals, &read.texts}) {
            for (const std::string& column : *list) {
                if (!present->contains(toLower(column))) {
                    return fmt::format("the table {} has no column {}", read.table, column);
                }
            }
        }
        return std::nullopt;
    }

    /// The number columns' values, read as the client reads them: a text that is no number fails.
    std::optional<std::string> textThatIsNoNumber(const TableRead& read) {
        // Whole numbers go in first and reals after them. The select list keeps this order, so an
        // index below the number of wholes tells which conversion applies.
        std::vector<std::string> columns, texts;
        for (const auto* list : {&read.wholes, &read.reals}) {
            // A skill table's id column is named after the table, which the file names.
            for (const std::string& column : *list) columns.push_back(sqlName(column));
        }
        if (columns.empty()) return std::nullopt;
        // SQLite keeps a type with each value, so a number column can hold text. Only rows with at
        // least one text or blob among these columns are fetched; whether such a value still reads
        // as a number is decided by the conversion below.
        for (const auto& column : columns) texts.push_back(fmt::format("typeof({}) in ('text', 'blob')", column));
        std::string query =
            fmt::format("select {} from {} where ({})", join(columns, ", "), sqlName(read.table), join(texts, " or "));
        // Both parts stand in brackets because "and" binds tighter than "or": otherwise the
        // condition on rows would apply to the last type test alone, and an "or" inside it would
        // let other rows in.
        if (!read.rows.empty()) query += fmt::format(" and ({})", read.rows);
        // A row is fetched as soon as one of its columns holds text, so each column is tried to
        // find the one that fails.
        for (const Row& row : m_database.query(query)) {
            for (size_t i = 0; i < columns.size(); ++i) {
                try {
                    i < read.wholes.size() ? void(row[i].asLong()) : void(row[i].asDouble());
                } catch (const DatabaseError&) {
                    return fmt::format("the column {} of the table {} holds \"{}\", where a number belongs", columns[i],
                                       read.table, row[i].asString());
                }
            }
        }
        return std::nullopt;
    }

    std::optional<std::string> missingColumns(const std::vector<TableRead>& reads) {
        for (const TableRead& read : reads) {
            if (auto fault = missingColumn(read)) return fault;
        }
        return std::nullopt;
    }

    /// The references of `reference` in the table `source`, and what they name.
    std::optional<std::string> follow(const MasterReference& reference, std::string_view source) {
        // `source` is the table that led here and takes the place of "{}". Unlike a plain read, a
        // reference whose counted column is absent is not followed at all, as the loop then has no
        // position to run.
        const std::string table = replaceAll(reference.table, NamedTable, source);
        const int count = reference.counted.empty() ? 1 : countIn(table, reference.counted);
        for (int position = 1; position <= count; ++position) {
            const std::string column = replaceAll(reference.column, Counted, toText(position));
            if (auto fault = followColumn(reference, table, column)) return fault;
        }
        return std::nullopt;
    }

    std::optional<std::string> followColumn(const MasterReference& reference, const std::string& table,
                                            const std::string& column) {
        const bool keyed = !reference.keyColumn.empty();
        const std::string key = keyed ? std::string(reference.keyColumn) : std::string();
        declare(table, column);
        if (keyed) declare(table, key);
        // Each different value is followed once, or each different pair where there is a key
        // column. The second result column exists only then, so row[1] may be read only when
        // `keyed` is true.
        const std::string query = fmt::format("select distinct {}{} from {} where {} is not null", sqlName(column),
                                              keyed ? ", " + sqlName(key) : "", sqlName(table), sqlName(column));
        for (const Row& row : m_database.query(query)) {
            // With a key, a "0" in either column means that the row refers to nothing.
            if (keyed && (row[0].asString() == "0" || row[1].asString() == "0")) continue;
            const std::string value = row[0].asString();
            // "1230\1" is cut to "1230". A value without a backslash is kept whole, as find then
            // returns npos.
            const auto targets =
                namedBy(reference, reference.readsNamedColumn ? value.substr(0, value.find('\\')) : value);
            // An id that `index_column` does not hold gives no targets, and neither its key nor a
            // table is checked. A reference that sets `keyColumn` must set `readKey` too, since it
            // is called without a test for null.
            if (keyed && !targets.empty()) {
                try {
                    reference.readKey(row[1].asString());
                } catch (const DatabaseError&) {
                    return fmt::format("the column {} of the table {} holds \"{}\", where a skill key belongs", key,
                                       table, row[1].asString());
                }
            }
            for (const auto& [named, namedColumn] : targets) {
                if (auto fault = readNamed(reference, named, namedColumn, row[0].asString())) return fault;
            }
        }
        return std::nullopt;
    }

    /// The `index_column` rows of an id, as the reference follows them.
    std::vector<std::pair<std::string, std::string>> namedBy(const MasterReference& reference, const std::string& id) {
        // The whole of `index_column` is loaded at the first reference and grouped by id, so that
        // following an id costs no query. Ids are compared as text, and one id may have several
        // rows.
        if (!m_index) {
            auto& index = m_index.emplace();
            for (const Row& row :
                 m_database.query("select table_index_id, _index_name, table_index_column_name from index_column")) {
                index[row[0].asString()].emplace_back(row[1], row[2]);
            }
        }
        std::vector<std::pair<std::string, std::string>> targets;
        const auto found = m_index->find(id);
        // An unknown id is no fault: the caller has nothing to follow and goes on.
        if (found == m_index->end()) return targets;
        for (const auto& target : found->second) {
            if (!reference.textsOnly || target.second == "language") targets.push_back(target);
        }
        return targets;
    }

    std::optional<std::string> readNamed(const MasterReference& reference, const std::string& named,
                                         const std::string& namedColumn, const std::string& id) {
        // The name comes from the file's own data, so it must be a plain SQL name as well as an
        // existing table before it is put into a query.
        const bool present = isSqlName(named) && hasTable(named);
        if (!present && reference.skipsMissing) return std::nullopt;
        if (!present) return fmt::format("the table {} is missing", named);
        if (!reference.onlyTable.empty() && !equalsIgnoringCase(named, reference.onlyTable)) {
            return fmt::format("the reference {} of the table {} names the table {}, where only {} can be read", id,
                               reference.table, named, reference.onlyTable);
        }
        if (!reference.columnOf.empty()) {
            // A named column "$price$" is looked up as "price".
            const std::string wanted = replaceAll(namedColumn, "$", "");
            if (!isSqlName(wanted) || !hasColumn(reference.columnOf, wanted)) {
                return fmt::format("the table {} has no column {}", reference.columnOf, wanted);
            }
            declare(reference.columnOf, wanted);
        }
        // References that copy one declaration read a table once.
        MasterRead target = reference.target;
        // `target.texts` is only a view, so this string has to live as long as `target` does; made
        // inside the condition, it would be gone before writtenOut reads it. With the texts "name"
        // and the named column "language" it is "name language", which namesIn then spreads over
        // the language columns.
        const std::string texts = fmt::format("{} {}", target.texts, namedColumn);
        if (reference.readsNamedColumn) target.texts = texts;
        const std::string readOf = reference.readsNamedColumn ? fmt::format("{}.{}", named, namedColumn) : named;
        // The key holds the addresses of the declaration's strings, not their contents, so copies
        // of one declaration match. It takes the texts of `reference.target`, as those of `target`
        // may point into the local string above. `readOf` includes the column where that is read
        // too, so two columns of one table are both checked.
        if (m_read.insert({reference.target.table.data(), target.wholes.data(), reference.target.texts.data(), readOf})
                .second) {
            const std::vector<TableRead> reads = writtenOut(target, named);
            // Missing columns are reported before the reads join the list for the number scan,
            // which relies on them.
            if (auto fault = missingColumns(reads)) return fault;
            m_numbered.insert(m_numbered.end(), reads.begin(), reads.end());
        }
        // The pair is noted before going deeper, so a table that is reached again, even through a
        // circle of references, is not followed twice.
        if (!reference.then || !m_followed.insert({reference.then, named}).second) return std::nullopt;
        return follow(*reference.then, named);
    }

    Database& m_database;
    /// By the lower-case name of each table, its columns in lower case once asked for.
    std::map<std::string, std::optional<std::set<std::string>>> m_columns;
    // By id, the table and column names of its rows; empty until the first reference is followed.
    std::optional<std::map<std::string, std::vector<std::pair<std::string, std::string>>>> m_index;
    std::set<std::tuple<const char*, const char*, const char*, std::string>> m_read;
    // The follow-up references already walked, each with the table it was walked for.
    std::set<std::pair<const MasterReference*, std::string>> m_followed;
    /// What is read as numbers, checked last.
    std::vector<TableRead> m_numbered;
    DeclaredColumns m_declared;
};

}  // namespace

std::optional<std::string> unreadableInMaster(Database& database) { return MasterCheck(database).run(); }

bool DeclaredColumns::allows(std::string_view table, std::string_view column) const {
    // The keys are in lower case, so the name asked for is lowered as well.
    const auto found = byTable.find(toLower(table));
    if (found == byTable.end()) return false;
    // Reading the rows but none of their columns, or the key that SQLite keeps of each.
    return column.empty() || equalsIgnoringCase(column, "rowid") || found->second.contains(toLower(column));
}

std::optional<DeclaredColumns> declaredInMaster(Database& database) {
    MasterCheck check(database);
    if (check.run()) return std::nullopt;
    // Returns a copy, as the check and its record end with this function.
    return check.declared();
}
