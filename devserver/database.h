#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace devserver {

/// One result row, read by column name in any letter case. An unknown name throws.
class Row {
public:
    int64_t operator[](std::string_view column) const { return cell(column).integer; }
    int id(std::string_view column) const { return int(cell(column).integer); }
    double real(std::string_view column) const { return cell(column).real; }
    const std::string& text(std::string_view column) const { return cell(column).text; }

private:
    friend class Database;
    struct Cell {
        int64_t integer;
        double real;
        std::string text;
    };
    const Cell& cell(std::string_view column) const;

    std::shared_ptr<const std::map<std::string, size_t>> m_columns;
    std::vector<Cell> m_cells;
};

/// A statement that SQLite refused, with SQLite's primary result code (SQLITE_BUSY, SQLITE_FULL, ...).
struct DatabaseError : std::runtime_error {
    DatabaseError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int code;
};

class Database {
public:
    enum class Access { ReadOnly, ReadWrite };
    using Arguments = std::initializer_list<std::variant<int64_t, std::string_view>>;

    Database(const std::filesystem::path& file, Access access);

    /// Runs one statement with each "?" bound to the next argument.
    std::vector<Row> rows(std::string_view sql, Arguments arguments = {}) const;
    std::optional<Row> find(std::string_view sql, Arguments arguments = {}) const;
    /// Whether a transaction is open. SQLite ends one by itself after some failures, a full disk among them.
    bool inTransaction() const;

private:
    /// Each statement is compiled once, and reused: a route may run the same one many times.
    struct Prepared {
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement;
        std::shared_ptr<const std::map<std::string, size_t>> columns;
        int columnCount = 0;
    };
    struct Statements {
        std::mutex lock;
        std::map<std::string, Prepared, std::less<>> bySql;
    };

    [[noreturn]] void fail(std::string_view during) const;
    Prepared& prepared(std::string_view sql) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_handle;
    // After the handle, so that the statements are finalized before it closes.
    std::unique_ptr<Statements> m_statements = std::make_unique<Statements>();
};

}  // namespace devserver
