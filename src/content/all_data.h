#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Bundle;
class BundleRequest;
}  // namespace engine

namespace ab {

/// One entry of the bundle manifest.
class AssetBundleInfo {
public:
    /// As the manifest spells it; everything is matched and addressed by `lowerName`.
    std::string bundleName;
    int version = 0;
    /// Has passed through single precision: it names a cache version and cannot verify a file.
    int64_t checksum = 0;
    int64_t size = 0;

    /// How many steps of the progress count the bundle is worth.
    int progressSplitCount() const { return m_progressSplitCount; }
    void setProgressSplitCount(int count) { m_progressSplitCount = std::max(count, 1); }

    std::string lowerName() const;
    std::string address() const;
    bool isCached() const;
    /// From the cache, or else downloaded into it.
    engine::BundleRequest request() const;
    /// The most that a download of it may bring: its size, and the little that single precision may have taken off;
    /// 0 when the manifest gave none.
    std::uint64_t largestDownload() const;

private:
    int m_progressSplitCount = 1;
};

using AssetBundleInfos = std::vector<AssetBundleInfo>;

/// What follows the name in every bundle's address: the setting "bundle_extension".
std::string bundleFileExtension();

}  // namespace ab

/// The state of the asset bundles, for the whole run.
struct allData {
    static allData& inst();

    /// What the update has opened or downloaded.
    std::vector<std::shared_ptr<engine::Bundle>> all_assetbundle_list;
    /// By lower-case name; absent until a manifest was read.
    std::optional<std::map<std::string, ab::AssetBundleInfo>> all_bundle_info_dict;
    /// Ends in "/".
    std::string assetBundleDownloadUrlBase;
    std::string asset_bundle_list_json_url;
    /// The manifest, "minigame" first.
    ab::AssetBundleInfos assetBundleInfos;
    /// Absent until the cache was asked.
    std::optional<ab::AssetBundleInfos> expiredAssetBundleInfos;
    ab::AssetBundleInfos PartitionAssetBundleInfos;
};
