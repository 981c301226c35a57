/*
 * Sets the contract between the bundle manager, which passes requests on, and the loader that
 * fulfils them. The loader reports back through the event interface when a bundle opens or closes.
 */
#pragma once

#include "content/all_data.h"
#include "content/asset.h"

namespace ab {

// Implemented by the manager, which hands itself to Initialize as the receiver.
class IAssetBundleFileEvent {
public:
    virtual ~IAssetBundleFileEvent() = default;
    virtual void OnAssetBundleFileLoaded(const std::string& bundleName) = 0;
    // Sent before the bundle is closed, so it is still open during the call.
    virtual void OnAssetBundleFileUnloaded(const std::string& bundleName) = 0;
};

using ProgressAction = std::function<void(float)>;
using BundleAction = std::function<void(const AssetBundleInfo&)>;
using ErrorAction = std::function<void(std::exception_ptr)>;

/// Where the bundle manager gets its assets from. Bundle names ignore case.
class IAssetFileLoader {
public:
    // The manager owns its loader through a pointer to this interface, so deletion goes through
    // here.
    virtual ~IAssetFileLoader() = default;

    /// Both outlive the loader; its routines run on `host`.
    virtual void Initialize(Component& host, IAssetBundleFileEvent& receiver) = 0;
    virtual void Clear() = 0;
    /// Of the manifest's bundles; with `partition`, of the partition list.
    virtual void PreloadFiles(Action onEnd, bool partition = false) = 0;
    // Also stores the result in allData, where an empty list means that nothing is expired and an
    // absent one that nobody has asked.
    virtual AssetBundleInfos GetExpiredAssetBundleInfos() = 0;
    // Records the manifest's checksums in the preferences. It belongs after
    // GetExpiredAssetBundleInfos, which needs the old records to find outdated cache entries.
    virtual void SetAssetBundleInfos() = 0;
    virtual void SetPartitionBundleInfos() = 0;
    // An empty action leaves the one from an earlier call in place.
    virtual void DownloadAssetBundle(const AssetBundleInfo& info, ProgressAction onProgress, BundleAction onSuccess,
                                     ErrorAction onError) = 0;
    virtual void LoadLevelSceneStart(const std::string& sceneName) = 0;
    // Does nothing by default, so a loader may leave it out.
    virtual void LoadLevelDone(const std::string& /*sceneName*/) {}
    /// Whether the bundle is open afterwards.
    virtual bool LoadAssetBundle(const std::string& bundleName, bool printLog) = 0;
    virtual Asset LoadFrom(const std::string& bundleName, const std::string& assetName, AssetType type,
                           bool printLog) = 0;
    virtual void LoadFileAsync(const std::string& bundleName, const std::string& assetName, AssetType type,
                               AssetAction onEnd) = 0;
    virtual void RemoveAsyncLoadBundleFiles(const std::string& bundleName) = 0;
    virtual void RemoveAsyncLoadFile(const std::string& bundleName, const std::string& assetName) = 0;
    virtual void ReleaseAssetBundle(const std::string& bundleName, bool unloadLoadedObjects) = 0;
    virtual void ReleaseAllAssetBundle() = 0;
    virtual std::vector<std::string> GetLoadedAssetBundleNames() const = 0;
};

}  // namespace ab
