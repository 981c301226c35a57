/*
 * Turns a sheet into JSON text. `convertSheet` writes the name and value pairs of the first row,
 * then lets `readColumns` sort the columns into keys and fields, and `addRows` writes the data
 * rows by that plan. Without a key column the fields go straight into the sheet's object; with
 * one, each row becomes an object under its key, or a member of a group. `SheetObject` gathers
 * finished text, so members appear in the order they are added.
 */
#include "tools/converter/sheet_object.h"

#include "app/debug.h"
#include "engine/core/strings.h"

#include <unordered_map>

namespace WorkbookToJson {
namespace {

// Counted from 0, below the header in row 0, so the data begin in the fourth row of the
// spreadsheet.
constexpr size_t ExportRow = 1, NameRow = 2, FirstDataRow = 3;

/// The length of the JSON escape at the start of `text`, or 0.
size_t escapeLength(std::string_view text) {
    if (text.size() < 2 || text[0] != '\\') return 0;
    if (std::string_view("\"\\/bfnrt").find(text[1]) != std::string_view::npos) return 2;
    const bool unicode = text[1] == 'u' && text.size() >= 6 &&
                         text.substr(2, 4).find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
    return unicode ? 6 : 0;
}

std::string escaped(char character) {
    switch (character) {
        case '"': return "\\\"";
        case '\\': return "\\\\";
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        default:
            return static_cast<unsigned char>(character) < 0x20 ? fmt::format("\\u{:04x}", int(character))
                                                                : std::string(1, character);
    }
}

std::string jsonString(std::string_view text) {
    std::string result = "\"";
    while (!text.empty()) {
        const size_t typed = escapeLength(text);
        result += typed > 0 ? std::string(text.substr(0, typed)) : escaped(text[0]);
        // At least one byte is taken each time, or a character that starts no escape would hold
        // the loop for ever.
        text.remove_prefix(std::max<size_t>(typed, 1));
    }
    return result + '"';
}

[[noreturn]] void refuse(const Sheet& sheet, std::string_view reason) {
    throw std::runtime_error(fmt::format("sheet {}: {}", sheet.name, reason));
}

// Column numbers count from 0. `keyPrefix` is "*" when the key column groups rows, and otherwise
// empty.
struct Columns {
    std::vector<size_t> fields;
    std::optional<size_t> key, memberKey;
    std::string keyPrefix;
};

Columns readColumns(const Sheet& sheet, const std::function<bool(const std::string&)>& takesPart) {
    Columns columns;
    for (size_t column = 0; column < sheet.width(); ++column) {
        const std::string_view name = sheet.cell(NameRow, column);
        // Comes before the check for an empty name, so a column that is not exported may go
        // without one.
        if (!takesPart(std::string(sheet.cell(ExportRow, column))) || name.starts_with('#')) continue;
        if (name.empty()) refuse(sheet, fmt::format("exported column {} has no name", column + 1));
        if (name.starts_with('$') || name.starts_with('*')) {
            // The exchange gives the earlier key column, if there was one. It is the optional that
            // is tested, so a key in column 0 counts.
            if (std::exchange(columns.key, column)) refuse(sheet, "more than one key or group column");
            columns.keyPrefix = name.starts_with('*') ? "*" : "";
        } else {
            columns.fields.push_back(column);
            // The column stays a field as well, so its text is both the member's name and part of
            // its record.
            if (name.starts_with('%')) columns.memberKey = column;
        }
    }
    return columns;
}

void addHeader(const Sheet& sheet, SheetObject& result) {
    std::map<std::string, std::string> firstValues;
    for (size_t column = 0; column < sheet.width(); ++column) {
        const std::string_view cell = sheet.cell(0, column);
        if (cell.empty()) continue;
        const std::vector<std::string> pair = engine::split(cell, ':');
        if (pair.size() < 2) refuse(sheet, fmt::format("header cell \"{}\" has no colon", cell));
        // A repeated name is written again with its first value: "a:1" and "a:2" give "a" twice,
        // both times "1".
        result.add(pair[0], firstValues.try_emplace(pair[0], pair[1]).first->second);
    }
}

void addRows(const Sheet& sheet, const Columns& columns, SheetObject& result,
             const std::function<void(const std::string&)>& warn) {
    std::unordered_map<std::string, size_t> rowOfKey;
    SheetObject group;
    std::string groupKey;
    const auto closeGroup = [&] {
        // Does nothing before the first group. The exchange leaves `group` empty for the next one.
        if (!group.empty()) result.add(engine::replaceAll(groupKey, "*", ""), std::exchange(group, {}));
    };
    for (size_t row = FirstDataRow; row < sheet.rowCount(); ++row) {
        if (sheet.rowIsEmpty(row)) continue;
        SheetObject record;
        for (const size_t column : columns.fields)
            (columns.key ? record : result).add(sheet.cell(NameRow, column), sheet.cell(row, column));
        if (!columns.key) continue;
        // The star marks the key as a group's, so "a" in a group column becomes "*a". A cell of a
        // "$" column that itself begins with a star is grouped too.
        const std::string key = columns.keyPrefix + std::string(sheet.cell(row, *columns.key));
        Debug::Log(key);
        // Only neighbouring rows form a group: the keys a, a, b, a give three groups, two of them
        // named "a".
        if (key != groupKey) closeGroup();
        groupKey = key;
        if (key.starts_with('*')) {
            group.add(columns.memberKey ? sheet.cell(row, *columns.memberKey) : "", record);
        } else {
            // Both rows are written, as members of one name, which a reader of the table takes as it takes them.
            if (const auto [first, added] = rowOfKey.try_emplace(key, row); !added)
                warn(
                    fmt::format("sheet {}: rows {} and {} have the same key \"{}\", so the table holds two members "
                                "of that name",
                                sheet.name, first->second + 1, row + 1, key));
            result.add(key, record);
        }
    }
    // No later row closes the last group, so it would be lost without this.
    closeGroup();
}

}  // namespace

void SheetObject::beginMember(std::string_view name) { m_members += (empty() ? "" : ",") + jsonString(name) + ':'; }

void SheetObject::add(std::string_view name, std::string_view text) {
    beginMember(name);
    m_members += jsonString(text);
}

void SheetObject::add(std::string_view name, const SheetObject& object) {
    beginMember(name);
    m_members += object.text();
}

SheetObject convertSheet(const Sheet& sheet, const std::function<bool(const std::string&)>& takesPart,
                         const std::function<void(const std::string&)>& warn) {
    SheetObject result;
    if (sheet.rowCount() > 0) addHeader(sheet, result);
    // With no row below the names the columns are not read, so mistakes in them go unreported.
    if (sheet.rowCount() > FirstDataRow) addRows(sheet, readColumns(sheet, takesPart), result, warn);
    return result;
}

}  // namespace WorkbookToJson
