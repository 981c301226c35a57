/*
 * Builds scenes through named builders and tracks which are loaded. A builder's detached node only
 * carries the content: its children are released as roots before it is destroyed, or they would go
 * with it. Deferred work reports through a state shared with the operation.
 */
#include "engine/core/scenes.h"

namespace engine {
namespace {

Scenes::Builder& defaultBuilder() {
    static Scenes::Builder builder = [](const std::string& name) -> Ref<Node> {
        throw std::runtime_error("there is no scene " + name);
    };
    return builder;
}

}  // namespace

bool Scenes::setDefaultBuilder(Builder builder) {
    defaultBuilder() = std::move(builder);
    return true;
}

void Scenes::loadNow(const std::string& name) {
    const auto defined = m_builders.find(name);
    const Ref<Node> content = (defined == m_builders.end() ? defaultBuilder() : defined->second)(name);
    // Reached only when the builder has not thrown, so a failed scene is not listed.
    m_loaded.push_back(name);
    content->scene = name;
    content->releaseChildrenAsRoots();
    content->destroyNow();
}

SceneOperation Scenes::load(const std::string& name) {
    SceneOperation operation;
    Engine::current().post([this, name, state = operation.m_state] {
        state->failed = !guard("scene " + name, [&] { loadNow(name); });
        // Set after a failure too, so that waiting ends.
        state->done = true;
    });
    return operation;
}

SceneOperation Scenes::unload(const std::string& name) {
    for (const Ref<Node>& root : roots(name)) root->destroy();
    // Removes every entry of a scene loaded more than once.
    std::erase(m_loaded, name);
    SceneOperation operation;
    Engine::current().post([state = operation.m_state] { state->done = true; });
    return operation;
}

std::vector<Ref<Node>> Scenes::roots(std::string_view name) const {
    std::vector<Ref<Node>> found = Engine::current().tree().children();
    std::erase_if(found, [name](const Ref<Node>& root) { return root->scene != name; });
    return found;
}

}  // namespace engine
