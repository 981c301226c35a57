/*
 * Keeps preloaded assets in a map and answers which bundles a scene needs. Preload starts a
 * routine that loads the listed assets one by one, FindObject only looks into the result, and the
 * manager's unload event removes what belonged to a bundle. The scene part is separate: its
 * questions all go through find(), which builds an index on first use.
 */
#include "content/resource_pool.h"

#include "content/assetbundle_mgr.h"
#include "content/rl.h"
#include "content/time_checker.h"

// Storing, finding and removing all build their key here, so they must keep sharing it.
std::string ResourcePool::GetResourcePath(const std::string& bundleName, const std::string& objectName) {
    return bundleName + "/" + objectName;
}

void ResourcePool::onStart() {
    const Ref<assetbundleMgr> manager = assetbundleMgr::inst();
    manager->onLoad_AssetBundleFile.add(this, &ResourcePool::OnLoadAssetBundleFile);
    manager->onUnload_AssetBundleFile.add(this, &ResourcePool::OnUnloadAssetBundleFile);
}

void ResourcePool::Preload(Action onEnd) {
    if (usePool) {
        // Without this, a repeated Preload would skip every key that it still holds.
        createdObjects.clear();
        startRoutine(StartToPreload(std::move(onEnd)));
    } else if (onEnd) {
        // With the pool off, the caller is still told to go on.
        onEnd();
    }
}

Routine ResourcePool::StartToPreload(Action onEnd) {
    TimeChecker checker{"preload"};
    rl::log("start to preload resources.");
    // Walks a copy, because the routine pauses inside the loop and the list could change
    // meanwhile.
    for (const Ref<PoolInfo>& info : std::vector(preloadTemplateInfos)) {
        const std::string key = GetResourcePath(info->assetBundleName, info->objectName);
        // An asset listed twice is loaded once.
        if (createdObjects.contains(key)) continue;
        rl::logformat("  load resource: {0}/{1}", info->assetBundleName, info->objectName);
        assetbundleMgr::inst()->LoadFileAsync(info->assetBundleName, info->objectName, ab::AssetType::any(),
                                              [pool = Ref(this), key](const ab::Asset& asset) {
                                                  if (pool) pool->createdObjects[key] = asset;
                                              });
        // Waits for the key, not for a usable asset: an empty answer also lets the list go on. The
        // next load starts only after this one has answered.
        co_await waitUntil([&] { return createdObjects.contains(key); });
    }
    rl::log("풀:ResourcePool stop");
    rl::logformat("풀:resource pool preload time: {0:00}s", checker.Stop(false));
    if (onEnd) onEnd();
}

// Never loads: an asset that was not preloaded comes back empty.
ab::Asset ResourcePool::FindObject(const std::string& bundleName, const std::string& objectName) const {
    const auto found = createdObjects.find(GetResourcePath(bundleName, objectName));
    return found == createdObjects.end() ? ab::Asset() : found->second;
}

void ResourcePool::OnUnloadAssetBundleFile(const std::string& bundleName) {
    for (const Ref<PoolInfo>& info : preloadTemplateInfos) {
        if (info->assetBundleName != bundleName) continue;
        // Taken out of the map before it is destroyed, so FindObject cannot hand out a destroyed
        // asset. A second listing of the same object finds no entry and is skipped.
        auto entry = createdObjects.extract(GetResourcePath(bundleName, info->objectName));
        if (!entry) continue;
        entry.mapped().destroy();
        rl::log("ResourcePool> remove object: " + entry.key());
    }
}

void AssetBundleSceneFileInfo::CheckInit() {
    // Built once, so scenes added to `sceneInfos` after the first lookup are not seen. When a
    // scene name is listed twice, the later entry wins.
    if (!sceneFinder.empty()) return;
    for (const Ref<DependencyFiles>& files : sceneInfos) sceneFinder[files->sceneName] = files;
}

Ref<DependencyFiles> AssetBundleSceneFileInfo::find(const std::string& sceneName) {
    CheckInit();
    const auto found = sceneFinder.find(sceneName);
    return found == sceneFinder.end() ? nullptr : found->second;
}

bool AssetBundleSceneFileInfo::DonotUnloadBundles(const std::string& sceneName) {
    const Ref<DependencyFiles> files = find(sceneName);
    return files && files->doNotUnloadBundles;
}

bool AssetBundleSceneFileInfo::NeedToLoadOnPrev(const std::string& sceneName) {
    const Ref<DependencyFiles> files = find(sceneName);
    return files && files->prevLoad;
}

std::optional<std::vector<std::string>> AssetBundleSceneFileInfo::FindSceneBundleFileList(
    const std::string& sceneName) {
    // An unknown scene gives no value, while a known scene without bundles gives an empty list.
    const Ref<DependencyFiles> files = find(sceneName);
    return files ? std::optional(files->bundleNames) : std::nullopt;
}

REGISTER_COMPONENT(PoolInfo, Component, template_, assetBundleName, objectName);
OPTIONAL_FIELDS(PoolInfo, template_);
REGISTER_COMPONENT(ResourcePool, Component, usePool, preloadTemplateInfos);
OPTIONAL_FIELDS(ResourcePool, preloadTemplateInfos);
REGISTER_COMPONENT(DependencyFiles, Component, sceneName, doNotUnloadBundles, prevLoad, bundleNames);
REGISTER_COMPONENT(AssetBundleSceneFileInfo, Component, sceneInfos);
