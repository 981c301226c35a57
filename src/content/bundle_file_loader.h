#pragma once

#include <filesystem>

#include "content/asset_file_loader.h"
#include "content/bundle_file_async_loader.h"
#include "content/time_checker.h"

class AssetBundleSceneFileInfo;

namespace ab {

/// Opens a bundle from the cache on its first use and keeps it open.
class BundleFileLoader : public IAssetFileLoader, public IGetAssetBundle {
public:
    /// Under the profile folder.
    static constexpr const char* ASSET_BUNDLE_PATH = "ZORVEK/";
    static constexpr const char* ASSET_BUNDLE_SCENE_INFO_TEMPLATE_PATH = "Prefabs/AssetBundleSceneFileInfo";
    static constexpr bool UNLOAD_BUNDLES_ON_CHANGE_SCENE = false;

    static std::string ASSET_BUNDLE_FILE_EXT() { return bundleFileExtension(); }
    static std::filesystem::path LocalDev_AssetBundle_Path_IOS();
    static std::filesystem::path LocalDev_AssetBundle_Path_AOS();
    static std::string GetAssetBundleFileName(const std::string& name);
    static std::string GetAssetBundleFileNameWithExt(const std::string& name);
    static std::filesystem::path GetAssetBundleLocalFileFullPath(const std::string& name);

    void Initialize(Component& host, IAssetBundleFileEvent& receiver) override;
    void Clear() override;
    void PreloadFiles(Action onEnd, bool partition = false) override;
    /// Also drops from the cache the version of each expired bundle that was recorded last.
    AssetBundleInfos GetExpiredAssetBundleInfos() override;
    void SetAssetBundleInfos() override;
    void SetPartitionBundleInfos() override;
    /// An action that is left empty stays as the previous download had it.
    void DownloadAssetBundle(const AssetBundleInfo& info, ProgressAction onProgress, BundleAction onSuccess,
                             ErrorAction onError) override;
    void LoadLevelSceneStart(const std::string& sceneName) override;
    bool LoadAssetBundle(const std::string& bundleName, bool printLog) override;
    Asset LoadFrom(const std::string& bundleName, const std::string& assetName, AssetType type, bool printLog) override;
    void LoadFileAsync(const std::string& bundleName, const std::string& assetName, AssetType type,
                       AssetAction onEnd) override;
    void RemoveAsyncLoadBundleFiles(const std::string& bundleName) override;
    void RemoveAsyncLoadFile(const std::string& bundleName, const std::string& assetName) override;
    void ReleaseAssetBundle(const std::string& bundleName, bool unloadLoadedObjects) override;
    void ReleaseAllAssetBundle() override;
    std::vector<std::string> GetLoadedAssetBundleNames() const override;

    /// Never empty. A record that failed to open is not kept, so the next request tries again.
    std::shared_ptr<AssetFile> GetAssetBundle(const std::string& bundleName, bool printLog) override;

    Ref<AssetBundleSceneFileInfo> assetBundleSceneFileInfo;
    /// Lower-case names that a preload leaves out.
    std::vector<std::string> bundleFilesToDelete;

private:
    void subscribeToDownloads();
    std::shared_ptr<AssetFile> findOpen(const std::string& bundleName) const;
    void keep(const std::shared_ptr<AssetFile>& file);
    void preload(const AssetBundleInfo& info);

    /// In opening order.
    std::vector<std::shared_ptr<AssetFile>> mLoadedAssetBundles;
    Ref<Component> monoBehaviour;
    IAssetBundleFileEvent* assetBundleFileEvent = nullptr;
    LoadingTimeCheckerList bundleLoadingTimeChecker;
    std::optional<BundleFileAsyncLoader> bundleFileAsyncLoader;

    AssetBundleInfo _assetBundleInfo;
    ProgressAction _progressCallback;
    BundleAction _successCallback;
    ErrorAction _errorCallback;
};

}  // namespace ab
