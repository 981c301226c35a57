#pragma once

#include "content/asset_file_loader.h"

namespace ab {

/// The loader of the development environment: it has no bundles, so nothing expires and nothing is found.
class NormalFileLoader : public IAssetFileLoader {
public:
    void Initialize(Component&, IAssetBundleFileEvent&) override;
    void Clear() override {}
    void PreloadFiles(Action onEnd, bool partition = false) override;
    AssetBundleInfos GetExpiredAssetBundleInfos() override { return {}; }
    void SetAssetBundleInfos() override {}
    void SetPartitionBundleInfos() override {}
    void DownloadAssetBundle(const AssetBundleInfo& info, ProgressAction onProgress, BundleAction onSuccess,
                             ErrorAction) override;
    void LoadLevelSceneStart(const std::string&) override {}
    bool LoadAssetBundle(const std::string&, bool) override { return true; }
    Asset LoadFrom(const std::string&, const std::string&, AssetType, bool) override { return {}; }
    void LoadFileAsync(const std::string& bundleName, const std::string& assetName, AssetType type,
                       AssetAction onEnd) override;
    void RemoveAsyncLoadBundleFiles(const std::string&) override {}
    void RemoveAsyncLoadFile(const std::string&, const std::string&) override {}
    void ReleaseAssetBundle(const std::string&, bool) override {}
    void ReleaseAllAssetBundle() override {}
    std::vector<std::string> GetLoadedAssetBundleNames() const override { return {}; }

    /// The source path of a sound; nothing for the other bundles.
    static std::optional<std::string> GetAssetFilePath(const std::string& bundleName, const std::string& assetName);
};

}  // namespace ab
