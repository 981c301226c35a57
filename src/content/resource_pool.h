/*
 * Declares a pool of preloaded assets and a lookup of bundles by scene. Both are driven by lists
 * of small components, PoolInfo for the pool and DependencyFiles for the scenes, and turn them
 * into maps for finding entries by name.
 */
#pragma once

#include "content/asset.h"

/// An asset for the pool to preload.
class PoolInfo : public Component {
public:
    Ref<Node> template_;
    std::string assetBundleName, objectName;
};

/// Preloads the listed assets when asked to, and drops them when their bundle is released.
class ResourcePool : public Component {
public:
    // When false, Preload loads nothing and calls `onEnd` straight away.
    bool usePool = true;
    // Loaded in this order, each after the one before.
    std::vector<Ref<PoolInfo>> preloadTemplateInfos;

    static std::string GetResourcePath(const std::string& bundleName, const std::string& objectName);

    void Preload(Action onEnd);
    ab::Asset FindObject(const std::string& bundleName, const std::string& objectName) const;
    void OnLoadAssetBundleFile(const std::string& /*bundleName*/) {}
    void OnUnloadAssetBundleFile(const std::string& bundleName);

private:
    void onStart() override;
    Routine StartToPreload(Action onEnd);

    // Keyed by GetResourcePath. A key with an empty asset means that the load ended without a
    // result.
    std::map<std::string, ab::Asset> createdObjects;
};

/// The bundles of one scene.
class DependencyFiles : public Component {
public:
    std::string sceneName;
    bool doNotUnloadBundles = false, prevLoad = false;
    std::vector<std::string> bundleNames;
};

// For a scene that is not listed, both yes-or-no questions answer false.
class AssetBundleSceneFileInfo : public Component {
public:
    std::vector<Ref<DependencyFiles>> sceneInfos;

    void CheckInit();
    bool DonotUnloadBundles(const std::string& sceneName);
    bool NeedToLoadOnPrev(const std::string& sceneName);
    std::optional<std::vector<std::string>> FindSceneBundleFileList(const std::string& sceneName);

private:
    Ref<DependencyFiles> find(const std::string& sceneName);

    // Empty until the first lookup, which fills it from `sceneInfos`.
    std::map<std::string, Ref<DependencyFiles>> sceneFinder;
};
