/*
 * Brings the bundles up to date at the start: fetches the manifest, opens what is current, asks
 * the player about a large download and hands the expired bundles to the download screen. Control
 * passes through a chain of routines, each started by the one before, and ends in the completion
 * action stored at the beginning. The steps share their data through allData: the manifest fills
 * assetBundleInfos, and the opened bundles gather in all_assetbundle_list. The manager has to
 * outlive the chain, since the actions passed along capture it.
 */
#include "app/game_flow.h"
#include "content/assetbundle_mgr.h"
#include "content/bundle_names.h"
#include "content/retry_box.h"
#include "content/rl.h"
#include "content/temp_string.h"
#include "content/ui_resource_download.h"
#include "engine/assets/bundle_cache.h"
#include "net/api_request.h"
#include "ui/common_popup.h"

namespace {

// Endless in practice, because each failed try waits at the retry box before the next.
constexpr int manifestTries = 100'000'000;
// In units of 1024 * 1024 bytes. The test is strict: 5,242,880 bytes make exactly 5 and raise no
// question.
constexpr float largeDownloadMegabytes = 5;

// An address given in full wins over the base. The base is joined to the file name as it stands,
// so it must bring its own closing slash.
std::string manifestAddress() {
    const allData& data = allData::inst();
    if (!data.asset_bundle_list_json_url.empty()) return data.asset_bundle_list_json_url;
    return data.assetBundleDownloadUrlBase + ab::Const::BUNDLE_LIST_JSON_FILE;
}

// The result is in the unit of largeDownloadMegabytes: 7,864,320 bytes give 7.5.
float megabytesOf(const ab::AssetBundleInfos& infos) {
    int64_t bytes = 0;
    // Each size lies between 0 and 2^53, so only a manifest of more than a thousand of the largest could pass the
    // type's end; the sum stops there.
    for (const ab::AssetBundleInfo& info : infos) bytes += std::min(info.size, INT64_MAX - bytes);
    const float megabytes = float(bytes) / 1024 / 1024;
    rl::logformat("BDL:DN: {0} bytes, {1} MB", bytes, megabytes);
    return megabytes;
}

// Any answer other than NO counts as consent. The button settings are static state of the popup,
// so they come before the box is shown.
Task<bool> playerAccepts(float megabytes) {
    CommonPopup::setButtonZone(CommonPopup::BoxType::long_msg_btn);
    CommonPopup::setLongBtn_Msg(TempString::MSG_DOWNLOAD_START_BTN);
    const std::string question = formatText(TempString::MSG_DOWNLOAD_SIZE_WARNING2, formatNumber(megabytes, "N2"));
    if (co_await CommonPopup::msg_box_with_task(question) != CommonPopup::Retrun::NO) co_return true;
    quitAfterBox(TempString::MSG_APP_RESTART_NEED);
    rl::log("BDL:DN: refused, nothing is downloaded");
    co_return false;
}

void announceMiniGameBundle() {
    const Ref<UI_ResourceDownload> screen = UI_ResourceDownload::inst();
    if (!screen || !screen->doReady_MiniGameBundle) return rl::log("onReady_MiniGameBundle is null");
    screen->doReady_MiniGameBundle();
}

}  // namespace

void assetbundleMgr::start_AssetBundle_Downloading(Action onComplete) {
    if (allData::inst().assetBundleDownloadUrlBase.empty()) {
        constexpr const char* problem = "No URL for downloading asset bundles.";
        rl::warning(problem);
        CommonPopup::msg_box(CommonPopup::BoxType::ok_only, problem);
    }
    showProgress(false);
    onDownload_Completed_Callback = std::move(onComplete);
    startRoutine(CRT_download_AssetBundleInfo([this] { startRoutine(real_start_of_download()); }));
}

// Takes the action by value because the routine outlives its caller's statement; a reference would
// dangle after the first wait.
Routine assetbundleMgr::CRT_download_AssetBundleInfo(Action onEnd) {
    for (int tries = 0; tries < manifestTries; ++tries) {
        const HttpResponse response =
            co_await sendHttp({.url = manifestAddress(), .largestBody = ApiRequest::LargestAnswer});
        if (response.ok()) {
            // A body that arrives but cannot be parsed is no failed try: the shipped list takes
            // its place and the start goes on. This must precede CheckAssetUpdate, whose two
            // branches walk the list it fills.
            load_assetbundlelist_json(response.body);
            init();
            co_return CheckAssetUpdate(onEnd);
        }
        rl::warningformat("BDL: the manifest cannot be fetched from {0}: {1}", manifestAddress(), response.error);
        co_await askToRetry(TempString::RETRY_DOWNLOAD_ERR_MSG2);
    }
    CommonPopup::msg_box(CommonPopup::BoxType::ok_only, TempString::ERR_DOWNLOAD_FAIL_UPDATE);
}

