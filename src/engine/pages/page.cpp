#include "engine/pages/page.h"

#include <gumbo.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>

#include "engine/core/numbers.h"
#include "engine/core/strings.h"

namespace engine {
namespace {

using Kind = Page::Block::Kind;

// The parser's time and stack grow with the nesting of tags.
constexpr long MostTags = 10000;
constexpr int DeepestNesting = 100;

bool isOneOf(GumboTag tag, std::initializer_list<GumboTag> tags) { return std::ranges::find(tags, tag) != tags.end(); }

/// What a browser never shows as text. The parser gives the inside of an iframe, noembed or noframes as one text with
/// its markup, and keeps a template's inside apart; noscript and an object's fallback are what a browser without
/// scripts or plug-ins shows, so they are read.
bool isUnseen(GumboTag tag) {
    return isOneOf(tag, {GUMBO_TAG_SCRIPT, GUMBO_TAG_STYLE, GUMBO_TAG_TITLE, GUMBO_TAG_SVG, GUMBO_TAG_SELECT,
                         GUMBO_TAG_IFRAME, GUMBO_TAG_NOEMBED, GUMBO_TAG_NOFRAMES});
}

/// Nothing for a tag that runs on in the line.
std::optional<Kind> blockKind(GumboTag tag, Kind around) {
    if (tag == GUMBO_TAG_H1) return Kind::Title;
    if (isOneOf(tag, {GUMBO_TAG_H2, GUMBO_TAG_H3, GUMBO_TAG_H4, GUMBO_TAG_H5, GUMBO_TAG_H6, GUMBO_TAG_DT})) {
        return Kind::Heading;
    }
    if (tag == GUMBO_TAG_LI) return Kind::ListItem;
    if (isOneOf(tag, {GUMBO_TAG_BODY, GUMBO_TAG_P, GUMBO_TAG_DIV, GUMBO_TAG_SECTION, GUMBO_TAG_ARTICLE, GUMBO_TAG_UL,
                      GUMBO_TAG_OL, GUMBO_TAG_DD, GUMBO_TAG_TR, GUMBO_TAG_PRE, GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_HR,
                      GUMBO_TAG_HEADER, GUMBO_TAG_FOOTER, GUMBO_TAG_NAV, GUMBO_TAG_MAIN, GUMBO_TAG_FORM})) {
        return around;
    }
    return std::nullopt;
}

const char* attribute(const GumboElement& element, const char* name) {
    const GumboAttribute* found = gumbo_get_attribute(&element.attributes, name);
    return found ? found->value : nullptr;
}

void appendCollapsed(std::string& line, std::string_view text) {
    for (const char letter : text) {
        if (!trim({&letter, 1}).empty()) {
            line += letter;
        } else if (!line.empty() && line.back() != ' ' && line.back() != '\n') {
            line += ' ';
        }
    }
}

class Reader {
public:
    /// What a node takes from the elements around it.
    struct Context {
        Kind kind = Kind::Paragraph;
        std::string language;
        bool inLink = false;
        /// The last number given out in an ordered list.
        int* counter = nullptr;
        int depth = 0;
    };

    Page page;

    void read(const GumboNode& node, const Context& around) {
        if (node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_WHITESPACE) addText(node.v.text.text, around);
        if (node.type == GUMBO_NODE_ELEMENT && around.depth < DeepestNesting) readElement(node.v.element, around);
    }

private:
    void readElement(const GumboElement& element, const Context& around) {
        if (isUnseen(element.tag) || attribute(element, "hidden")) return;
        const auto kind = around.inLink ? std::nullopt : blockKind(element.tag, around.kind);
        if (kind) endBlock(around);

        int counter = 0;
        Context inside = around;
        inside.kind = kind.value_or(around.kind);
        ++inside.depth;
        if (const char* language = attribute(element, "lang")) inside.language = toLower(language);
        if (element.tag == GUMBO_TAG_OL) inside.counter = &counter;
        if (element.tag == GUMBO_TAG_UL) inside.counter = nullptr;
        begin(element, inside);

        for (const void* child : std::span(element.children.data, element.children.length)) {
            read(*static_cast<const GumboNode*>(child), inside);
        }
        if (kind) endBlock(inside);
    }

    void begin(const GumboElement& element, Context& inside) {
        switch (element.tag) {
            case GUMBO_TAG_META: return readRefresh(element);
            case GUMBO_TAG_HR: return page.blocks.push_back({Kind::Rule});
            case GUMBO_TAG_BR: m_text += '\n'; return addText(" ", inside);
            case GUMBO_TAG_LI: m_marker = inside.counter ? std::to_string(++*inside.counter) + "." : "•"; return;
            case GUMBO_TAG_A:
                if (const char* address = attribute(element, "href")) {
                    m_links.push_back({Kind::Link, "", std::string(trim(address)), inside.language});
                    inside.inLink = true;
                }
                return;
            default:
                const bool parts = isOneOf(element.tag, {GUMBO_TAG_TD, GUMBO_TAG_TH}) || blockKind(element.tag, {});
                if (parts) addText(" ", inside);
        }
    }

    /// content="0; url=next.html"
    void readRefresh(const GumboElement& meta) {
        const char *purpose = attribute(meta, "http-equiv"), *value = attribute(meta, "content");
        if (!purpose || !value || !equalsIgnoringCase(purpose, "refresh")) return;
        const std::string_view content = value;
        const size_t equals = content.find('=');
        if (equals == content.npos) return;
        page.redirect = replaceAll(trim(content.substr(equals + 1)), "'", "");
        page.redirectSeconds = tryParseInt(content.substr(0, content.find_first_of(";,"))).value_or(0);
    }

    void addText(std::string_view text, const Context& around) {
        appendCollapsed(m_text, text);
        if (around.inLink) appendCollapsed(m_links.back().text, text);
        m_hasPlainText |= !around.inLink && !trim(text).empty();
    }

    void endBlock(const Context& block) {
        if (m_hasPlainText) {
            page.blocks.push_back({block.kind, std::string(trim(m_text)), m_marker, block.language});
        }
        if (m_hasPlainText || !m_links.empty()) m_marker.clear();
        for (Page::Block& link : std::exchange(m_links, {})) {
            link.text = std::string(trim(link.text));
            if (!link.text.empty()) page.blocks.push_back(std::move(link));
        }
        m_text.clear();
        m_hasPlainText = false;
    }

    // Of the block being gathered.
    std::string m_text, m_marker;
    std::vector<Page::Block> m_links;
    bool m_hasPlainText = false;
};

}  // namespace

Page Page::parse(const std::string& html) {
    if (html.size() > LargestPage || std::ranges::count(html, '<') > MostTags) {
        throw std::runtime_error("the page is too large");
    }
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    const auto destroy = [&options](GumboOutput* output) { gumbo_destroy_output(&options, output); };
    const std::unique_ptr<GumboOutput, decltype(destroy)> output(
        gumbo_parse_with_options(&options, html.data(), html.size()), destroy);

    Reader reader;
    reader.read(*output->root, {});
    return std::move(reader.page);
}

}  // namespace engine
