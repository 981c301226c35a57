#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "tools/converter/sheet_reader.h"

namespace WorkbookToJson {

/// A JSON object of texts and objects in which a name may occur more than once.
class SheetObject {
public:
    /// An escape that is already typed into a name or text, such as backslash-n, stays one.
    void add(std::string_view name, std::string_view text);
    void add(std::string_view name, const SheetObject& object);

    bool empty() const { return m_members.empty(); }
    std::string text() const { return '{' + m_members + '}'; }

private:
    void beginMember(std::string_view name);

    std::string m_members;
};

/// Reads a sheet by the designers' convention (docs/tables.md), with the columns whose export mark `takesPart`
/// accepts. Throws on a sheet that breaks the convention; tells `warn` of what it keeps but a designer may not mean,
/// such as two rows of the same key.
SheetObject convertSheet(
    const Sheet& sheet, const std::function<bool(const std::string&)>& takesPart,
    const std::function<void(const std::string&)>& warn = [](const std::string&) {});

}  // namespace WorkbookToJson
