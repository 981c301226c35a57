#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Component;

/// A named place in the tree that carries components. Y points up. Every node also has a rectangle, anchored in its
/// parent's; in the world it is empty, so that the anchored and the local position are the same.
class Node final : public Object {
public:
    /// A new active node at the end of `parent`'s children; without a parent, a root that belongs to no scene.
    static Ref<Node> create(std::string name, const Ref<Node>& parent = {});
    /// A new active node outside the running tree. Nothing in it runs until it is given a parent, so it can be built
    /// and bound first, or kept as a template.
    static Ref<Node> createDetached(std::string name);
    /// Takes effect at the end of the frame.
    void destroy();
    void destroyChildren();
    /// Only for the engine and for nodes that never ran.
    void destroyNow();

    std::string name, tag;
    int layer = 0;
    /// The scene that this root is unloaded with; empty for one that survives.
    std::string scene;

    // Activity

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    /// Runs the created, enable and disable steps below it before it returns.
    void setActive(bool active);

    // Tree

    /// Empty for a root.
    Ref<Node> parent() const { return parentNode(); }
    Node* parentNode() const { return m_parent && m_parent->m_parent ? m_parent : nullptr; }
    Ref<Node> root();
    /// An empty parent makes it a root of the running tree.
    void setParent(const Ref<Node>& parent, bool keepWorldPlacement = false);
    /// Makes it a root that no scene takes away.
    void keepAcrossScenes();
    /// Makes its children roots of its scene. All of them are in the running tree before any created step runs.
    void releaseChildrenAsRoots();
    bool isInside(const Node& ancestor) const;
    int childCount() const { return static_cast<int>(m_children.size()); }
    Ref<Node> child(int index) const { return m_children.at(static_cast<size_t>(index)).get(); }
    /// A snapshot: the tree may change during the walk.
    std::vector<Ref<Node>> children() const;
    /// The live list, for engine walks that run no game code.
    const std::vector<std::shared_ptr<Node>>& childNodes() const { return m_children; }
    /// A child by name, or by a path of names such as "Body/Title"; hidden ones too.
    Ref<Node> find(std::string_view path);
    /// The first node of this name at any depth below.
    Ref<Node> findDeep(std::string_view nodeName) const;
    /// The names from the root down, joined by "/".
    std::string path() const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(m_parent->childCount()); }

    // Components

    /// On a shown node, the created and enable steps run before it returns.
    template <class T, class... Args>
    Ref<T> add(Args&&... args) {
        const auto component = std::make_shared<T>(std::forward<Args>(args)...);
        attach(component);
        return component.get();
    }
    void attach(const std::shared_ptr<Component>& component);
    const std::vector<std::shared_ptr<Component>>& components() const { return m_components; }

    /// For interfaces and hot paths; null when there is none.
    template <class T>
    T* tryGet() const {
        for (const auto& component : m_components)
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        return nullptr;
    }
    template <class T>
    Ref<T> get() const {
        return tryGet<T>();
    }
    template <class T>
    Ref<T> getOrAdd() {
        const Ref<T> found = get<T>();
        return found ? found : add<T>();
    }
    /// On this node or the nearest one above it.
    template <class T>
    Ref<T> getInParent() const {
        for (const Node* node = this; node; node = node->m_parent)
            if (T* found = node->tryGet<T>()) return found;
        return {};
    }
    /// On this node or the first one below it.
    template <class T>
    Ref<T> getInChildren(bool includeHidden = false) const {
        if (T* found = tryGet<T>()) return found;
        for (const auto& node : m_children)
            if (includeHidden || node->m_activeSelf)
                if (Ref<T> found = node->getInChildren<T>(includeHidden)) return found;
        return {};
    }
    template <class T>
    std::vector<Ref<T>> getAllInChildren(bool includeHidden = false) const {
        std::vector<Ref<T>> found;
        for (Component* component : componentsBelow(includeHidden))
            if (auto* match = dynamic_cast<T*>(component)) found.emplace_back(match);
        return found;
    }
    /// This node's components, then its descendants', depth first.
    std::vector<Component*> componentsBelow(bool includeHidden) const;

    // Placement

    /// The pivot's place relative to the parent's pivot.
    Vec3 localPosition() const { return {anchorPoint() + m_place.anchoredPosition, m_place.depth}; }
    void setLocalPosition(Vec3 position);
    Vec3 localScale() const { return m_place.scale; }
    void setLocalScale(Vec3 scale);
    void setLocalScale(float scale) { setLocalScale(Vec3::all(scale)); }
    /// Degrees about each axis. A turn about X or Y foreshortens, so a half turn mirrors.
    Vec3 localRotation() const { return m_place.rotation; }
    void setLocalRotation(Vec3 degrees);
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 position);
    Affine localTransform() const;
    const Affine& worldTransform() const {
        if (m_worldStale) refreshWorld();
        return m_world;
    }
    Vec2 toWorld(Vec2 local) const { return worldTransform().apply(local); }
    Vec2 toLocal(Vec2 world) const { return worldTransform().inverse().apply(world); }

    // Rectangle

    /// Shares of the parent's rectangle; both start at its centre.
    Vec2 anchorMin() const { return m_place.anchorMin; }
    Vec2 anchorMax() const { return m_place.anchorMax; }
    void setAnchors(Vec2 low, Vec2 high);
    Vec2 pivot() const { return m_place.pivot; }
    void setPivot(Vec2 pivot);
    /// The pivot's offset from its anchor.
    Vec2 anchoredPosition() const { return m_place.anchoredPosition; }
    void setAnchoredPosition(Vec2 position);
    /// What the size adds to the span between the anchors.
    Vec2 sizeDelta() const { return m_place.sizeDelta; }
    void setSizeDelta(Vec2 delta);
    Vec2 size() const { return m_size; }
    void setSize(Vec2 size) { setSizeDelta(size - anchorSpan()); }
    void setWidth(float width) { setSize({width, m_size.y}); }
    void setHeight(float height) { setSize({m_size.x, height}); }
    /// The corners' offsets from the two anchors.
    Vec2 offsetMin() const { return m_place.anchoredPosition - m_place.sizeDelta * m_place.pivot; }
    Vec2 offsetMax() const { return offsetMin() + m_place.sizeDelta; }
    void setOffsets(Vec2 low, Vec2 high);
    /// In the node's own space, whose origin is the pivot.
    Rect rect() const { return {-m_size.x * m_place.pivot.x, -m_size.y * m_place.pivot.y, m_size.x, m_size.y}; }
    Rect worldRect() const { return worldTransform().bounds(rect()); }
    void copyPlacement(const Node& other);

    // Layout

    /// Marks this node and all above it. Done by the node itself when its size, activity or children change.
    void markLayoutDirty();
    bool layoutDirty() const { return m_layoutDirty; }
    void clearLayoutDirty() { m_layoutDirty = false; }

private:
    friend class Engine;
    friend class Component;

    struct Placement {
        Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, anchoredPosition, sizeDelta;
        float depth = 0;
        Vec3 scale = Vec3::all(1), rotation;
    };

    static Ref<Node> createUnder(Node& holder, std::string name);
    std::shared_ptr<Node> detach();
    void adopt(std::shared_ptr<Node> node);
    void refreshActivity();
    void spreadActivity(std::vector<std::shared_ptr<Component>>& changed);
    void release();
    void placeInWorld(const Affine& world, float depth);
    Vec2 anchorPoint() const;
    Vec2 anchorSpan() const;
    void rectChanged(bool pivotMoved = false);
    void markWorldStale();
    void refreshWorld() const;

    Node* m_parent = nullptr;
    std::vector<std::shared_ptr<Node>> m_children;
    std::vector<std::shared_ptr<Component>> m_components;
    Placement m_place;
    Vec2 m_size;
    mutable Affine m_world;
    mutable bool m_worldStale = true;
    bool m_activeSelf = true, m_activeInHierarchy = false, m_layoutDirty = true, m_dying = false;
};

}  // namespace engine
