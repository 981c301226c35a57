#pragma once

#include "content/asset.h"

namespace ab {

/// One opened bundle and the assets already loaded from it.
class AssetFile {
public:
    /// Empty while no bundle is open.
    std::shared_ptr<Bundle> assetBundle;

    std::string name() const { return assetBundle ? assetBundle->name() : ""; }

    /// Opens the manifest's version of the bundle of this lower-case name. It blocks the frame.
    bool Load(const std::string& bundleName);
    void Unload(bool unloadLoadedObjects);
    void DestroyLoadedAssets();

    /// Assets are remembered by name alone, as the type that was asked for first.
    Asset LoadAsset(const std::string& assetName, AssetType type);
    /// Takes a frame, and does not remember the asset.
    Task<Asset> LoadAssetAsync(std::string assetName, AssetType type);

private:
    Asset read(const std::string& assetName, AssetType type) const;
    Asset converted(const Asset& asset, const std::string& assetName, AssetType type) const;

    std::map<std::string, Asset> loadedAssets;
};

}  // namespace ab
