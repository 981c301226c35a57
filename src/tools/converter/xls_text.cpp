/*
 * Reads the texts of .xls records, whose bytes may be spread over several parts, and turns them
 * into UTF-8. XlsBytes keeps one position across the parts; its number reads cross a boundary
 * unnoticed, while its character reads must handle the flags byte that may stand there.
 * Sixteen-bit units are joined into code points by utf8, and texts in a code page go through iconv
 * instead. Where writers differ in how they count or split texts, wholeText and readSharedStrings
 * try one reading after another on copies of the record, and take the first that ends exactly at
 * its end.
 */
#include "tools/converter/xls_text.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <optional>

#include "engine/core/format.h"
#include "tools/converter/bytes.h"
#include "tools/converter/sheet_reader.h"

namespace WorkbookToJson {
namespace {

// The shifts bind tighter than the ors: 0xE9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
// Surrogates are not checked here; utf8 replaces them before it calls.
void appendUtf8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += char(code);
    } else if (code < 0x800) {
        text += char(0xC0 | code >> 6), text += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += char(0xE0 | code >> 12), text += char(0x80 | (code >> 6 & 0x3F)), text += char(0x80 | (code & 0x3F));
    } else {
        text += char(0xF0 | code >> 18), text += char(0x80 | (code >> 12 & 0x3F));
        text += char(0x80 | (code >> 6 & 0x3F)), text += char(0x80 | (code & 0x3F));
    }
}

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

std::string codePageName(uint16_t codePage) {
    switch (codePage) {
        case 367: return "ASCII";
        case 10000:
        case 32768: return "MACINTOSH";
        case 32769: return "CP1252";
        default: return fmt::format("CP{}", codePage);
    }
}

}  // namespace

XlsBytes::XlsBytes(std::vector<std::string_view> parts) : m_parts(std::move(parts)) {
    // Keeps one part to stand on, so that a read from no parts at all ends as Damage.
    if (m_parts.empty()) m_parts.emplace_back();
}

// Runs before a read, not after it, so the position can rest at the end of a part; characters
// relies on that to notice a boundary, and atEnd to be true right after the last byte.
void XlsBytes::nextPartAtEnd() {
    if (m_at < part().size()) return;
    if (m_part + 1 == m_parts.size()) throw Damage("a record is cut short");
    ++m_part;
    m_at = 0;
}

uint8_t XlsBytes::u8() {
    nextPartAtEnd();
    return uint8_t(part()[m_at++]);
}

uint16_t XlsBytes::u16() {
    // The low byte is read in a statement of its own because C++ does not fix which operand of |
    // is evaluated first. The two bytes may lie in different parts.
    const uint16_t low = u8();
    return uint16_t(low | u8() << 8);
}

uint32_t XlsBytes::u32() {
    const uint32_t low = u16();
    return low | uint32_t(u16()) << 16;
}

void XlsBytes::skip(size_t count) {
    while (count > 0) {
        nextPartAtEnd();
        const size_t step = std::min(count, part().size() - m_at);
        m_at += step;
        count -= step;
    }
}

bool XlsBytes::atEnd() const { return m_part + 1 == m_parts.size() && m_at == part().size(); }

std::u16string XlsBytes::characters(size_t count, bool wide) {
    std::u16string units;
    units.reserve(std::min<size_t>(count, 1 << 16));
    while (units.size() < count) {
        if (m_at == part().size()) {
            nextPartAtEnd();
            // The part's own flags byte replaces the width, so a text begun in single bytes can go
            // on in two-byte units. The byte is not counted as a character.
            if (m_flagsAtEachPart) wide = u8() & 1;
        }
        const std::string_view rest = part().substr(m_at);
        // With flags at each part, a unit must lie whole within its part; without them, u16 may
        // take its second byte from the next.
        if (rest.size() < (wide ? 2 : 1) && m_flagsAtEachPart) throw Damage("a text is cut in half a character");
        const char16_t unit = wide ? u16() : u8();
        units += unit;
        // A pair was counted once but takes two units, so the goal grows by one: a count of 3 for
        // a letter, a pair and a letter ends at 4 units.
        if (m_wholeCharacters && isHighSurrogate(unit)) ++count;
    }
    return units;
}

std::string XlsBytes::text(size_t lengthSize) {
    const size_t count = lengthSize == 1 ? u8() : u16();
    const bool wide = u8() & 1;
    return utf8(characters(count, wide));
}

