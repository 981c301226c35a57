/*
 * Parses layout XML into LayoutElement trees and works a theme's colours and styles into them.
 * LayoutElement::parse keeps the place of each element and attribute, so that a later LayoutError
 * can name file and line. Merging rests on LayoutElement::set, where what is set later wins, apart
 * from the attributes that add up. Theme reads its entries from such a tree, and Theme::apply sets
 * attributes from the weakest source to the strongest before it goes down to the children.
 */
#include "engine/assets/layout_source.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>

#include "engine/core/registry.h"

namespace engine {
namespace {

constexpr int MaxElementNesting = 128;
// A style may have a chain of 16 bases; the 17th throws, which also ends circles of `extends`.
constexpr int MaxStyleNesting = 16;

class Parser {
public:
    Parser(std::string_view xml, std::string file) : m_file(std::move(file)) {
        for (size_t at = xml.find('\n'); at != std::string_view::npos; at = xml.find('\n', at + 1))
            m_lineEnds.push_back(ptrdiff_t(at));
    }

    std::string placeOf(ptrdiff_t offset) const {
        return fmt::format("{}:{}", m_file, std::ranges::lower_bound(m_lineEnds, offset) - m_lineEnds.begin() + 1);
    }

    LayoutElement read(pugi::xml_node node, int nesting) const {
        LayoutElement element;
        element.tag = node.name();
        element.place = placeOf(node.offset_debug());
        if (nesting > MaxElementNesting) throw LayoutError(element.place, "elements are nested too deeply");
        for (const pugi::xml_attribute attribute : node.attributes()) {
            // Names point into the parsed buffer, so their distance from the tag gives the attribute's own line.
            const std::string place = placeOf(node.offset_debug() + (attribute.name() - node.name()));
            // Checked here because `set` would silently replace the first or add up. `size` is
            // left whole, since it may turn out to be a piece's parameter.
            if (element.find(attribute.name()))
                throw LayoutError(place, fmt::format("'{}' is given twice", attribute.name()));
            element.attributes.push_back({attribute.name(), attribute.value(), place});
        }
        for (const pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element)
                element.children.push_back(read(child, nesting + 1));
            else
                element.set({"text", child.value(), element.place});
        }
        return element;
    }

private:
    std::string m_file;
    std::vector<ptrdiff_t> m_lineEnds;
};

bool addsUp(std::string_view attribute) { return attribute == "script" || attribute == "bind" || attribute == "style"; }

}  // namespace

LayoutError::LayoutError(std::string_view place, std::string_view problem)
    : std::runtime_error(fmt::format("{}: {}", place, problem)) {}

LayoutElement LayoutElement::parse(std::string_view xml, const std::string& file) {
    const Parser parser(xml, file);
    pugi::xml_document document;
    // UTF-8 needs no conversion, so pugixml's offsets count the same bytes as the parser's line
    // ends.
    const auto result = document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_trim_pcdata,
                                             pugi::encoding_utf8);
    if (!result) throw LayoutError(parser.placeOf(result.offset), result.description());
    if (const auto second = document.document_element().next_sibling())
        throw LayoutError(parser.placeOf(second.offset_debug()), "a layout has one root element");
    return parser.read(document.document_element(), 0);
}

// Gives the first match. The pointer goes into `attributes` and must not be used once `set` or
// `take` has changed them.
const LayoutAttribute* LayoutElement::find(std::string_view name) const {
    const auto found = std::ranges::find(attributes, name, &LayoutAttribute::name);
    return found == attributes.end() ? nullptr : &*found;
}

std::string LayoutElement::value(std::string_view name) const {
    const LayoutAttribute* found = find(name);
    return found ? found->value : std::string();
}

std::string LayoutElement::take(std::string_view name) {
    std::string taken = value(name);
    // Removes every attribute of that name, though only the first value is returned.
    std::erase_if(attributes, [&](const LayoutAttribute& attribute) { return attribute.name == name; });
    return taken;
}

void LayoutElement::set(LayoutAttribute attribute) {
    // `size` is split here so that a later `width` can override one half of it.
    if (attribute.name == "size") {
        std::vector<std::string_view> halves = splitValues(attribute.value);
        // An empty `size` empties both width and height, so it can take back a style's size. A
        // single value serves for both.
        if (halves.empty()) halves.emplace_back();
        if (halves.size() > 2) throw LayoutError(attribute.place, "'size' takes one or two values");
        set({"width", std::string(halves.front()), attribute.place, attribute.depth});
        set({"height", std::string(halves.back()), attribute.place, attribute.depth});
        return;
    }
    if (!addsUp(attribute.name))
        std::erase_if(attributes, [&](const LayoutAttribute& earlier) { return earlier.name == attribute.name; });
    attributes.push_back(std::move(attribute));
}

