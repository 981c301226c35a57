#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/node.h"

namespace engine {

class Bundle;
struct LayoutElement;

/// A tree of nodes written in XML; see docs/layouts.md. Its pieces, theme and sprites are built-in assets.
/// Whatever is wrong with it throws an error that names file and line, and leaves no node behind.
class Layout {
public:
    static constexpr std::array extensions{".xml"};
    static std::shared_ptr<Layout> load(Bundle& bundle, const std::string& entry);
    /// The layout that `define` gave this name, or else the built-in one; empty when there is none.
    static std::shared_ptr<Layout> named(const std::string& name);
    /// Adds a layout, a piece or the "theme" for this run, in front of the built-in ones.
    static void define(const std::string& name, std::string_view xml);

    Layout(std::string name, std::string_view xml);
    ~Layout();

    const LayoutElement& source() const { return *m_source; }

    /// A new tree under `parent`, or as a root; its created steps have run. The root is named like the layout.
    Ref<Node> create(const Ref<Node>& parent = {}) const;
    /// A new tree in which nothing has run yet.
    Ref<Node> createDetached() const;
    /// One detached tree, kept for instantiate().
    Ref<Node> prefab();

private:
    std::string m_name;
    std::unique_ptr<LayoutElement> m_source;
    Ref<Node> m_prefab;
};

/// Creates the layout of this name, and throws when there is none.
Ref<Node> loadLayout(const std::string& name, const Ref<Node>& parent = {});

}  // namespace engine
