#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class DatabaseError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// One value of a row, or one argument of a query. Numbers and texts convert to one another, and a null reads as 0 or
/// as empty text; only a text that is no number fails to read as one. `int hp = row["hp"];` converts implicitly.
class Cell {
public:
    Cell() = default;
    Cell(std::nullptr_t) {}
    template <class T>
        requires std::integral<T> || std::is_enum_v<T>
    Cell(T value) : m_value(std::int64_t(value)) {}
    Cell(double value) : m_value(value) {}
    Cell(std::string text) : m_value(std::move(text)) {}
    Cell(std::string_view text) : Cell(std::string(text)) {}
    Cell(const char* text) : Cell(std::string(text)) {}

    bool isNull() const { return m_value.index() == 0; }
    bool isText() const { return std::holds_alternative<std::string>(m_value); }

    int asInt() const;
    std::int64_t asLong() const;
    float asFloat() const { return float(asDouble()); }
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    // Templates, so that only the exact type matches and assigning to a string or calling an overload is unambiguous.
    template <std::same_as<int> T>
    operator T() const {
        return asInt();
    }
    template <std::same_as<std::int64_t> T>
    operator T() const {
        return asLong();
    }
    template <std::floating_point T>
    operator T() const {
        return T(asDouble());
    }
    template <std::same_as<bool> T>
    operator T() const {
        return asBool();
    }
    template <std::same_as<std::string> T>
    operator T() const {
        return asString();
    }

private:
    friend class Database;
    std::variant<std::monostate, std::int64_t, double, std::string> m_value;
};

/// A result row. It owns its values, so it can be kept and other queries can run meanwhile.
class Row {
public:
    /// Column names ignore case. An unknown name or position throws DatabaseError.
    const Cell& operator[](std::string_view column) const;
    const Cell& operator[](const char* column) const { return (*this)[std::string_view(column)]; }
    const Cell& operator[](std::integral auto position) const { return cell(size_t(position)); }
    bool has(std::string_view column) const;
    size_t size() const { return m_cells.size(); }
    const std::string& columnName(size_t position) const;

private:
    friend class Database;
    struct Columns;
    const Cell& cell(size_t position) const;

    std::shared_ptr<const Columns> m_columns;
    std::vector<Cell> m_cells;
};

/// What one "?" of a query stands for: a value, or a list of values for "IN (?)".
struct SqlArgument {
    SqlArgument(const std::convertible_to<Cell> auto& value) { cells.push_back(value); }
    template <class T>
    SqlArgument(const std::vector<T>& list) : cells(list.begin(), list.end()) {}

    std::vector<Cell> cells;
};

/// An SQLite connection for one thread. Prepared statements are cached by their text. Failures throw DatabaseError.
///
///     for (const Row& row : db.query("select * from item where grade = ? and id in (?)", grade, ids)) ...
///     if (auto row = db.first("select name from item where id = ?", id)) name = (*row)["name"];
///     int price = db.scalar<int>("select price from item where id = ?", id).value_or(0);
class Database {
public:
    enum class Access { Read, Write };

    /// Reading needs an existing, valid file. Writing creates one; the path ":memory:" makes a temporary database.
    explicit Database(const std::filesystem::path& path, Access access = Access::Read);
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;

    template <class... Args>
    std::vector<Row> query(std::string_view sql, const Args&... args) {
        return run(sql, {SqlArgument(args)...}, SIZE_MAX);
    }
    template <class... Args>
    std::optional<Row> first(std::string_view sql, const Args&... args) {
        auto rows = run(sql, {SqlArgument(args)...}, 1);
        if (rows.empty()) return std::nullopt;
        return std::move(rows.front());
    }
    /// The first column of the first row; nothing when there is no row or the value is null.
    template <class T, class... Args>
    std::optional<T> scalar(std::string_view sql, const Args&... args) {
        const auto row = first(sql, args...);
        if (!row || (*row)[0].isNull()) return std::nullopt;
        return (*row)[0].operator T();
    }
    /// The first column of every row.
    template <class T, class... Args>
    std::vector<T> column(std::string_view sql, const Args&... args) {
        std::vector<T> values;
        for (const Row& row : query(sql, args...)) values.push_back(row[0].operator T());
        return values;
    }
    /// Runs any number of statements without arguments.
    void execute(const std::string& script);
    bool hasTable(std::string_view name);
    /// Whether a table has a column of this name, in any case.
    bool hasColumn(std::string_view table, std::string_view column);
    /// How many queries have run on this connection.
    size_t queryCount() const;
    bool isReadOnly() const;

    /// Judges a column that a query reads, as the query is prepared: the table and column as the file names them,
    /// the column empty where it reads rows but none of their columns (`count(*)`). A text refuses the query, which
    /// fails with it as with any SQLite error.
    using ReadGuard = std::function<std::optional<std::string>(std::string_view table, std::string_view column)>;
    /// From now on, every query is judged by `guard`, but reads of SQLite's own tables and of what a view reads on its
    /// own (its columns are judged by the view's name). An empty guard judges nothing.
    void guardReads(ReadGuard guard);

private:
    struct Connection;
    std::vector<Row> run(std::string_view sql, std::initializer_list<SqlArgument> arguments, size_t mostRows);

    std::unique_ptr<Connection> m_connection;
};

/// Whether the name has only letters, digits and underscores.
bool isSqlName(std::string_view name);
/// For a table or column name that comes from data and so cannot be bound: returns it when it has only letters, digits
/// and underscores, and throws DatabaseError otherwise.
std::string sqlName(std::string_view name);

}  // namespace engine
