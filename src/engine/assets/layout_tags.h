#pragma once

#include <functional>
#include <optional>

#include "engine/assets/bundle.h"
#include "engine/assets/layout_source.h"
#include "engine/core/event.h"
#include "engine/widgets/box.h"

// Adds a word to the layout language, from any source file:
//
//     REGISTER_TAG("Spinner", [](ElementReader& element) { element.read("speed", element.add<Spinner>().speed); });
//
// An attribute that nobody reads sets the registered property of that name on one of the node's components.

namespace engine {

class LayoutBinder;

/// One element while its node is built. Reading an attribute uses it up. Whatever is thrown meanwhile is reported
/// with the place of the attribute that was read last.
class ElementReader {
public:
    ElementReader(const LayoutElement& element, Node& node, const Theme& theme, LayoutBinder& binder);

    /// A tag sets its defaults here; the common attributes are read after it.
    BoxStyle box;

    Node& node() const { return m_node; }
    Flow parentFlow() const;
    template <class T>
    T& add() {
        return *m_node.getOrAdd<T>();
    }

    bool has(std::string_view name) const;
    const LayoutAttribute* take(std::string_view name);

    /// Leaves `target` alone when the attribute is absent. Takes what a registered property takes, edges, theme
    /// colours, and built-in assets by name.
    template <class T>
    bool read(std::string_view name, T& target) {
        const LayoutAttribute* attribute = take(name);
        if (attribute) convert(attribute->value, target);
        return attribute != nullptr;
    }
    template <class T>
    std::optional<T> get(std::string_view name) {
        T value{};
        return read(name, value) ? std::optional(std::move(value)) : std::nullopt;
    }
    /// `words` are the spellings of the enumerators, in their order.
    template <class Enum>
    std::optional<Enum> choose(std::string_view name, std::string_view words) {
        const std::optional<int> index = chooseIndex(name, words);
        return index ? std::optional(static_cast<Enum>(*index)) : std::nullopt;
    }
    /// Fills `calls` with the handlers that the attribute names, once the whole layout stands.
    void connect(std::string_view name, std::vector<BoundCall>& calls, bool givesValue = false);

    void afterChildren(std::function<void()> action) { m_afterChildren.push_back(std::move(action)); }
    /// Gives the nodes of this layout that joined the group before, and joins it.
    std::vector<Ref<Node>> joinGroup(const std::string& group);

private:
    friend class LayoutBuilder;

    template <class T>
    void convert(const std::string& text, T& target) const {
        parseValue(text, target);
    }
    template <class T>
    void convert(const std::string& text, std::shared_ptr<T>& target) const {
        target = builtinAsset<T>(text);
        if (!target) throw std::invalid_argument(fmt::format("unknown {} '{}'", m_last->name, text));
    }
    void convert(const std::string& text, float& target) const { target = parseLayoutNumber(text); }
    void convert(const std::string& text, Color& target) const { target = m_theme.color(text); }
    void convert(const std::string& text, Edges& target) const;
    void convert(const std::string& text, Extent& target) const;
    std::optional<int> chooseIndex(std::string_view name, std::string_view words);

    Node& m_node;
    const Theme& m_theme;
    LayoutBinder& m_binder;
    std::vector<const LayoutAttribute*> m_unread;
    const LayoutAttribute* m_last = nullptr;
    std::vector<std::function<void()>> m_afterChildren;
};

using LayoutWord = void (*)(ElementReader& element);

bool registerLayoutTag(std::string name, LayoutWord build);
/// `apply` runs for every element that has the attribute, after its tag, and reads it.
bool registerLayoutAttribute(std::string name, LayoutWord apply);

/// Reads the attributes of placement and arrangement that every element takes.
void readBox(ElementReader& element);

}  // namespace engine

#define REGISTER_TAG(name, ...) \
    [[maybe_unused]] static const bool ENGINE_JOIN(tag, __COUNTER__) = ::engine::registerLayoutTag(name, __VA_ARGS__)

#define REGISTER_ATTRIBUTE(name, ...)                                        \
    [[maybe_unused]] static const bool ENGINE_JOIN(attribute, __COUNTER__) = \
        ::engine::registerLayoutAttribute(name, __VA_ARGS__)
