/*
 * Keeps the list of open bundles and answers asset requests from it, opening a bundle when it is
 * first needed. An update runs in a fixed order: find the expired bundles, download them one at a
 * time, record their checksums, then take over the handles that the update holds in allData.
 * Downloads report through shared events, which are passed to the actions stored by the latest
 * download call. Initialize has to come first, since the event subscriptions, the receiver and the
 * asynchronous queue are set up there.
 */
#include "content/bundle_file_loader.h"

#include "content/file_downloader.h"
#include "content/resource_pool.h"
#include "content/rl.h"
#include "engine/assets/bundle_cache.h"
#include "engine/core/strings.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"

namespace ab {
namespace {

namespace fs = std::filesystem;

/// The preference that holds a bundle's checksum. It is the name, unless the game keeps something else there.
std::string checksumKey(const std::string& name) {
    // Bundle checksums share the preferences with the game's own settings, so a bundle with one of
    // these names would overwrite a setting. "main" is kept under "bundle_main", while "textures"
    // is kept under "textures".
    constexpr std::array ownKeys{"user_id", "open_id",     "platform", "Accept_Right", "MusicVolume", "FxVolume",
                                 "BGM_ON",  "SOUND_FX_ON", "main",     "battle",       "equip",       "spirit"};
    return std::ranges::count(ownKeys, name) > 0 ? "bundle_" + name : name;
}

void recordChecksum(const std::string& name, int64_t checksum) {
    // The same decimal text serves as the version in the bundle cache, so a recorded value can be
    // handed to drop() as it is.
    preferences().setString(checksumKey(name), std::to_string(checksum));
}

}  // namespace

fs::path BundleFileLoader::LocalDev_AssetBundle_Path_IOS() { return fs::current_path() / "_ignore/asset_bundles_ios"; }

fs::path BundleFileLoader::LocalDev_AssetBundle_Path_AOS() { return fs::current_path() / "_ignore/asset_bundles_aos"; }

std::string BundleFileLoader::GetAssetBundleFileName(const std::string& name) { return toLower(name); }

std::string BundleFileLoader::GetAssetBundleFileNameWithExt(const std::string& name) {
    return GetAssetBundleFileName(name) + ASSET_BUNDLE_FILE_EXT();
}

fs::path BundleFileLoader::GetAssetBundleLocalFileFullPath(const std::string& name) {
    return profileFolder() / ASSET_BUNDLE_PATH / GetAssetBundleFileNameWithExt(name);
}

void BundleFileLoader::Initialize(Component& host, IAssetBundleFileEvent& receiver) {
    rl::log("번들: Bundle.BundleFileLoader init");
    // Set before subscribeToDownloads(), which registers the handlers under this component.
    monoBehaviour = &host;
    assetBundleFileEvent = &receiver;
    subscribeToDownloads();
    // The queue gets this loader as its source of bundles, so its requests share the list of open
    // bundles with the synchronous ones.
    bundleFileAsyncLoader.emplace(host, *this);
    if (const Ref<Node> sceneLists = shippedTemplate(ASSET_BUNDLE_SCENE_INFO_TEMPLATE_PATH)) {
        assetBundleSceneFileInfo = sceneLists->get<AssetBundleSceneFileInfo>();
    } else {
        rl::logformat("fail to load the scene bundle lists.. {0}", ASSET_BUNDLE_SCENE_INFO_TEMPLATE_PATH);
    }
}

void BundleFileLoader::subscribeToDownloads() {
    FileDownloader::Events& events = FileDownloader::events();
    // The host is given as the handlers' owner, and Clear() removes them by that same owner. The
    // handlers capture this loader, so they must be gone before it is.
    events.OnDownloadComplete.add(monoBehaviour.get(), [this](const std::string&) {
        // Both are copied: the action starts the next download, which replaces them.
        if (const BundleAction onSuccess = _successCallback) onSuccess(AssetBundleInfo(_assetBundleInfo));
    });
    events.OnDownloadProgressChanged.add(monoBehaviour.get(), [this](const std::string&, float progress) {
        if (_progressCallback) _progressCallback(progress);
    });
    events.OnDownloadError.add(monoBehaviour.get(), [this](const std::string& error) {
        rl::warning(error);
        // The action gets an empty exception_ptr, which must not be given to
        // std::rethrow_exception; the error text goes to the log alone.
        if (const ErrorAction onError = _errorCallback) onError(nullptr);
    });
}

void BundleFileLoader::Clear() {
    FileDownloader::Events& events = FileDownloader::events();
    events.OnDownloadComplete.removeAllOf(&*monoBehaviour);
    events.OnDownloadProgressChanged.removeAllOf(&*monoBehaviour);
    events.OnDownloadError.removeAllOf(&*monoBehaviour);
    // Closing the bundles still reports to the receiver, as just the download handlers have been
    // removed.
    ReleaseAllAssetBundle();
    rl::log("\n" + bundleLoadingTimeChecker.ToString("<asset ab load time info>"));
    bundleLoadingTimeChecker = {};
}

// A bundle is expired when the cache lacks the manifest's version of it. With 200 in the manifest
// and "100" recorded, the cache is asked for 200; if that is missing, version 100 is dropped and
// the entry is listed for download.
AssetBundleInfos BundleFileLoader::GetExpiredAssetBundleInfos() {
    allData& data = allData::inst();
    AssetBundleInfos expired;
    for (const AssetBundleInfo& info : data.assetBundleInfos) {
        if (info.isCached()) continue;
        const std::string recorded = preferences().getString(checksumKey(info.lowerName()));
        // An empty record means that no version is known, as on a first run, so there is nothing
        // to drop.
        if (!recorded.empty()) bundleCache().drop(info.lowerName(), recorded);
        expired.push_back(info);
    }
    // Stored even when empty, which marks the check as done.
    data.expiredAssetBundleInfos = expired;
    return expired;
}

// Overwrites the record of the previous versions. Run before the expiry check, it would make that
// check drop the new version's name instead of the outdated one.
void BundleFileLoader::SetAssetBundleInfos() {
    for (const AssetBundleInfo& info : allData::inst().assetBundleInfos)
        recordChecksum(info.lowerName(), info.checksum);
    preferences().save();
}

void BundleFileLoader::SetPartitionBundleInfos() {
    for (const AssetBundleInfo& info : allData::inst().PartitionAssetBundleInfos)
        recordChecksum(info.bundleName, info.checksum);
    preferences().save();
}

void BundleFileLoader::DownloadAssetBundle(const AssetBundleInfo& info, ProgressAction onProgress,
                                           BundleAction onSuccess, ErrorAction onError) {
    // There is one slot for the entry and its actions, and the completion handler reads it when
    // the download ends. A second download must therefore wait for the first, or the first would
    // be reported with the second's entry.
    _assetBundleInfo = info;
    // An empty action keeps the earlier one, so a series of downloads can go on with the actions
    // given at its start.
    if (onProgress) _progressCallback = std::move(onProgress);
    if (onSuccess) _successCallback = std::move(onSuccess);
    if (onError) _errorCallback = std::move(onError);
    FileDownloader::DownloadFile(info.address(), info.lowerName(), info.checksum, info.largestDownload());
}

void BundleFileLoader::LoadLevelSceneStart(const std::string& sceneName) {
    rl::warning("--- LoadLevelSceneStart: " + sceneName);
}

// Open bundles carry lower-case names, so lowering the argument makes "Textures" find "textures".
std::shared_ptr<AssetFile> BundleFileLoader::findOpen(const std::string& bundleName) const {
    const auto found = std::ranges::find(mLoadedAssetBundles, toLower(bundleName), &AssetFile::name);
    return found == mLoadedAssetBundles.end() ? nullptr : *found;
}

void BundleFileLoader::keep(const std::shared_ptr<AssetFile>& file) {
    // Listed before the event goes out, so that a subscriber asking for this bundle finds it open
    // instead of loading it again. The file must hold a bundle here: without one its name is empty
    // and findOpen could not match it.
    mLoadedAssetBundles.push_back(file);
    assetBundleFileEvent->OnAssetBundleFileLoaded(file->name());
}

// The result is not null even on failure: it is then an AssetFile without a bundle, which the
// callers test or let answer with empty assets. Such a file is not listed, so the next call tries
// to open the bundle again. A first opening blocks the frame until the bundle has come.
std::shared_ptr<AssetFile> BundleFileLoader::GetAssetBundle(const std::string& bundleName, bool printLog) {
    if (auto open = findOpen(bundleName)) return open;
    bundleLoadingTimeChecker.Start(bundleName);
    // Serves the log lines alone; the download address, with its escaping and extension, comes
    // from AssetBundleInfo::address().
    const std::string address = allData::inst().assetBundleDownloadUrlBase + bundleName;
    auto file = std::make_shared<AssetFile>();
    if (file->Load(toLower(bundleName))) {
        if (printLog) rl::log("loaded asset ab: " + address);
        keep(file);
    } else if (printLog) {
        rl::warning("fail to load asset ab: " + address);
    }
    bundleLoadingTimeChecker.Stop(bundleName);
    return file;
}

bool BundleFileLoader::LoadAssetBundle(const std::string& bundleName, bool printLog) {
    return GetAssetBundle(bundleName, printLog)->assetBundle != nullptr;
}

Asset BundleFileLoader::LoadFrom(const std::string& bundleName, const std::string& assetName, AssetType type,
                                 bool printLog) {
    Asset asset = GetAssetBundle(bundleName, printLog)->LoadAsset(assetName, type);
    // Covers both a bundle that did not open and an asset that is absent or of another type.
    if (!asset && printLog)
        rl::warningformat("fail to load resource.. bundle: {0}, objName: {1}", bundleName, assetName);
    return asset;
}

void BundleFileLoader::LoadFileAsync(const std::string& bundleName, const std::string& assetName, AssetType type,
                                     AssetAction onEnd) {
    // value() throws std::bad_optional_access when Initialize has not run.
    bundleFileAsyncLoader.value().Load({bundleName, assetName, type, std::move(onEnd)});
}

void BundleFileLoader::RemoveAsyncLoadBundleFiles(const std::string& bundleName) {
    bundleFileAsyncLoader.value().RemoveAsyncLoadBundleFiles(bundleName);
}

void BundleFileLoader::RemoveAsyncLoadFile(const std::string& bundleName, const std::string& assetName) {
    bundleFileAsyncLoader.value().RemoveAsyncLoadFile(bundleName, assetName);
}

void BundleFileLoader::ReleaseAssetBundle(const std::string& bundleName, bool unloadLoadedObjects) {
    // Holds its own reference, so the file outlives its removal from the list.
    const auto file = findOpen(bundleName);
    if (!file) return;
    rl::log("unload asset ab: " + file->name());
    // Told before Unload, while the bundle and its assets can still be used.
    assetBundleFileEvent->OnAssetBundleFileUnloaded(bundleName);
    file->Unload(unloadLoadedObjects);
    // Erased by pointer, because the file's name is empty once its bundle has been let go.
    std::erase(mLoadedAssetBundles, file);
}

void BundleFileLoader::ReleaseAllAssetBundle() {
    // Works on a copy of the names, since each release shortens the list. The bundles close in the
    // reverse order of their opening, and their loaded assets are destroyed with them.
    std::vector<std::string> names = GetLoadedAssetBundleNames();
    std::ranges::reverse(names);
    for (const std::string& name : names) ReleaseAssetBundle(name, true);
}

std::vector<std::string> BundleFileLoader::GetLoadedAssetBundleNames() const {
    std::vector<std::string> names;
    for (const auto& file : mLoadedAssetBundles) names.push_back(file->name());
    return names;
}

void BundleFileLoader::PreloadFiles(Action onEnd, bool partition) {
    const allData& data = allData::inst();
    // A copy, because entries are struck from it below while the manifest in allData must stay
    // whole.
    AssetBundleInfos preloadBundleInfos = partition ? data.PartitionAssetBundleInfos : data.assetBundleInfos;
    if (preloadBundleInfos.empty()) {
        rl::warning("start to preload asset bundles... assetBundleInfo count is ZERO.");
    } else {
        rl::logformat("start to preload asset bundles... assetBundleInfo count: {0}", preloadBundleInfos.size());
    }
    // A bundle that is already open would otherwise be listed twice, and one marked for deletion
    // would be opened. With three entries of which one is open, two are preloaded.
    std::erase_if(preloadBundleInfos, [this](const AssetBundleInfo& info) {
        return std::ranges::count(bundleFilesToDelete, info.lowerName()) > 0 || findOpen(info.bundleName);
    });
    if (!preloadBundleInfos.empty()) {
        TimeChecker checker{"preload"};
        for (const AssetBundleInfo& info : preloadBundleInfos) preload(info);
        rl::logformat("preload ab loading time: {0:.##}", checker.Stop(false));
    }
    // Runs also when there was nothing to preload or some bundles failed, so the caller's sequence
    // goes on.
    if (onEnd) onEnd();
}

/// Takes over a bundle that the update holds open.
void BundleFileLoader::preload(const AssetBundleInfo& info) {
    // The path appears in the log lines alone; nothing is read from it.
    const std::string path = GetAssetBundleLocalFileFullPath(info.bundleName);
    rl::log("  load ab: " + path);
    bundleLoadingTimeChecker.Start(info.bundleName);
    const auto file = std::make_shared<AssetFile>();
    // Shares the handle that the update left in allData and requests nothing from the cache,
    // unlike GetAssetBundle. The list there keeps its reference too.
    for (const auto& open : allData::inst().all_assetbundle_list)
        if (open && open->name() == info.lowerName()) file->assetBundle = open;
    bundleLoadingTimeChecker.Stop(info.bundleName);
    // A bundle that the update does not hold is left closed; GetAssetBundle can still open it when
    // an asset is asked for.
    if (!file->assetBundle) return rl::warning("번들: fail to load asset ab: " + path);
    keep(file);
}

}  // namespace ab
