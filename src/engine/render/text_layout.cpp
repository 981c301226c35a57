/*
 * Measures a text letter by letter, finds where it may break and cuts it into lines. The
 * constructor does the costly part once: it decodes, asks the fonts for advances and marks the
 * breaks. `breakLines` and `shorten` then work from those letters alone, so they can be repeated
 * for other widths. Lines hold indices into the letters, so `shorten` must be given lines made by
 * the same layout.
 */
#include "engine/render/text_layout.h"

#include <linebreak.h>

#include <mutex>

#include "engine/core/strings.h"

namespace engine {
namespace {

constexpr char32_t Replacement = U'\uFFFD';
/// Sums of advances differ in their last bits; a text must still fit the box that was sized from it.
constexpr float Tolerance = 0.002f;

// The constructor's loop ends only because each call moves `offset` on, also over bytes that do
// not decode.
char32_t decode(std::string_view text, std::size_t& offset) {
    return nextCharacter(text, offset).value_or(Replacement);
}

// These letters get no advance but stay in the list, so that indices and offsets still cover the
// whole text. The line feed is one of them.
bool isInvisible(char32_t character) {
    return character < U' ' || (character >= 0x7F && character < 0xA0) ||
           (character >= 0x200B && character <= 0x200F) || (character >= 0xFE00 && character <= 0xFE0F) ||
           character == 0xFEFF;
}

bool isBlank(char32_t character) { return character == U' ' || character == U'\u3000' || isInvisible(character); }

bool isHangul(char32_t character) { return character >= 0xAC00 && character <= 0xD7A3; }

}  // namespace

void TextLayout::findBreaks() {
    static std::once_flag initialised;
    // The library's tables are shared by the whole process and must be ready before the first
    // analysis, whichever thread makes it.
    std::call_once(initialised, init_linebreak);

    std::vector<utf32_t> characters;
    for (const Letter& letter : m_letters) characters.push_back(letter.character);
    std::string breaks(m_letters.size(), 0);
    set_linebreaks_utf32(characters.data(), characters.size(), "", breaks.data());
    // The last letter keeps `mayBreakAfter` false: it has no neighbour to compare, and
    // `breakLines` closes the last line itself.
    for (std::size_t index = 0; index + 1 < m_letters.size(); ++index) {
        // Korean is written with spaces and reads badly when broken between syllables.
        const char32_t before = characters[index], after = characters[index + 1];
        // Next to Hangul a break survives only where the letter before it is blank, so a Latin
        // letter or a digit attached to a Korean word stays with it.
        const bool inKoreanWord = !isBlank(before) && (isHangul(before) || isHangul(after));
        m_letters[index].mayBreakAfter = breaks[index] == LINEBREAK_ALLOWBREAK && !inKoreanWord;
    }
}

TextLine TextLayout::lineOf(std::size_t begin, std::size_t end) const {
    TextLine line{begin, end};
    float pen = 0;
    for (std::size_t index = begin; index < end; ++index) {
        pen += m_letters[index].advance;
        // The pen counts every letter but the width follows only at visible ones: "a b " measures
        // as "a b".
        if (!isBlank(m_letters[index].character)) line.width = pen;
    }
    return line;
}

TextLayout::TextLayout(Fonts& fonts, Typeface face, std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        Letter letter{.offset = offset};
        letter.character = decode(text, offset);
        // As a control character a tab would take no room; as a space it has an advance and counts
        // as blank.
        if (letter.character == U'\t') letter.character = U' ';
        if (!isInvisible(letter.character)) letter.advance = fonts.advance(face, letter.character);
        m_letters.push_back(letter);
    }
    if (!m_letters.empty()) findBreaks();
}

// Fills each line greedily. With advances of 0.5 and a width of 2, "ab cd" passes the limit at
// "d": the line ends after the space, at index 3, and measuring starts again from "c". Blanks
// never cause a break, so they may hang past the edge.
TextLines TextLayout::breakLines(float maxWidth) const {
    TextLines lines;
    std::size_t begin = 0, lastBreak = 0;
    float pen = 0;
    const auto endLine = [&](std::size_t end, std::size_t next) {
        lines.all.push_back(lineOf(begin, end));
        begin = next;
        pen = 0;
        return next;
    };
    for (std::size_t index = 0; index < m_letters.size();) {
        const Letter& letter = m_letters[index];
        pen += letter.advance;
        if (letter.character == U'\n') {
            // The line feed belongs to neither line. One at the end of the text leaves a last line
            // without letters.
            index = endLine(index, index + 1);
        } else if (pen > maxWidth + Tolerance && index > begin && !isBlank(letter.character)) {
            // `lastBreak` is not reset with a new line, so a value at or before `begin` means that
            // this line has no break of its own and is cut before the current letter. As `index >
            // begin` holds here, each line takes at least one letter, even one wider than the
            // limit.
            lines.splitsWord = lines.splitsWord || lastBreak <= begin;
            const std::size_t end = lastBreak > begin ? lastBreak : index;
            index = endLine(end, end);
        } else {
            ++index;
            if (letter.mayBreakAfter) lastBreak = index;
        }
    }
    endLine(m_letters.size(), m_letters.size());
    return lines;
}

void TextLayout::shorten(TextLines& lines, std::size_t maxLines, float maxWidth, float ellipsisAdvance) const {
    // Noted before the resize, after which the count no longer tells.
    const bool linesDropped = lines.all.size() > maxLines;
    if (linesDropped) lines.all.resize(maxLines);
    for (TextLine& line : lines.all) {
        // The last line kept stands for all that were dropped; the others are marked only when too
        // wide themselves.
        line.ellipsis = line.width > maxWidth + Tolerance || (linesDropped && &line == &lines.all.back());
        if (!line.ellipsis) continue;
        // The ellipsis takes its room first: with a width of 3, an ellipsis of 1 and letters of
        // 0.5, four letters stay. Blanks before it are then dropped. Where the ellipsis alone is
        // too wide, it is all that the line keeps.
        float pen = ellipsisAdvance;
        std::size_t end = line.begin;
        while (end < line.end && pen + m_letters[end].advance <= maxWidth) pen += m_letters[end++].advance;
        while (end > line.begin && isBlank(m_letters[end - 1].character)) pen -= m_letters[--end].advance;
        line.end = end;
        line.width = pen;
    }
}

float TextLines::width() const {
    float widest = 0;
    for (const TextLine& line : all) widest = std::max(widest, line.width);
    return widest;
}

// Spacing counts between lines only: three lines at 1.2 are 1.25 * (1 + 2 * 1.2) = 4.25 ems. The
// unsigned subtraction needs at least one line.
float TextLines::height(float lineSpacing) const { return LineHeight * (1 + float(all.size() - 1) * lineSpacing); }

}  // namespace engine
