/*
 * Keeps one root per scene type and loads, shows, closes and unloads scenes through it. Roots
 * enter and leave the table themselves, from Scene's onCreate and onDestroy, so a load ends by
 * looking up the root that registered meanwhile. Loading a type whose root is present only
 * switches that root on or off.
 */
#include "app/scene_manager.h"

#include "app/game_global.h"
#include "app/resource_manager.h"

namespace qel {

REGISTER_COMPONENT(SceneManager, SingletonBase);

void SceneManager::Init() { gameGlobal().sceneMgr = this; }

// Silent lookup for internal use; GetScene adds a log line when there is none.
Ref<Scene> SceneManager::rootOf(SceneType type) const {
    const auto found = m_dicLoadedScene.find(type);
    return found == m_dicLoadedScene.end() ? nullptr : found->second;
}

bool SceneManager::AddScene(SceneType type, const Ref<Scene>& scene) {
    // emplace leaves an existing entry alone, so the first root of a type keeps its place and the
    // second gets false.
    if (!m_dicLoadedScene.emplace(type, scene).second) {
        Debug::Log("<color=red> Already scene contain!! </color>");
        return false;
    }
    Debug::Log("씬: 타입: ", type, ", 추가됨");
    return true;
}

bool SceneManager::RemoveScene(SceneType type) {
    if (m_dicLoadedScene.erase(type)) return true;
    Debug::Log("<color=red> no contain scene and no Remove </color>");
    return false;
}

Ref<Scene> SceneManager::GetScene(SceneType type) const {
    const Ref<Scene> root = rootOf(type);
    if (!root) Debug::Log("<color=red> no contain scene!! </color>");
    return root;
}

// activeImmedi_ matters only for a scene already present, and onProgress_ only for one that has to
// be loaded.
RoutineHandle SceneManager::LoadSceneAsync(SceneType type, bool activeImmedi_, bool, ProgressHandler onProgress_,
                                           SceneHandler onComplete_) {
    if (const Ref<Scene> root = rootOf(type)) {
        return startRoutine(reactivate(root, activeImmedi_, std::move(onComplete_)));
    }
    return startRoutine(load(type, std::move(onProgress_), std::move(onComplete_)));
}

Routine SceneManager::reactivate(Ref<Scene> root, bool active, SceneHandler onComplete) {
    root->setActive(active);
    // The callback waits a frame even though the scene is there, so it does not run in the middle
    // of LoadSceneAsync. It also comes when the root was switched off.
    co_await nextFrame();
    if (onComplete) onComplete(root);
}

Routine SceneManager::load(SceneType type, ProgressHandler onProgress, SceneHandler onComplete) {
    const std::string name = GetEnumStringValue(type);
    // A second request for a type still loading joins the running operation, and both get their
    // callbacks.
    if (!m_loading.contains(type)) m_loading.emplace(type, service<Scenes>().load(name));
    // Copied, because whichever request finishes first erases the entry while the other may still
    // be waiting.
    const SceneOperation operation = m_loading.at(type);
    while (!operation.done()) {
        if (onProgress) onProgress(operation.progress());
        co_await endOfFrame();
    }
    m_loading.erase(type);
    ResourceManager::inst()->IncreaseRefDependencyBundlesAdboutScene(type);
    const Ref<Scene> root = rootOf(type);
    // The layout's m_type must equal the requested type. The entry in m_loading is already gone
    // here, so a later call can start afresh.
    if (!root) throw std::runtime_error("the scene " + name + " has no root of its type");
    if (onComplete) onComplete(root);
}

RoutineHandle SceneManager::HandOver(SceneType type, SceneHandler enter, Routine prepare) {
    return startRoutine(handOver(service<Input>().holdPresses(), type, std::move(enter), std::move(prepare)));
}

// The unnamed hold lives in the coroutine's frame, so it lasts through prepare, the load and
// `enter`, and also goes when one of them throws.
Routine SceneManager::handOver(PressHold, SceneType type, SceneHandler enter, Routine prepare) {
    co_await prepare;
    co_await LoadSceneAsync(type, true, true, {}, std::move(enter));
}

void SceneManager::DisableSceneAsync(SceneType type, bool unLoadScene_, bool unLoadSceneBundle_,
                                     bool unLoadDependencyBundles_) {
    const Ref<Scene> root = rootOf(type);
    if (!root) return Debug::Log("<color=red> scene no contain!! </color>: ", type);
    // Any one flag unloads the scene, without the caller waiting for it. With none set, the root
    // is only closed and stays registered.
    if (unLoadScene_ || unLoadSceneBundle_ || unLoadDependencyBundles_) {
        startRoutine(unload(type));
        return;
    }
    Debug::Log("씬: ", type, "닫음");
    Debug::Log("CHK: 씬 닫기전 여기가 죽는 포인트인가?");
    root->Close();
    Debug::Log("CHK: 씬 닫기전 여기가 죽는 포인트인가? - 이거 안찍혔으면 좋겠다. 이거 빼도 되나?");
}

// The table entry is not touched here; the root's onDestroy removes it.
Routine SceneManager::unload(SceneType type) {
    co_await service<Scenes>().unload(GetEnumStringValue(type));
    Debug::Log("씬: ", type, "닫음");
    ResourceManager::inst()->DecreaseRefDependencyBundlesAdboutScene(type);
}

Routine SceneManager::DisableSceneAsync_OLD(SceneType type, bool unLoadScene_, bool unLoadSceneBundle_,
                                            bool unLoadDependencyBundles_) {
    const Ref<Scene> root = rootOf(type);
    if (!root) co_return Debug::Log("<color=red> scene no contain!! </color>");
    if (!unLoadScene_ && !unLoadSceneBundle_ && !unLoadDependencyBundles_) co_return root->Close();

    co_await AsTask(service<Scenes>().unload(GetEnumStringValue(type)));
    const Ref<ResourceManager> resources = ResourceManager::inst();
    // The scene goes before its bundle, and the bundle goes whichever flag was set.
    resources->UnloadAssetBundle(resources->GetSceneBunbleNameFromDictionary(type), true, true);
    if (!unLoadDependencyBundles_) co_return;
    for (const std::string& name : resources->GetDependencyBundleNamesFromScene(type)) {
        resources->UnloadAssetBundle(name, false, true);
    }
}

Routine Extension::SceneManagerExtensions::AsTask(SceneOperation operation,
                                                  std::function<void(const SceneOperation&)> everyChangeCatch) {
    while (!operation.done()) {
        co_await nextFrame();
        if (everyChangeCatch) everyChangeCatch(operation);
    }
}

}  // namespace qel