void assetbundleMgr::CheckAssetUpdate(Action onEnd) {
    // Capturing by reference works only because the result is delivered before this call returns.
    // Were it delivered later, onEnd would be gone.
    GetExpiredAssetBundleInfos([&](const ab::AssetBundleInfos& expired) {
        if (expired.empty()) {
            // Here onEnd runs some frames later, when the last bundle has been tried; in the other
            // branch it runs before this method returns.
            startRoutine(SettingBundle(onEnd));
        } else {
            openCurrentBundles(expired);
            onEnd();
        }
    });
}

void assetbundleMgr::GetExpiredAssetBundleInfos(const std::function<void(const ab::AssetBundleInfos&)>& onResult) {
    onResult(loader().GetExpiredAssetBundleInfos());
}

// Clears the shared list as well as the loader, since the list holds shared pointers of its own to
// the bundles.
void assetbundleMgr::closeAllBundles() {
    ReleaseAllAssetBundle();
    allData::inst().all_assetbundle_list.clear();
}

// Opens what needs no download, blocking on each bundle in turn. One that fails to open is left
// out without a message.
void assetbundleMgr::openCurrentBundles(const ab::AssetBundleInfos& expired) {
    closeAllBundles();
    allData& data = allData::inst();
    for (const ab::AssetBundleInfo& info : data.assetBundleInfos) {
        if (std::ranges::count(expired, info.bundleName, &ab::AssetBundleInfo::bundleName) > 0) continue;
        if (auto bundle = info.request().wait()) data.all_assetbundle_list.push_back(std::move(bundle));
    }
    if (std::ranges::count(data.all_assetbundle_list, ab::Const::AB_NAME::MINIGAME, &Bundle::name) > 0)
        announceMiniGameBundle();
}

Routine assetbundleMgr::SettingBundle(Action onEnd) {
    closeAllBundles();
    // Walks a copy, because other code may replace the list while the routine waits between
    // bundles.
    for (const ab::AssetBundleInfo& info : ab::AssetBundleInfos(allData::inst().assetBundleInfos)) {
        const BundleRequest request = info.request();
        // Spreads the opening out: ten bundles take at least ten frames, so the screen keeps
        // moving.
        co_await nextFrame();
        if (auto bundle = co_await request) {
            allData::inst().all_assetbundle_list.push_back(std::move(bundle));
        } else {
            rl::logformat("BDL: cannot open {0}: {1}", info.bundleName, request.error());
        }
    }
    onEnd();
}

Routine assetbundleMgr::real_start_of_download() {
    const allData& data = allData::inst();
    // An expired list that is present but empty means nothing to fetch; only an absent one falls
    // back to the whole manifest. The copy stays unchanged while the player decides.
    const ab::AssetBundleInfos targets = data.expiredAssetBundleInfos.value_or(data.assetBundleInfos);
    if (const float megabytes = megabytesOf(targets); megabytes > largeDownloadMegabytes) {
        if (!co_await playerAccepts(megabytes)) co_return;
        if (gameFlow().notify_Start_MiniGame.empty()) rl::log("BDL:DN: fail - start minigame");
        gameFlow().notify_Start_MiniGame(megabytes);
    }
    showProgress(true);
    try {
        UI_ResourceDownload::inst()->StartDownload(targets, [this] { onDownloadCompleted(); });
    } catch (const std::exception& error) {
        rl::warning(error.what());
    }
}

void assetbundleMgr::DownloadAssetBundle(const ab::AssetBundleInfo& info, ab::ProgressAction onProgress,
                                         ab::BundleAction onSuccess, ab::ErrorAction onError) {
    loader().DownloadAssetBundle(info, std::move(onProgress), std::move(onSuccess), std::move(onError));
}

void assetbundleMgr::SetAssetBundleInfos() { loader().SetAssetBundleInfos(); }

void assetbundleMgr::onDownloadCompleted() {
    SetAssetBundleInfos();
    showProgress(false);
    // Calls a copy, so that the action may start another download, which overwrites the member,
    // without destroying itself while it runs.
    if (const Action onComplete = onDownload_Completed_Callback) guard("onDownload_Completed_Callback", onComplete);
}

void assetbundleMgr::showProgress(bool show) {
    if (notify_CanShowUI) guard("notify_CanShowUI", [&] { notify_CanShowUI(show); });
}
