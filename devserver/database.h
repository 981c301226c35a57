#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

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

class Database {
public:
    enum class Access { ReadOnly, ReadWrite };
    using Arguments = std::initializer_list<std::variant<int64_t, std::string_view>>;

    Database(const std::filesystem::path& file, Access access);

    /// Runs one statement with each "?" bound to the next argument.
    std::vector<Row> rows(std::string_view sql, Arguments arguments = {}) const;
    std::optional<Row> find(std::string_view sql, Arguments arguments = {}) const;

private:
    [[noreturn]] void fail(std::string_view during) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_handle;
};

}  // namespace devserver