Theme::Theme(const LayoutElement& root) {
    for (LayoutElement entry : root.children) {
        // Taken out so that a style does not rename the elements it is applied to.
        const std::string name = entry.take("name");
        if (name.empty() || (entry.tag != "Color" && entry.tag != "Style"))
            throw LayoutError(entry.place, "expected <Color name=…> or <Style name=…>");
        if (entry.tag == "Color" ? m_colors.contains(name) : m_styles.contains(name))
            throw LayoutError(entry.place, fmt::format("'{}' is defined twice", name));
        if (entry.tag == "Style") {
            m_styles.emplace(name, std::move(entry));
            continue;
        }
        try {
            // Colours are resolved at once, so one may refer only to those defined before it.
            // Styles look up their bases when they are applied, so their order is free.
            m_colors.emplace(name, color(entry.value("value")));
        } catch (const std::exception& error) {
            throw LayoutError(entry.place, error.what());
        }
    }
}

Color Theme::color(std::string_view text) const {
    // Split before the "#" test, so that both forms can carry an alpha: "red/0.5" is the theme's
    // red with alpha 0.5.
    if (const size_t slash = text.find('/'); slash != std::string_view::npos)
        return color(text.substr(0, slash)).withAlpha(parseLayoutNumber(text.substr(slash + 1)));
    if (text.starts_with('#')) return Color::parse(text);
    const auto found = m_colors.find(text);
    if (found == m_colors.end()) throw std::invalid_argument(fmt::format("unknown colour '{}'", text));
    return found->second;
}

void Theme::addStyles(LayoutElement& target, const LayoutAttribute& names, int nesting) const {
    if (nesting > MaxStyleNesting) throw LayoutError(names.place, "styles extend each other in a circle");
    for (const std::string_view name : splitValues(names.value)) {
        const auto found = m_styles.find(name);
        if (found == m_styles.end()) throw LayoutError(names.place, fmt::format("unknown style '{}'", name));
        addStyle(target, found->second, nesting);
    }
}

void Theme::addStyle(LayoutElement& target, const LayoutElement& style, int nesting) const {
    // Bases go first so that the style's own attributes, set after them, win.
    if (const LayoutAttribute* bases = style.find("extends")) addStyles(target, *bases, nesting + 1);
    for (const LayoutAttribute& attribute : style.attributes) {
        if (attribute.name == "extends") continue;
        std::string place;
        place.reserve(attribute.place.size() + 10 + target.place.size());
        place.append(attribute.place).append(", used at ").append(target.place);
        // Taking the target's depth makes the attribute count as written where the style is used.
        target.set({attribute.name, attribute.value, std::move(place), target.depth});
    }
}

void Theme::apply(LayoutElement& element, const LayoutAttribute* textStyle) const {
    // The sources follow from weakest to strongest: the style named like the tag, the inherited
    // text style, `style`, then the element's own attributes. A fontSize of 40 from a style thus
    // yields to an own 30, while scripts from all of them pile up.
    std::vector<LayoutAttribute> own = std::exchange(element.attributes, {});
    element.attributes.reserve(own.size() + 8);
    if (const auto defaults = m_styles.find(element.tag); defaults != m_styles.end())
        addStyle(element, defaults->second, 0);
    if (textStyle && element.tag == "Text") addStyles(element, *textStyle, 0);
    for (const LayoutAttribute& attribute : own)
        if (attribute.name == "style") addStyles(element, attribute, 0);
    for (LayoutAttribute& attribute : own)
        if (attribute.name != "style") element.set(std::move(attribute));
    // An empty value takes back what a style gave.
    std::erase_if(element.attributes, [](const LayoutAttribute& attribute) { return attribute.value.empty(); });

    const LayoutAttribute* ownTextStyle = element.find("textStyle");
    // The nearest `textStyle` replaces the outer one. It may come from a style, so it is looked up
    // after merging.
    for (LayoutElement& child : element.children) apply(child, ownTextStyle ? ownTextStyle : textStyle);
    // Removed only now, as the children read it through a pointer into these attributes.
    element.take("textStyle");
}

float parseLayoutNumber(std::string_view text) {
    float number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that does not fit and accepts "inf" and "nan", so
    // "12px" is caught by `end` and the other two by isfinite.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        throw std::invalid_argument(fmt::format("'{}' is not a number", text));
    return number;
}

}  // namespace engine
