/*
 * Opens one bundle through the manifest and serves assets from it. Both ways of loading go through
 * the same read and type check, but the synchronous one also fills the map of loaded assets.
 * Without an open bundle they warn and give an empty asset.
 */
#include "content/asset_file.h"

#include "content/all_data.h"
#include "content/rl.h"
#include "content/time_checker.h"
#include "engine/assets/bundle_cache.h"

namespace ab {

namespace {

/// How long the blocked frame waits for a bundle between two looks at it.
constexpr double LoadingPollSeconds = 0.1;

}  // namespace

bool AssetFile::Load(const std::string& bundleName) {
    rl::log("번들: 에셋번들 로드 부분!");
    rl::log("번들: Bundle_Name : " + bundleName);
    allData& data = allData::inst();
    // The dictionary is keyed by lower-case name and this lookup is exact, so the caller lowers
    // the name first.
    if (!data.all_bundle_info_dict || !data.all_bundle_info_dict->contains(bundleName)) {
        rl::log(data.all_bundle_info_dict ? "번들: #########!!!not contain" : "번들: #########!!!!null");
        return false;
    }
    // Lets go of the update's handle before the bundle is requested again.
    std::erase_if(data.all_assetbundle_list, [&](const auto& open) { return open && open->name() == bundleName; });

    const BundleRequest request = data.all_bundle_info_dict->at(bundleName).request();
    // The frame waits for the bundle; each look at it while it comes writes a line.
    while (!request.done()) {
        rl::log("번들: " + bundleName + "Loading....");
        request.waitFor(LoadingPollSeconds);
    }
    assetBundle = request.bundle();
    // Assets of a bundle opened earlier must not be served under the new one.
    loadedAssets.clear();
    if (!assetBundle) rl::log("번들: Load Fail!");
    return assetBundle != nullptr;
}

void AssetFile::Unload(bool unloadLoadedObjects) {
    if (!assetBundle) return;
    // Comes before the reset, because releaseAssets() needs the bundle to be open still.
    if (unloadLoadedObjects) DestroyLoadedAssets();
    assetBundle.reset();
}

void AssetFile::DestroyLoadedAssets() {
    for (auto& [assetName, asset] : loadedAssets) asset.destroy();
    loadedAssets.clear();
    if (assetBundle) assetBundle->releaseAssets();
}

Asset AssetFile::LoadAsset(const std::string& assetName, AssetType type) {
    if (!assetBundle) {
        rl::warning("번들: asset " + assetName + " must be load.");
        return {};
    }
    // A failed read is not remembered, so the next call tries again. A remembered asset still has
    // to pass the type check: a name first loaded as a Sprite and then asked for as a TextAsset
    // gives a warning and an empty result.
    if (!loadedAssets.contains(assetName)) {
        TimeChecker checker{assetName + " resource load time"};
        const Asset asset = read(assetName, type);
        if (!asset) return {};
        loadedAssets[assetName] = asset;
        checker.Stop(true);
    }
    return converted(loadedAssets[assetName], assetName, type);
}

// The name is taken by value because the coroutine uses it after the suspension, when a caller's
// string may be gone.
Task<Asset> AssetFile::LoadAssetAsync(std::string assetName, AssetType type) {
    if (assetBundle) co_await nextFrame();
    // Tested after the wait, in which the bundle may have been released.
    if (!assetBundle) {
        rl::warning("번들: asset ab must be load.");
        co_return Asset();
    }
    co_return converted(read(assetName, type), assetName, type);
}

/// A damaged asset is logged and counts as absent.
Asset AssetFile::read(const std::string& assetName, AssetType type) const {
    Asset asset;
    guard(assetName, [&] {
        asset = type.load(*assetBundle, assetName);
        // Finding the name under another type lets converted() report a wrong type instead of a
        // missing asset.
        if (!asset) asset = AssetType::any().load(*assetBundle, assetName);
    });
    return asset;
}

Asset AssetFile::converted(const Asset& asset, const std::string& assetName, AssetType type) const {
    if (type.accepts(asset)) return asset;
    rl::warningformat("번들: asset ab type converting fail. ab: {0}, file: {1}", name(), assetName);
    return {};
}

}  // namespace ab
