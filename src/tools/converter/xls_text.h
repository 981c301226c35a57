#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace WorkbookToJson {

class TextPool;

/// The bytes of an .xls record read in order, on through the records that continue it: a record holds at most 8,224
/// bytes, and a longer one goes on in CONTINUE records. A text that crosses into the next part starts it with a flags
/// byte of its own, so that its characters may change from one byte to two there.
class XlsBytes {
public:
    explicit XlsBytes(std::string_view data) : m_parts{data} {}
    explicit XlsBytes(std::vector<std::string_view> parts);

    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    void skip(size_t count);
    bool atEnd() const;

    /// A text with a count of `lengthSize` bytes, then a flags byte and its characters.
    std::string text(size_t lengthSize);
    /// A text of the shared-string table, which may also hold styled runs and reading aids after its characters.
    std::string richText();

    /// Counts of characters count a character beyond 16 bits once from here on, not as its two halves.
    void countWholeCharacters() { m_wholeCharacters = true; }
    /// Texts go straight on in the next part from here on, without a flags byte of their own there.
    void continueWithoutFlags() { m_flagsAtEachPart = false; }

private:
    std::string_view part() const { return m_parts[m_part]; }
    /// Moves to the next part at the end of this one; throws after the last.
    void nextPartAtEnd();
    std::u16string characters(size_t count, bool wide);

    std::vector<std::string_view> m_parts;
    size_t m_part = 0, m_at = 0;
    bool m_wholeCharacters = false, m_flagsAtEachPart = true;
};

/// The text that fills a record and the records that continue it, such as a formula's text result, read the way
/// that ends with its last part.
std::string wholeText(const XlsBytes& record);

/// Bytes of a text in the given Windows code page, as workbooks before 1997 keep their texts, as UTF-8.
std::string codePageText(std::string_view bytes, uint16_t codePage);

/// What a cell shows for an error of the given code, such as "#DIV/0!".
std::string errorText(uint8_t code);

/// The characters of UTF-16 code units; a surrogate without its other half becomes U+FFFD.
std::string utf8(std::u16string_view units);

struct SharedStrings {
    std::shared_ptr<TextPool> pool = std::make_shared<TextPool>();
    /// The number of each text in the pool, in the table's order.
    std::vector<uint32_t> numbers;
};

/// Reads the shared-string table (SST) into a pool of its own.
SharedStrings readSharedStrings(const XlsBytes& table);

}  // namespace WorkbookToJson
