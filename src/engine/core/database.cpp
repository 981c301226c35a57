/*
 * Runs SQL on one SQLite connection and returns rows of typed cells. A query has its list
 * arguments expanded, is prepared or found in a cache under its text, then bound, stepped and
 * reset, so that the cached statement can run again. Rows hold copies of their values and share
 * the column names of their statement, so they stay valid after it is gone. A script or a new read
 * guard empties the cache, since either may change what a prepared statement means.
 */
#include "engine/core/database.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/core/format.h"
#include "engine/core/numbers.h"
#include "engine/core/strings.h"

namespace engine {
namespace {

template <class T>
T numberIn(const std::string& text, std::optional<T> (*parse)(std::string_view)) {
    // Blank text counts as 0; other text that does not parse throws.
    if (trim(text).empty()) return 0;
    if (const auto number = parse(text)) return *number;
    throw DatabaseError(fmt::format("the text \"{}\" cannot be read as a number", text));
}

/// Gives every list argument as many "?" as it has values.
std::string expandLists(std::string_view sql, std::initializer_list<SqlArgument> arguments) {
    std::string result;
    result.reserve(sql.size());
    const auto* argument = arguments.begin();
    // A "?" inside quotes is text and stays as it is. A doubled quote, as in 'it''s', closes and
    // opens again, which comes to the same.
    char quote = 0;
    for (const char letter : sql) {
        if (letter == '?' && !quote && argument != arguments.end()) {
            // With three values "in (?)" becomes "in (?,?,?)". An empty list leaves "in ()", which
            // SQLite takes as a set without members. Marks left over after the last argument are
            // copied, and `run` then rejects the count.
            for (size_t i = 0; i < argument->cells.size(); ++i) result += i == 0 ? "?" : ",?";
            ++argument;
            continue;
        }
        if (letter == quote) {
            quote = 0;
        } else if (!quote && (letter == '\'' || letter == '"')) {
            quote = letter;
        }
        result += letter;
    }
    return result;
}

Cell readCell(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_NULL: return {};
        case SQLITE_INTEGER: return sqlite3_column_int64(statement, column);
        case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
        case SQLITE_TEXT: {
            // As UTF-8 whatever the file's encoding; the length is asked after the text, as SQLite converts it.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            return std::string_view(text, size_t(sqlite3_column_bytes(statement, column)));
        }
        default:
            // A blob is handed on in the same form as text. For an empty one SQLite returns null
            // with a length of 0, which still makes a valid empty view.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            return std::string_view(bytes, size_t(sqlite3_column_bytes(statement, column)));
    }
}

}  // namespace

int Cell::asInt() const { return toInt(asLong()); }

std::int64_t Cell::asLong() const {
    // Whole numbers do not pass through double, which is exact only up to 2^53: 9007199254740993
    // would lose its last digit. Null takes the last path below and gives 0.
    if (const auto* whole = std::get_if<std::int64_t>(&m_value)) return *whole;
    return isText() ? numberIn(std::get<std::string>(m_value), tryParseLong) : toLong(asDouble());
}

double Cell::asDouble() const {
    if (const auto* real = std::get_if<double>(&m_value)) return *real;
    if (const auto* whole = std::get_if<std::int64_t>(&m_value)) return double(*whole);
    return isText() ? numberIn(std::get<std::string>(m_value), tryParseDouble) : 0;
}

bool Cell::asBool() const {
    // Text that is no boolean word goes on to the numeric reading, where it throws if it is no
    // number either. Null is false.
    const auto word = isText() ? tryParseBool(asString()) : std::nullopt;
    return word ? *word : asDouble() != 0;
}

std::string Cell::asString() const {
    if (const auto* text = std::get_if<std::string>(&m_value)) return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&m_value)) return std::to_string(*whole);
    return isNull() ? "" : toText(asDouble());
}

struct Row::Columns {
    explicit Columns(sqlite3_stmt* statement) {
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            // emplace keeps the first of two equal names: in "select a.id, b.id" the name finds
            // position 0, and the second column is reached only by its position. Names are stored
            // in lower case, so a lookup has to lower its key as well.
            positions.emplace(toLower(names.emplace_back(sqlite3_column_name(statement, i))), size_t(i));
        }
    }

    std::vector<std::string> names;
    std::unordered_map<std::string, size_t> positions;
};

const Cell& Row::operator[](std::string_view column) const {
    const auto found = m_columns->positions.find(toLower(column));
    if (found == m_columns->positions.end()) throw DatabaseError(fmt::format("the row has no column {}", column));
    // The reference points into this row and ends with it.
    return m_cells[found->second];
}

