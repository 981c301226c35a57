#pragma once

#include "content/asset_file_loader.h"

class FirstObject : public Component {};

/// Downloads a list of bundles one after the other and shows how far it is.
class UI_ResourceDownload : public Component {
public:
    static Ref<UI_ResourceDownload> inst();

    Ref<Node> progBarParent;
    Ref<Image> progressBar;
    Ref<Text> assetCountLabel, downloadingTextLabel, downloadDetailSize;
    /// Travels along the bar.
    Ref<Node> followObject;

    /// After each bundle but the last.
    ab::BundleAction onFinishDownload_OneBundle;
    /// For the update to call when the mini-game's bundle is already in the cache.
    Action doReady_MiniGameBundle;

    /// `onComplete` runs when the last bundle is done; at once for an empty list.
    void StartDownload(ab::AssetBundleInfos infos, Action onComplete, const Ref<FirstObject>& firstObject = {});
    void onNotify_CanShowUI(bool show);

private:
    void onEnable() override;
    void onStart() override;

    const ab::AssetBundleInfo& current() const { return assetBundleInfos.at(size_t(currentUpdateAsset)); }
    void DownloadAsset(const Ref<FirstObject>& firstObject);
    void onProgress(float progress);
    void onSuccess(const ab::AssetBundleInfo& info);
    Routine onError();
    void showCount();
    void finish();

    int currentUpdateAsset = 0, totalUpdateAsset = 0;
    /// In steps of the count: with the running bundle's part, without it, and of the whole list.
    int fakeAssetCount = 0, accumulatedAssetCount = 0, fakeTotalUpdateAsset = 0;
    Ref<FirstObject> mFirstObject_Cache;
    ab::AssetBundleInfos assetBundleInfos;
    Action OnCompleteDownloadCallback;
};
