/*
 * Runs SQL on one SQLite connection and returns rows that stay valid after the statement is
 * reused. rows() holds a lock from looking up the compiled statement until it is rewound, so
 * threads take turns on the cache and its cursors. SQLite failures leave through fail() as a
 * DatabaseError.
 */
#include "devserver/database.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include "devserver/text.h"

namespace devserver {
namespace {

constexpr int busyTimeoutMs = 2000;

// Names are stored in lower case to match the lookup in Row::cell(). If two columns share a name,
// the first one keeps it.
auto columnsOf(sqlite3_stmt* statement) {
    auto columns = std::make_shared<std::map<std::string, size_t>>();
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        columns->emplace(lowerCase(sqlite3_column_name(statement, i)), i);
    }
    return columns;
}

void bindAll(sqlite3_stmt* statement, Database::Arguments arguments) {
    int position = 0;
    for (const auto& argument : arguments) {
        if (auto* text = std::get_if<std::string_view>(&argument)) {
            // The nullptr tells SQLite not to copy the text, so it must outlive the stepping. An
            // empty view may hold a null pointer, which SQLite would bind as NULL instead of an
            // empty string.
            sqlite3_bind_text(statement, ++position, text->empty() ? "" : text->data(), int(text->size()), nullptr);
        } else {
            sqlite3_bind_int64(statement, ++position, std::get<int64_t>(argument));
        }
    }
}

}  // namespace

const Row::Cell& Row::cell(std::string_view column) const {
    auto found = m_columns->find(lowerCase(column));
    if (found == m_columns->end()) throw std::runtime_error(fmt::format("No column named {}", column));
    return m_cells[found->second];
}

Database::Database(const std::filesystem::path& file, Access access) : m_handle(nullptr, sqlite3_close) {
    int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* handle = nullptr;
    int result = sqlite3_open_v2(file.c_str(), &handle, flags, nullptr);
    // The handle is owned before the result is checked: SQLite usually hands one out even on
    // failure, fail() reads the message from it, and it must still be closed.
    m_handle.reset(handle);
    if (result != SQLITE_OK) fail(file.string());
    sqlite3_busy_timeout(handle, busyTimeoutMs);
}

// The caller must hold the statements' lock. The returned reference stays valid as the map grows.
Database::Prepared& Database::prepared(std::string_view sql) const {
    auto found = m_statements->bySql.find(sql);
    if (found == m_statements->bySql.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_handle.get(), sql.data(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
            fail(sql);
        }
        Prepared made{{statement, sqlite3_finalize}, columnsOf(statement), sqlite3_column_count(statement)};
        found = m_statements->bySql.emplace(std::string(sql), std::move(made)).first;
    }
    return found->second;
}

std::vector<Row> Database::rows(std::string_view sql, Arguments arguments) const {
    const std::scoped_lock lock(m_statements->lock);
    Prepared& prepared = this->prepared(sql);
    sqlite3_stmt* statement = prepared.statement.get();
    // Runs on every way out, a throw included. Without the reset the statement could keep its read
    // lock, and without the clearing it would keep pointers into the caller's arguments.
    const auto rewind = [statement](sqlite3_stmt*) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    };
    std::unique_ptr<sqlite3_stmt, decltype(rewind)> rewound(statement, rewind);
    bindAll(statement, arguments);

    std::vector<Row> result;
    for (int step; (step = sqlite3_step(statement)) != SQLITE_DONE;) {
        if (step != SQLITE_ROW) fail(sql);
        // A change to the schema compiles the statement again in its first step, perhaps with other columns.
        if (result.empty() && sqlite3_column_count(statement) != prepared.columnCount) {
            // A new map is made instead of changing the old one, which rows returned earlier may
            // still share.
            prepared.columns = columnsOf(statement);
            prepared.columnCount = sqlite3_column_count(statement);
        }
        Row& row = result.emplace_back();
        row.m_columns = prepared.columns;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            // Every cell is read as integer, real and text, so the reader picks the type later.
            // NULL becomes 0, 0.0 and an empty text.
            Row::Cell cell{sqlite3_column_int64(statement, i), sqlite3_column_double(statement, i)};
            if (auto* text = sqlite3_column_text(statement, i)) cell.text = reinterpret_cast<const char*>(text);
            row.m_cells.push_back(std::move(cell));
        }
    }
    return result;
}

std::optional<Row> Database::find(std::string_view sql, Arguments arguments) const {
    std::vector<Row> found = rows(sql, arguments);
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

bool Database::inTransaction() const { return sqlite3_get_autocommit(m_handle.get()) == 0; }

void Database::fail(std::string_view during) const {
    // The low byte is the primary code: the extended 517 (SQLITE_BUSY_SNAPSHOT) becomes 5
    // (SQLITE_BUSY).
    throw DatabaseError(sqlite3_errcode(m_handle.get()) & 0xff,
                        fmt::format("{} ({})", sqlite3_errmsg(m_handle.get()), during));
}

}  // namespace devserver
