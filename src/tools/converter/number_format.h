#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace WorkbookToJson {

/// What a cell's number format makes of its number.
/// An elapsed time, as [h]:mm:ss shows it, counts its hours past a day.
enum class NumberShape { Number, Date, Time, DateTime, ElapsedTime };

/// Formats by number: 14 to 22 and 45 to 47 are the built-in dates and times of both workbook formats.
NumberShape shapeOfBuiltInFormat(unsigned id);
/// A written format such as "yyyy\-mm\-dd" or "[h]:mm:ss"; only codes outside quotes and brackets count.
NumberShape shapeOfFormatCode(std::string_view code);

/// A date as "2026-12-29", a time as "12:30:00", both as "2026-12-29 12:30:00", any other number in its shortest text.
/// Days count from 1900 (with its phantom 29 February) or, in workbooks that say so, from 1904.
std::string numberText(double value, NumberShape shape, bool from1904 = false);

/// The number formats of one workbook, reached through the style index that each cell names.
class NumberFormats {
public:
    void addFormat(unsigned id, std::string_view code) { m_written[id] = shapeOfFormatCode(code); }
    /// Styles are added in their order in the workbook.
    void addStyle(unsigned formatId) { m_styleFormats.push_back(formatId); }
    void countFrom1904(bool from1904) { m_from1904 = from1904; }

    std::string text(double value, size_t style) const;

private:
    std::map<unsigned, NumberShape> m_written;
    std::vector<unsigned> m_styleFormats;
    bool m_from1904 = false;
};

}  // namespace WorkbookToJson