const Cell& Row::cell(size_t position) const {
    if (position >= size()) throw DatabaseError(fmt::format("the row has no column at position {}", position));
    return m_cells[position];
}

bool Row::has(std::string_view column) const { return m_columns->positions.contains(toLower(column)); }
const std::string& Row::columnName(size_t position) const { return m_columns->names.at(position); }

// Lives behind a pointer, so its address stays the same when the Database is moved. SQLite keeps
// that address for `judge`.
struct Database::Connection {
    using StatementHandle = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
    struct Statement {
        StatementHandle handle;
        std::shared_ptr<const Row::Columns> columns;
    };

    [[noreturn]] void fail(std::string_view sql) {
        // The reason is taken out as it is used, so that it cannot turn up in the message of a
        // later failure.
        const std::string reason = refusal.empty() ? "" : ": " + std::exchange(refusal, {});
        throw DatabaseError(fmt::format("{}: {}{} (in: {})", fileName, sqlite3_errmsg(handle.get()), reason, sql));
    }

    /// SQLite's authorizer, which sees every column that a statement reads while it is prepared. Nothing may throw
    /// through SQLite, so a guard that fails lets the read go on.
    static int judge(void* self, int action, const char* table, const char* column, const char*, const char* view) {
        auto& connection = *static_cast<Connection*>(self);
        // The last parameter names the view or trigger that causes a read; such reads pass without
        // asking the guard, as do those of SQLite's own tables.
        if (action != SQLITE_READ || view || !table || ownTable(table)) return SQLITE_OK;
        try {
            // A query that uses a table but none of its columns, such as "select count(*)", is
            // reported with an empty column name.
            auto refused = connection.guard(table, column ? column : "");
            if (!refused) return SQLITE_OK;
            // SQLite takes back only a code, so the words wait here until `fail` picks them up.
            connection.refusal = std::move(*refused);
            return SQLITE_DENY;
        } catch (...) {
            return SQLITE_OK;
        }
    }

    /// Its schema and the pragmas that read it.
    static bool ownTable(std::string_view table) {
        const std::string name = toLower(table);
        return name.starts_with("sqlite_") || name.starts_with("pragma_");
    }

