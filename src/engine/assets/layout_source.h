#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class LayoutError : public std::runtime_error {
public:
    LayoutError(std::string_view place, std::string_view problem);
};

struct LayoutAttribute {
    std::string name, value;
    /// "file:line", followed by the places that used the piece.
    std::string place;
    /// How many pieces deep it was written. Names resolve to the writer's own scripts first.
    int depth = 0;
};

/// An element of a layout file, as written or with its pieces and styles worked in.
struct LayoutElement {
    std::string tag, place;
    /// The name that the node gets unless the `name` attribute gives one.
    std::string defaultName;
    int depth = 0;
    /// Only `script`, `bind` and `style` may occur more than once.
    std::vector<LayoutAttribute> attributes;
    std::vector<LayoutElement> children;

    /// Gives the root element. An element's text becomes its `text` attribute.
    static LayoutElement parse(std::string_view xml, const std::string& file);

    const LayoutAttribute* find(std::string_view name) const;
    /// Empty when absent.
    std::string value(std::string_view name) const;
    std::string take(std::string_view name);
    void set(LayoutAttribute attribute);
};

/// Throws unless the whole text is a finite number.
float parseLayoutNumber(std::string_view text);

class Theme {
public:
    Theme() = default;
    explicit Theme(const LayoutElement& root);

    /// A theme name or "#…", optionally followed by "/alpha". Throws on anything else.
    Color color(std::string_view text) const;
    /// Replaces `style` and `textStyle` throughout the tree by the attributes that they stand for.
    void apply(LayoutElement& element, const LayoutAttribute* textStyle = nullptr) const;

private:
    void addStyles(LayoutElement& target, const LayoutAttribute& names, int nesting) const;
    void addStyle(LayoutElement& target, const LayoutElement& style, int nesting) const;

    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, LayoutElement, std::less<>> m_styles;
};

struct PieceFinder {
    /// The parsed layout of this name, or null. It must outlive the expansion.
    std::function<const LayoutElement*(const std::string& name)> layout;
    std::function<bool(const std::string& tag)> isTag;
};

/// Works in pieces, parameters, slots, `repeat` and conditions, leaving only registered tags.
LayoutElement expandLayout(const LayoutElement& root, const PieceFinder& finder);

}  // namespace engine
