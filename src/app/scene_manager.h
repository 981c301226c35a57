#pragma once

#include "app/scene.h"
#include "app/singleton.h"
#include "engine/core/scenes.h"
#include "engine/widgets/input.h"

#include <map>

namespace qel {

/// Scenes are loaded on top of each other, once, and then stay resident. Which one is in front is the callers' affair.
class SceneManager : public Singleton<SceneManager> {
public:
    using ProgressHandler = std::function<void(float)>;
    using SceneHandler = std::function<void(const Ref<Scene>&)>;

    /// False when the type already has a root, which then stays.
    bool AddScene(SceneType type, const Ref<Scene>& scene);
    bool RemoveScene(SceneType type);
    /// Empty when the scene is not loaded.
    Ref<Scene> GetScene(SceneType type) const;
    bool isRegistered(const Scene& scene) const { return rootOf(scene.m_type).get() == &scene; }

    /// Loads the scene the first time and reactivates its root later; either way `onComplete_` runs in a later frame.
    /// The result ends after it, or when the load has failed.
    RoutineHandle LoadSceneAsync(SceneType type, bool activeImmedi_, bool ifNotLoadedBundleLoadBundle,
                                 ProgressHandler onProgress_, SceneHandler onComplete_);
    /// Brings another scene to the front: `prepare` runs first (a wait, say), then the scene is loaded or reactivated
    /// and `enter` gets its root. The result ends after that, or when the load has failed. From this call until then a
    /// press lands on nothing and the one under way ends without its click, so that a quick second tap reaches neither
    /// the scene being left nor what shows in between.
    RoutineHandle HandOver(SceneType type, SceneHandler enter, Routine prepare = {});
    /// Without a flag the root is closed and stays loaded; with any of them the scene is unloaded.
    void DisableSceneAsync(SceneType type, bool unLoadScene_ = false, bool unLoadSceneBundle_ = false,
                           bool unLoadDependencyBundles_ = false);
    Routine DisableSceneAsync_OLD(SceneType type, bool unLoadScene_, bool unLoadSceneBundle_,
                                  bool unLoadDependencyBundles_);

protected:
    void Init() override;

private:
    Ref<Scene> rootOf(SceneType type) const;
    Routine reactivate(Ref<Scene> root, bool active, SceneHandler onComplete);
    Routine load(SceneType type, ProgressHandler onProgress, SceneHandler onComplete);
    Routine unload(SceneType type);
    Routine handOver(PressHold hold, SceneType type, SceneHandler enter, Routine prepare);

    std::map<SceneType, Ref<Scene>> m_dicLoadedScene;
    /// So that a second tap during a load does not load the scene twice.
    std::map<SceneType, SceneOperation> m_loading;
};

namespace Extension {
inline namespace SceneManagerExtensions {

/// Ends when the load or unload is done, reporting once a frame until then.
Routine AsTask(SceneOperation operation, std::function<void(const SceneOperation&)> everyChangeCatch = {});

}  // namespace SceneManagerExtensions
}  // namespace Extension

}  // namespace qel