    Statement& prepare(const std::string& sql) {
        constexpr size_t MostStatements = 512;
        if (const auto found = statements.find(sql); found != statements.end()) return found->second;
        // The text is the key, so each length of a list makes its own entry. When the cache is
        // full all of it goes, which ends every Statement reference handed out before; `run` uses
        // its own to the end without preparing another.
        if (statements.size() >= MostStatements) statements.clear();
        sqlite3_stmt* statement = nullptr;
        // On failure SQLite leaves the statement null, so there is nothing to finalize before the
        // throw.
        if (sqlite3_prepare_v2(handle.get(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) fail(sql);
        Statement prepared{{statement, sqlite3_finalize}, std::make_shared<Row::Columns>(statement)};
        return statements.emplace(sql, std::move(prepared)).first->second;
    }

    static void bind(sqlite3_stmt* statement, int place, const Cell& cell) {
        if (const auto* whole = std::get_if<std::int64_t>(&cell.m_value)) {
            sqlite3_bind_int64(statement, place, *whole);
        } else if (const auto* real = std::get_if<double>(&cell.m_value)) {
            sqlite3_bind_double(statement, place, *real);
        } else if (const auto* text = std::get_if<std::string>(&cell.m_value)) {
            // SQLITE_STATIC makes no copy, so the cell must live until the stepping is over; the
            // arguments of `run` do. The pointer stays bound in the cached statement, but the next
            // run binds every place again before it steps. An empty string has a non-null pointer
            // and so is bound as empty text, not as null.
            sqlite3_bind_text64(statement, place, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
        } else {
            sqlite3_bind_null(statement, place);
        }
    }

    std::string fileName;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle{nullptr, sqlite3_close};
    // Declared after `handle` so that the statements are finalized first: sqlite3_close refuses a
    // connection that still has some.
    std::unordered_map<std::string, Statement> statements;
    size_t queryCount = 0;
    ReadGuard guard;
    /// Why the guard refused the statement being prepared.
    std::string refusal;
};

Database::Database(const std::filesystem::path& path, Access access) : m_connection(std::make_unique<Connection>()) {
    const int flags = access == Access::Read ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* handle = nullptr;
    // NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not use one
    // Database at the same time.
    const int result = sqlite3_open_v2(path.c_str(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually returns a handle even when it fails, and that one must be closed too, so it
    // is owned before the result is looked at.
    m_connection->handle.reset(handle);
    m_connection->fileName = path.filename();
    if (result != SQLITE_OK) throw DatabaseError(fmt::format("{}: {}", path.string(), sqlite3_errstr(result)));
    // SQLite looks at the file only when it first needs it. Holding the read lock spares every query four system calls.
    if (access == Access::Read) execute("pragma locking_mode = exclusive; pragma trusted_schema = off");
    // This makes SQLite read the file, so one that is not a database fails here and not at the
    // first query.
    execute("select count(*) from sqlite_master");
}

Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;

std::vector<Row> Database::run(std::string_view sql, std::initializer_list<SqlArgument> arguments, size_t mostRows) {
    ++m_connection->queryCount;
    // An argument with exactly one cell already fits its "?", so a query without lists keeps its
    // text.
    const bool hasList = std::ranges::any_of(arguments, [](const auto& each) { return each.cells.size() != 1; });
    const auto& prepared = m_connection->prepare(hasList ? expandLists(sql, arguments) : std::string(sql));
    // The cache owns the statement, so this handle resets it instead of finalizing it. That
    // happens on every way out, exceptions included, and ends the statement's hold on the
    // database.
    const Connection::StatementHandle running(prepared.handle.get(), sqlite3_reset);

    int bound = 0;
    for (const auto& argument : arguments) {
        for (const auto& cell : argument.cells) Connection::bind(running.get(), ++bound, cell);
    }
    // One argument for "a = ? and b = ?" gives 1 against 2. With too many, SQLite has already
    // refused the extra places, and the count tells. Without this check a place left out would
    // keep its value from an earlier run.
    if (bound != sqlite3_bind_parameter_count(running.get())) {
        throw DatabaseError(fmt::format("{} arguments do not fit the query: {}", bound, sql));
    }

    std::vector<Row> rows;
    // The limit is tested before each step: with 1 the statement is stepped once, and with 0 not
    // at all, so even an insert would do nothing.
    while (rows.size() < mostRows) {
        const int result = sqlite3_step(running.get());
        if (result == SQLITE_DONE) break;
        // The message is composed before the throw unwinds and resets the statement.
        if (result != SQLITE_ROW) m_connection->fail(sql);
        Row& row = rows.emplace_back();
        row.m_columns = prepared.columns;
        row.m_cells.resize(prepared.columns->names.size());
        for (size_t i = 0; i < row.size(); ++i) row.m_cells[i] = readCell(running.get(), int(i));
    }
    return rows;
}

void Database::execute(const std::string& script) {
    m_connection->statements.clear();  // The script may change the columns that they return.
    // Runs every statement of the script and drops any rows. After a failure the earlier
    // statements stay in effect, unless the script opened a transaction.
    if (sqlite3_exec(m_connection->handle.get(), script.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        m_connection->fail(script.substr(0, 200));
    }
}

bool Database::hasTable(std::string_view name) {
    return first("select 1 from sqlite_master where type in ('table', 'view') and name = ? collate nocase", name)
        .has_value();
}

bool Database::hasColumn(std::string_view table, std::string_view column) {
    return first("select 1 from pragma_table_info(?) where name = ? collate nocase", table, column).has_value();
}

size_t Database::queryCount() const { return m_connection->queryCount; }

// Asks SQLite instead of remembering the access, because a write-protected file may be opened
// read-only even when writing was requested.
bool Database::isReadOnly() const { return sqlite3_db_readonly(m_connection->handle.get(), "main") == 1; }

void Database::guardReads(ReadGuard guard) {
    m_connection->guard = std::move(guard);
    // What was prepared before was not judged.
    m_connection->statements.clear();
    // An empty guard removes the authorizer altogether. SQLite calls it while preparing, so a
    // cached statement is not judged again each time it runs.
    Connection* judged = m_connection->guard ? m_connection.get() : nullptr;
    sqlite3_set_authorizer(m_connection->handle.get(), judged ? &Connection::judge : nullptr, judged);
}

bool isSqlName(std::string_view name) {
    constexpr std::string_view Plain = "abcdefghijklmnopqrstuvwxyz0123456789_";
    // Lowered only for the test, so "Item_2" passes, while an empty name or one with a space,
    // quote or dot does not.
    return !name.empty() && toLower(name).find_first_not_of(Plain) == name.npos;
}

std::string sqlName(std::string_view name) {
    // Table and column names cannot be bound as arguments, so a name that goes into the text of a
    // query is checked here. It is returned with its capitals unchanged.
    if (!isSqlName(name)) throw DatabaseError(fmt::format("\"{}\" is not a plain table or column name", name));
    return std::string(name);
}

}  // namespace engine
