#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace WorkbookToJson {

/// What a cell's number format makes of its number.
/// An elapsed time, as [h]:mm:ss shows it, counts its hours past a day; a flag shows TRUE for any number but 0.
enum class NumberShape { Number, Date, Time, DateTime, ElapsedTime, Flag };

/// Where a workbook's days count from. In the 1900 count day 1 is 1 January 1900 and day 60 a 29 February 1900, which
/// the calendar lacks; the office suite counts from day 0 on 30 December 1899 without that day, so the two differ
/// before 1 March 1900 only. In the 1904 count day 0 is 1 January 1904.
enum class DayCount { From1900, From1899, From1904 };

/// Formats by number: 14 to 22 and 45 to 47 are the built-in dates and times of both workbook formats.
NumberShape shapeOfBuiltInFormat(unsigned id);
/// A written format such as "yyyy\-mm\-dd" or "[h]:mm:ss"; only codes outside quotes and brackets count.
NumberShape shapeOfFormatCode(std::string_view code);

/// A date as "2026-12-29", a time as "12:30:00", both as "2026-12-29 12:30:00", a flag as "True" or "False", any other
/// number in its shortest text.
std::string numberText(double value, NumberShape shape, DayCount count = DayCount::From1900);

/// The day number of a date written as "2026-12-29", "2026-12-29T12:30:05" or "12:30:05", as some libraries save
/// dates; none for a text of another form.
std::optional<double> dayNumberOf(std::string_view date, DayCount count);

/// The day number of a calendar day; the 1900 count has no day for 29 February 1900 that a calendar day could be.
double dayOfCalendar(std::chrono::sys_days day, DayCount count);

/// The number formats of one workbook, reached through the style index that each cell names.
class NumberFormats {
public:
    void addFormat(unsigned id, std::string_view code) { m_written[id] = shapeOfFormatCode(code); }
    /// Styles are added in their order in the workbook.
    void addStyle(unsigned formatId) { m_styleFormats.push_back(formatId); }
    void countDays(DayCount count) { m_count = count; }
    DayCount dayCount() const { return m_count; }

    std::string text(double value, size_t style) const;

private:
    std::map<unsigned, NumberShape> m_written;
    std::vector<unsigned> m_styleFormats;
    DayCount m_count = DayCount::From1900;
};

}  // namespace WorkbookToJson
