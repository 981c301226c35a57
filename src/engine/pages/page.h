#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// What the viewer shows of an HTML page: its text, block by block. Scripts, styles, pictures and forms are left out.
struct Page {
    struct Block {
        enum class Kind { Title, Heading, Paragraph, ListItem, Link, Rule };

        Kind kind = Kind::Paragraph;
        std::string text;
        /// A link's address as written, or a list item's bullet or number.
        std::string detail;
        /// The nearest "lang" attribute.
        std::string language;
    };

    static constexpr size_t LargestPage = 1 << 20;

    /// Takes any UTF-8 text, as a browser does, but throws for a page too large to show, or one that would take the
    /// parser too much memory or time.
    static Page parse(const std::string& html);

    /// A link follows the paragraph that it stands in, or replaces it when that has no other text.
    std::vector<Block> blocks;
    /// From the first <meta http-equiv="refresh"> as written; empty for the page itself, nothing when there is none.
    std::optional<std::string> redirect;
    double redirectSeconds = 0;
};

}  // namespace engine
