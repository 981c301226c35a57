#pragma once

#include <string_view>
#include <vector>

#include "engine/render/font.h"

namespace engine {

// Distances are in ems, so one measurement serves any font size.

struct TextLine {
    /// Indices of letters.
    std::size_t begin = 0, end = 0;
    /// Without trailing blanks, with the ellipsis.
    float width = 0;
    bool ellipsis = false;
};

struct TextLines {
    static constexpr float LineHeight = 1.25f;

    /// Never empty: a text without letters has one line without letters.
    std::vector<TextLine> all;
    bool splitsWord = false;

    float width() const;
    float height(float lineSpacing) const;
};

/// The measured letters of a text and the places where it may break.
class TextLayout {
public:
    static constexpr char32_t Ellipsis = U'\u2026';

    struct Letter {
        char32_t character = 0;
        /// Where the character begins in the UTF-8 text.
        std::size_t offset = 0;
        float advance = 0;
        bool mayBreakAfter = false;
    };

    /// Bytes that are not UTF-8 show as the replacement character.
    TextLayout(Fonts& fonts, Typeface face, std::string_view text);

    const std::vector<Letter>& letters() const { return m_letters; }
    /// Breaks at line feeds and wherever a line would pass `maxWidth`.
    TextLines breakLines(float maxWidth) const;
    /// Keeps what fits and marks where something was cut.
    void shorten(TextLines& lines, std::size_t maxLines, float maxWidth, float ellipsisAdvance) const;

private:
    void findBreaks();
    TextLine lineOf(std::size_t begin, std::size_t end) const;

    std::vector<Letter> m_letters;
};

}  // namespace engine
