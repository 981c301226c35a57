#include "engine/pages/page.h"

#include <gumbo.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <span>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "engine/core/numbers.h"
#include "engine/core/strings.h"

namespace engine {
namespace {

using Kind = Page::Block::Kind;

// A page of 1 MiB that a browser reads at once takes the parser under 100 MiB and well under a second; markup whose
// tags close nothing can take it minutes, since each tag searches the open ones.
constexpr size_t MostParserBytes = size_t(256) << 20;
constexpr double MostParserSeconds = 2;
// Beyond this the reading stops, as the text of so deep a nesting is not shown.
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

bool isHtmlSpace(char letter) {
    return letter == ' ' || letter == '\t' || letter == '\n' || letter == '\f' || letter == '\r';
}

void skipSpaces(std::string_view& text) {
    while (!text.empty() && isHtmlSpace(text.front())) text.remove_prefix(1);
}

/// Takes `word` off the front of `text`, in any case.
bool takeWord(std::string_view& text, std::string_view word) {
    if (!equalsIgnoringCase(text.substr(0, word.size()), word)) return false;
    text.remove_prefix(word.size());
    return true;
}

/// The seconds and the address of content="3; url='next.html'", read as browsers read it: a whole number of seconds
/// (a fraction is passed over), then after ";", "," or a space the address, with or without "url=", and up to its
/// closing quote if it has an opening one. No address is the page itself; nothing when a browser would not refresh.
std::optional<std::pair<double, std::string>> refreshOf(std::string_view content) {
    skipSpaces(content);
    const size_t digits = std::min(content.find_first_not_of("0123456789"), content.size());
    if (digits == 0 && !content.starts_with('.')) return std::nullopt;
    double seconds = 0;
    for (const char digit : content.substr(0, digits)) seconds = std::min(seconds * 10 + (digit - '0'), 1e9);
    content.remove_prefix(std::min(content.find_first_not_of("0123456789."), content.size()));
    if (!content.empty()) {
        if (content.front() != ';' && content.front() != ',' && !isHtmlSpace(content.front())) return std::nullopt;
        skipSpaces(content);
        if (content.starts_with(';') || content.starts_with(',')) content.remove_prefix(1);
        skipSpaces(content);
    }
    std::string_view address = content, named = content;
    if (takeWord(named, "url")) {
        skipSpaces(named);
        if (named.starts_with('=')) {
            named.remove_prefix(1);
            skipSpaces(named);
            address = named;
        }
    }
    if (address.starts_with('\'') || address.starts_with('"')) {
        const char quote = address.front();
        address.remove_prefix(1);
        address = address.substr(0, address.find(quote));
    }
    return std::pair{seconds, std::string(address)};
}

/// The parser's memory for one page, held to a budget of bytes and of time. The parser cannot be stopped from outside,
/// so running out jumps back out of it; every block is freed at once, which also spares the recursion with which the
/// parser frees a deep tree.
class ParserMemory {
public:
    ParserMemory() = default;
    ParserMemory(const ParserMemory&) = delete;
    ParserMemory& operator=(const ParserMemory&) = delete;
    ~ParserMemory() {
        while (m_newest) std::free(std::exchange(m_newest, m_newest->older));
    }

    /// Nothing when the page ran out of memory or time; `failure` then says which.
    GumboOutput* parse(const std::string& html) {
        GumboOptions options = kGumboDefaultOptions;
        options.max_errors = 0;
        options.allocator = &ParserMemory::allocate;
        options.deallocator = &ParserMemory::deallocate;
        options.userdata = this;
        m_startedAt = threadSeconds();
        // Only the parser's own frames and allocate() lie between here and longjmp(), and none of them owns anything.
        if (setjmp(m_outOfBudget) != 0) return nullptr;
        return gumbo_parse_with_options(&options, html.data(), html.size());
    }

    const char* failure = "";

private:
    struct alignas(std::max_align_t) Block {
        Block *older, *newer;
        size_t size;
    };

    static double threadSeconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    }

    [[noreturn]] void giveUp(const char* reason) {
        failure = reason;
        std::longjmp(m_outOfBudget, 1);
    }

    static void* allocate(void* userdata, size_t size) {
        auto& memory = *static_cast<ParserMemory*>(userdata);
        if (size > MostParserBytes - memory.m_bytes) memory.giveUp("the page is too large to read");
        // The clock is read now and then, as reading it costs more than most blocks do.
        if (++memory.m_allocations % 256 == 0 && threadSeconds() - memory.m_startedAt > MostParserSeconds) {
            memory.giveUp("the page takes too long to read");
        }
        auto* block = static_cast<Block*>(std::malloc(sizeof(Block) + size));
        if (!block) memory.giveUp("the page is too large to read");
        *block = {memory.m_newest, nullptr, size};
        if (memory.m_newest) memory.m_newest->newer = block;
        memory.m_newest = block;
        memory.m_bytes += size;
        return block + 1;
    }

    static void deallocate(void* userdata, void* pointer) {
        if (!pointer) return;
        auto& memory = *static_cast<ParserMemory*>(userdata);
        Block* block = static_cast<Block*>(pointer) - 1;
        (block->newer ? block->newer->older : memory.m_newest) = block->older;
        if (block->older) block->older->newer = block->newer;
        memory.m_bytes -= block->size;
        std::free(block);
    }

    Block* m_newest = nullptr;
    size_t m_bytes = 0, m_allocations = 0;
    double m_startedAt = 0;
    std::jmp_buf m_outOfBudget{};
};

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
        if (isUnseen(element.tag)) return;
        // What is hidden shows nothing, but its refresh counts, as in a browser.
        if (attribute(element, "hidden")) return readRefreshes(element, around.depth);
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

    void readRefreshes(const GumboElement& element, int depth) {
        if (element.tag == GUMBO_TAG_META) readRefresh(element);
        for (const void* child : std::span(element.children.data, element.children.length)) {
            const auto& node = *static_cast<const GumboNode*>(child);
            if (node.type == GUMBO_NODE_ELEMENT && depth < DeepestNesting) readRefreshes(node.v.element, depth + 1);
        }
    }

    /// The first refresh of the page counts, as in a browser.
    void readRefresh(const GumboElement& meta) {
        const char *purpose = attribute(meta, "http-equiv"), *value = attribute(meta, "content");
        if (page.redirect || !purpose || !value || !equalsIgnoringCase(purpose, "refresh")) return;
        if (auto refresh = refreshOf(value)) std::tie(page.redirectSeconds, page.redirect) = std::move(*refresh);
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
    if (html.size() > LargestPage) throw std::runtime_error("the page is too large");
    ParserMemory memory;
    const GumboOutput* output = memory.parse(html);
    if (!output) throw std::runtime_error(memory.failure);

    Reader reader;
    reader.read(*output->root, {});
    return std::move(reader.page);
}

}  // namespace engine