std::string XlsBytes::richText() {
    const size_t count = u16();
    const uint8_t flags = u8();
    // Both sizes stand before the characters, in this order, though what they measure follows the
    // characters. It must be skipped, or the next text of the table would start in the wrong
    // place.
    const size_t runs = flags & 0x08 ? u16() : 0;
    const size_t aids = flags & 0x04 ? u32() : 0;
    std::string text = utf8(characters(count, flags & 1));
    skip(runs * 4);  // each run: where it starts and its font
    skip(aids);
    return text;
}

std::string codePageText(std::string_view bytes, uint16_t codePage) {
    const std::unique_ptr<void, decltype(&iconv_close)> converter(iconv_open("UTF-8", codePageName(codePage).c_str()),
                                                                  &iconv_close);
    if (std::bit_cast<intptr_t>(converter.get()) == -1)
        throw std::runtime_error(fmt::format("its texts are in code page {}, which is not known here", codePage));
    // Four bytes is the longest UTF-8 form of a character. Three ASCII bytes get 12, leave 9
    // unused and are cut back to 3.
    std::string text(bytes.size() * 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    char* out = text.data();
    size_t inLeft = bytes.size(), outLeft = text.size();
    if (iconv(converter.get(), &in, &inLeft, &out, &outLeft) == size_t(-1))
        throw Damage(fmt::format("a text is not in code page {}, which the file names", codePage));
    text.resize(text.size() - outLeft);
    return text;
}

std::string errorText(uint8_t code) {
    switch (code) {
        case 0x00: return "#NULL!";
        case 0x07: return "#DIV/0!";
        case 0x0F: return "#VALUE!";
        case 0x17: return "#REF!";
        case 0x1D: return "#NAME?";
        case 0x24: return "#NUM!";
        default: return "#N/A";
    }
}

std::string utf8(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (size_t at = 0; at < units.size(); ++at) {
        char32_t code = units[at];
        // The units D83D DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600, and the increment steps
        // over the second. A surrogate without its partner becomes U+FFFD below.
        if (isHighSurrogate(code) && at + 1 < units.size() && isLowSurrogate(units[at + 1]))
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++at] - 0xDC00);
        appendUtf8(text, isHighSurrogate(code) || isLowSurrogate(code) ? 0xFFFD : code);
    }
    return text;
}

namespace {

/// True when the table ends with its last text, as it does when its counts are read as they were meant.
bool readTexts(XlsBytes table, SharedStrings& texts) {
    table.skip(4);  // how many cells use the table
    const uint32_t count = table.u32();
    // Cells name a text by its place in this list, so each one is added in order, even when empty
    // or repeated.
    for (uint32_t text = 0; text < count; ++text) texts.numbers.push_back(texts.pool->add(table.richText()));
    return table.atEnd();
}

// One writer counts a character beyond 16 bits once in the length of a text, not as the two units that it writes; its
// tables then end with their last text only when counted its way.
std::optional<SharedStrings> readCountingWholeCharacters(XlsBytes table) {
    table.countWholeCharacters();
    SharedStrings texts;
    try {
        if (readTexts(table, texts)) return texts;
    } catch (const Damage&) {
        return std::nullopt;
    }
    return std::nullopt;
}

// One writer lets the text of a formula's result go straight on in the next record, even in the middle of a character.
std::optional<std::string> textEndingTheRecord(XlsBytes record) {
    try {
        std::string text = record.text(2);
        if (record.atEnd()) return text;
    } catch (const Damage&) {
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::string wholeText(const XlsBytes& record) {
    // Each attempt works on its own copy, so a failed one leaves the position in the record
    // unchanged for the next.
    if (std::optional<std::string> text = textEndingTheRecord(record)) return std::move(*text);
    XlsBytes straight = record;
    straight.continueWithoutFlags();
    if (std::optional<std::string> text = textEndingTheRecord(straight)) return std::move(*text);
    XlsBytes asMeant = record;
    return asMeant.text(2);  // with what is left over, or the fault that it has
}

SharedStrings readSharedStrings(const XlsBytes& table) {
    SharedStrings asMeant;
    try {
        if (readTexts(table, asMeant)) return asMeant;
    } catch (const Damage&) {
        // The first reading's error is thrown again when the other count does not fit either.
        if (std::optional<SharedStrings> counted = readCountingWholeCharacters(table)) return std::move(*counted);
        throw;
    }
    // Without an error but with bytes left over, the plain reading still stands unless the other
    // count ends exactly.
    return readCountingWholeCharacters(table).value_or(std::move(asMeant));
}

}  // namespace WorkbookToJson
