/*
 * Drives the download screen: it requests one bundle at a time from the bundle manager, and each
 * success requests the next until the list is done. The count on screen is in steps, not bundles,
 * since a bundle may be split into several, and the bar fills once per step. `currentUpdateAsset`
 * picks the running bundle for all the callbacks, so it may only move on once they are through
 * with that bundle. A failure leaves the list and goes back to the loading scene.
 */
#include "content/ui_resource_download.h"

#include "app/startup/loading_scene.h"
#include "content/assetbundle_mgr.h"
#include "content/retry_box.h"
#include "content/rl.h"
#include "content/temp_string.h"
#include "engine/core/engine.h"
#include "engine/core/numbers.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "ui/common_popup.h"

namespace {

// How far `followObject` travels in local x, from an empty bar to a full one.
constexpr float barLength = 720;

struct ScreenSlot {
    Ref<UI_ResourceDownload> screen;
};

}  // namespace

Ref<UI_ResourceDownload> UI_ResourceDownload::inst() { return service<ScreenSlot>().screen; }

void UI_ResourceDownload::onEnable() { service<ScreenSlot>().screen = this; }

void UI_ResourceDownload::onStart() {
    assetbundleMgr::inst()->notify_CanShowUI = [screen = Ref(this)](bool show) {
        // The manager keeps this callback, so the reference is tested at each call.
        if (screen) screen->onNotify_CanShowUI(show);
    };
    onNotify_CanShowUI(false);
    for (const Ref<Text>& label : {assetCountLabel, downloadingTextLabel, downloadDetailSize}) label->setText("");
    progressBar->setFillAmount(0);
}

void UI_ResourceDownload::onNotify_CanShowUI(bool show) {
    for (const Ref<Text>& label : {assetCountLabel, downloadingTextLabel, downloadDetailSize}) label->setActive(show);
    progBarParent->setActive(show);
    progressBar->setActive(show);
}

void UI_ResourceDownload::StartDownload(ab::AssetBundleInfos infos, Action onComplete,
                                        const Ref<FirstObject>& firstObject) {
    currentUpdateAsset = accumulatedAssetCount = fakeAssetCount = fakeTotalUpdateAsset = 0;
    // Stored before the test for an empty list, because `finish` runs it from the member.
    OnCompleteDownloadCallback = std::move(onComplete);
    if (infos.empty()) return finish();
    // Both totals are taken before the list is moved away. Bundles of 3 and 2 steps give a total
    // of 5.
    for (const ab::AssetBundleInfo& info : infos) fakeTotalUpdateAsset += info.progressSplitCount();
    totalUpdateAsset = int(infos.size());
    assetBundleInfos = std::move(infos);
    showCount();
    onNotify_CanShowUI(true);
    DownloadAsset(firstObject);
}

void UI_ResourceDownload::DownloadAsset(const Ref<FirstObject>& firstObject) {
    mFirstObject_Cache = firstObject;
    rl::logformat("BDL:DN: {0}: {1}", currentUpdateAsset, current().bundleName);
    const Ref screen(this);
    assetbundleMgr::inst()->DownloadAssetBundle(
        current(), [screen](float progress) { screen->onProgress(progress); },
        [screen](const ab::AssetBundleInfo& info) { screen->onSuccess(info); },
        [screen](std::exception_ptr) { startTask(screen->onError(), screen.get()); });
}

void UI_ResourceDownload::onProgress(float progress) {
    // For a bundle of 4 steps at progress 0.6, steps is 2.4: the bar stands at 0.4, the follower
    // at x = 288, and 2 steps are added to those of the finished bundles.
    const float steps = float(current().progressSplitCount()) * progress;
    const float fill = steps - std::floor(steps);
    progressBar->setFillAmount(fill);
    if (followObject) {
        Vec3 place = followObject->localPosition();
        place.x = fill * barLength;
        followObject->setLocalPosition(place);
    }
    fakeAssetCount = accumulatedAssetCount + toInt(steps);
    showCount();
}

void UI_ResourceDownload::onSuccess(const ab::AssetBundleInfo& info) {
    // Has to come before the index moves on, since `current()` would then be the next bundle, or
    // throw after the last one.
    accumulatedAssetCount += current().progressSplitCount();
    if (++currentUpdateAsset >= totalUpdateAsset) {
        if (followObject) followObject->setActive(false);
        return finish();
    }
    showCount();
    DownloadAsset(mFirstObject_Cache);
    if (onFinishDownload_OneBundle) onFinishDownload_OneBundle(info);
}

Routine UI_ResourceDownload::onError() {
    // Put together before the wait, so that it names the bundle that failed whatever happens to
    // the list meanwhile.
    const std::string report =
        concat("AssetBundle Download Error.\n", current().bundleName, ":", current().version, ":", current().checksum);
    co_await askToRetry(TempString::RETRY_DOWNLOAD_ERR_MSG, false);
    rl::log(report);
    if (guard("start_BundleDownload", [] { LoadingScene::inst()->start_BundleDownload(); })) co_return;
    quitAfterBox("Failed to start download extra data. please restart game.");
}

void UI_ResourceDownload::showCount() {
    // The running step counts as one, hence the + 1; the minimum keeps a finished list at "5 / 5"
    // rather than "6 / 5".
    assetCountLabel->setText(
        formatText("{0} / {1}", std::min(fakeTotalUpdateAsset, fakeAssetCount + 1), fakeTotalUpdateAsset));
}

void UI_ResourceDownload::finish() {
    onNotify_CanShowUI(false);
    // Runs a copy, because the callback may call `StartDownload`, which replaces the member while
    // it is running.
    if (const Action onComplete = OnCompleteDownloadCallback) onComplete();
}

REGISTER_COMPONENT(FirstObject, Component);
REGISTER_COMPONENT(UI_ResourceDownload, Component, progBarParent, progressBar, assetCountLabel, downloadingTextLabel,
                   downloadDetailSize, followObject);
// Screens without a follower are allowed, which is why its uses above test it first.
OPTIONAL_FIELDS(UI_ResourceDownload, followObject);
