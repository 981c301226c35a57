#pragma once

#include <filesystem>

#include "content/asset_file_loader.h"

class ResourcePool;

/// Keeps the downloaded bundles up to date and hands out their assets.
///
///     SpritePtr face = assetbundleMgr::inst()->LoadFrom<Sprite>("textures", model);
///     Ref<UI_Post> post = instantiate(assetbundleMgr::inst()->LoadFrom<UI_Post>("prefabs", "UI_Post"), node());
class assetbundleMgr : public Component, public ab::IAssetBundleFileEvent {
public:
    static constexpr const char* OBJECT_NAME = "_AssetBundleManager";
    static constexpr const char* OBJECT_POOL_TEMPLATE_PATH = "Prefabs/ResourcePool";

    /// Made on first use, unless a scene carries one.
    static Ref<assetbundleMgr> inst();

    static std::string AssetBundleFileExt();
    static std::filesystem::path LocalDev_AssetBundleFileDirectory_IOS();
    static std::filesystem::path LocalDev_AssetBundleFileDirectory_AOS();
    static std::filesystem::path LocalDev_AssetBundleFileDirectory() { return LocalDev_AssetBundleFileDirectory_AOS(); }

    // Loading (assetbundle_mgr.cpp). Bundle names ignore case; asset names do not.

    /// Makes the loader and the resource pool, once.
    void init();

    /// T is an asset type, `Node` for a screen template, or a component on a template's root. What is missing or of
    /// another type gives an empty result and a warning.
    template <class T>
    ab::Loaded<T> LoadFrom(const std::string& bundleName, const std::string& assetName, bool printLog = true) {
        return loader().LoadFrom(bundleName, assetName, ab::AssetType::of<T>(), printLog).template as<T>();
    }
    /// `onEnd` is not called for a missing asset, and twice for one that the pool holds.
    template <class T>
    void LoadFileAsync(const std::string& bundleName, const std::string& assetName,
                       std::function<void(ab::Loaded<T>)> onEnd) {
        LoadFileAsync(bundleName, assetName, ab::AssetType::of<T>(), [onEnd](const ab::Asset& asset) {
            if (onEnd) onEnd(asset.as<T>());
        });
    }
    void LoadFileAsync(const std::string& bundleName, const std::string& assetName, ab::AssetType type,
                       ab::AssetAction onEnd);
    void RemoveAsyncLoadBundleFiles(const std::string& bundleName);
    void RemoveAsyncLoadFile(const std::string& bundleName, const std::string& assetName);

    bool LoadAssetBundle(const std::string& bundleName, bool printLog = true);
    void ReleaseAssetBundle(const std::string& bundleName, bool unloadLoadedObjects);
    void ReleaseAllAssetBundle();
    /// Their loaded objects stay.
    void UnloadBundles(const std::vector<std::string>& bundleNames);
    std::vector<std::string> GetLoadedAssetBundleNames();

    void OnAssetBundleFileLoaded(const std::string& bundleName) override;
    void OnAssetBundleFileUnloaded(const std::string& bundleName) override;

    // The manifest (bundle_manifest.cpp).

    /// A text that is no manifest gives the shipped list. An entry whose name is unsafe or repeated is left out.
    static void load_assetbundlelist_json(const std::string& text);
    static void save_default_assetbundlelist();

    // The update (bundle_update.cpp).

    /// `onComplete` runs once every bundle is current and recorded; never when the player refuses the download.
    void start_AssetBundle_Downloading(Action onComplete);
    /// Finds the expired bundles and opens the others.
    void CheckAssetUpdate(Action onEnd);
    void GetExpiredAssetBundleInfos(const std::function<void(const ab::AssetBundleInfos&)>& onResult);
    Routine SettingBundle(Action onEnd);
    void DownloadAssetBundle(const ab::AssetBundleInfo& info, ab::ProgressAction onProgress, ab::BundleAction onSuccess,
                             ab::ErrorAction onError);
    void SetAssetBundleInfos();
    void onDownloadCompleted();

    Event<const std::string&> onLoad_AssetBundleFile, onUnload_AssetBundleFile;
    /// Shows or hides the progress screen.
    std::function<void(bool)> notify_CanShowUI;
    bool PreloadAssetBundles = true;
    std::unique_ptr<ab::IAssetFileLoader> assetLoader;
    Ref<ResourcePool> resourcePool;

private:
    void onCreate() override;
    ab::IAssetFileLoader& loader();

    Routine CRT_download_AssetBundleInfo(Action onEnd);
    Routine real_start_of_download();
    void closeAllBundles();
    void openCurrentBundles(const ab::AssetBundleInfos& expired);
    void showProgress(bool show);

    bool mInited = false;
    Action onDownload_Completed_Callback;
};
