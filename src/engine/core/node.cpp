#include "engine/core/node.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace engine {

Ref<Node> Node::createUnder(Node& holder, std::string name) {
    const auto node = std::make_shared<Node>();
    node->name = std::move(name);
    node->layer = holder.layer;
    holder.adopt(node);
    node->refreshActivity();
    return node.get();
}

Ref<Node> Node::create(std::string name, const Ref<Node>& parent) {
    return createUnder(parent ? *parent : Engine::current().tree(), std::move(name));
}

Ref<Node> Node::createDetached(std::string name) { return createUnder(Engine::current().detached(), std::move(name)); }

void Node::destroy() { Engine::current().destroyLater(this); }

void Node::destroyChildren() {
    for (const auto& node : m_children) node->destroy();
}

void Node::destroyNow() {
    if (std::exchange(m_dying, true)) return;
    const auto self = keepAlive();
    setActive(false);
    std::vector<std::shared_ptr<Object>> held;
    const std::vector<Component*> doomed = componentsBelow(true);
    for (Component* component : doomed) held.push_back(component->keepAlive());
    for (Component* component : doomed) component->finish();
    if (m_parent) detach();
    release();
}

void Node::release() {
    markDestroyed();
    m_dying = true;
    m_parent = nullptr;
    for (const auto& component : std::exchange(m_components, {})) component->release();
    for (const auto& node : std::exchange(m_children, {})) node->release();
}

void Node::setActive(bool active) {
    if (m_activeSelf == active || (active && m_dying)) return;
    m_activeSelf = active;
    markLayoutDirty();
    refreshActivity();
}

// All flags are set before any step runs, so that a created step sees its whole subtree as shown.
void Node::refreshActivity() {
    std::vector<std::shared_ptr<Component>> changed;
    spreadActivity(changed);
    for (const auto& component : changed) component->followNode();
}

void Node::spreadActivity(std::vector<std::shared_ptr<Component>>& changed) {
    const bool active = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
    if (active == m_activeInHierarchy) return;
    m_activeInHierarchy = active;
    changed.insert(changed.end(), m_components.begin(), m_components.end());
    for (const auto& node : m_children) node->spreadActivity(changed);
}

Ref<Node> Node::root() { return parentNode() ? m_parent->root() : this; }

std::shared_ptr<Node> Node::detach() {
    auto& siblings = m_parent->m_children;
    const auto place = siblings.begin() + siblingIndex();
    std::shared_ptr<Node> self = std::move(*place);
    siblings.erase(place);
    std::exchange(m_parent, nullptr)->markLayoutDirty();
    return self;
}

void Node::adopt(std::shared_ptr<Node> node) {
    node->m_parent = this;
    node->rectChanged();
    node->markLayoutDirty();
    m_children.push_back(std::move(node));
}

void Node::setParent(const Ref<Node>& parent, bool keepWorldPlacement) {
    Node& target = parent ? *parent : Engine::current().tree();
    if (&target == m_parent) return;
    if (target.isInside(*this)) throw std::invalid_argument(path() + " cannot be put inside itself");
    const Affine world = worldTransform();
    const float depth = worldPosition().z;
    const Vec2 oldSize = m_size;
    if (!parent) scene = root()->scene;
    target.adopt(detach());
    if (keepWorldPlacement) {
        setSize(oldSize);
        placeInWorld(world, depth);
    }
    refreshActivity();
}

void Node::keepAcrossScenes() {
    setParent({}, true);
    scene.clear();
}

void Node::releaseChildrenAsRoots() {
    std::vector<std::shared_ptr<Component>> changed;
    for (const auto& node : std::exchange(m_children, {})) {
        node->scene = scene;
        Engine::current().tree().adopt(node);
        node->spreadActivity(changed);
    }
    for (const auto& component : changed) component->followNode();
}

bool Node::isInside(const Node& ancestor) const {
    return this == &ancestor || (m_parent && m_parent->isInside(ancestor));
}

std::vector<Ref<Node>> Node::children() const {
    std::vector<Ref<Node>> snapshot;
    snapshot.reserve(m_children.size());
    for (const auto& node : m_children) snapshot.emplace_back(node.get());
    return snapshot;
}

Ref<Node> Node::find(std::string_view path) {
    if (path.empty()) return this;
    const size_t slash = path.find('/');
    for (const auto& node : m_children)
        if (node->name == path.substr(0, slash))
            return slash == std::string_view::npos ? node.get() : node->find(path.substr(slash + 1));
    return {};
}

Ref<Node> Node::findDeep(std::string_view nodeName) const {
    for (const auto& node : m_children) {
        if (node->name == nodeName) return node.get();
        if (Ref<Node> found = node->findDeep(nodeName)) return found;
    }
    return {};
}

std::string Node::path() const { return parentNode() ? m_parent->path() + "/" + name : name; }

int Node::siblingIndex() const {
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::ranges::find(siblings, this, &std::shared_ptr<Node>::get) - siblings.begin());
}

void Node::setSiblingIndex(int index) {
    Node* holder = m_parent;
    std::shared_ptr<Node> self = detach();
    m_parent = holder;
    holder->m_children.insert(holder->m_children.begin() + std::clamp(index, 0, holder->childCount()), std::move(self));
}

void Node::attach(const std::shared_ptr<Component>& component) {
    component->m_node = this;
    m_components.push_back(component);
    markLayoutDirty();
    guard("attach", [&] { component->onAttach(); });
    component->followNode();
}

std::vector<Component*> Node::componentsBelow(bool includeHidden) const {
    std::vector<Component*> found;
    const auto collect = [&](const auto& again, const Node& node) -> void {
        for (const auto& component : node.m_components) found.push_back(component.get());
        for (const auto& below : node.m_children)
            if (includeHidden || below->m_activeSelf) again(again, *below);
    };
    collect(collect, *this);
    return found;
}

void Node::markLayoutDirty() {
    for (Node* node = this; node; node = node->m_parent) node->m_layoutDirty = true;
}

}  // namespace engine
