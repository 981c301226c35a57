#pragma once

#include <map>
#include <string>

#include "engine/core/engine.h"

namespace engine {

/// A scene that is being loaded or unloaded. Awaitable.
class SceneOperation {
public:
    bool done() const { return m_state->done; }
    /// The scene could not be built; the reason was logged.
    bool failed() const { return m_state->failed; }
    float progress() const { return done() ? 1.0f : 0.0f; }
    Wait operator co_await() const {
        return waitUntil([state = m_state] { return state->done; });
    }

private:
    friend class Scenes;
    struct State {
        bool done = false, failed = false;
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

/// Additive scenes by name: service<Scenes>().
class Scenes {
public:
    /// Gives a scene's content as a detached node whose children become the scene's roots.
    using Builder = std::function<Ref<Node>(const std::string& name)>;

    /// The builder of scenes that `define` does not name. The layout loader installs itself here.
    static bool setDefaultBuilder(Builder builder);
    void define(const std::string& name, Builder builder) { m_builders[name] = std::move(builder); }

    /// Builds the scene now; its created steps have run when it returns. Throws when it cannot be built.
    void loadNow(const std::string& name);
    /// Builds the scene at the start of the next frame.
    SceneOperation load(const std::string& name);
    /// Its roots are destroyed at the end of the frame.
    SceneOperation unload(const std::string& name);

    bool isLoaded(std::string_view name) const { return std::ranges::count(m_loaded, name) > 0; }
    const std::vector<std::string>& loaded() const { return m_loaded; }
    std::vector<Ref<Node>> roots(std::string_view name) const;

private:
    std::map<std::string, Builder> m_builders;
    std::vector<std::string> m_loaded;
};

}  // namespace engine
