/*
 * Opens asset bundles by two routes, from the in-build folder or by download through the engine's
 * cache, and files them in a scene table or a dependency table according to their names. The
 * manifest in the in-build AssetBundles bundle supplies names, hashes and dependencies. Downloads
 * do nothing until a manifest has been kept, so InBuildBundlesAllLoadProcess, or the manifest
 * routine with `keep` set, has to run first. The two routines that load a whole set start their
 * loads together, then look in the tables to tell whether all arrived. Unloading goes by the user
 * count in the wrapper.
 */
#include "app/resource_manager.h"

#include "app/extensions.h"
#include "app/game_global.h"
#include "app/path.h"
#include "engine/assets/bundle_cache.h"
#include "engine/core/json.h"
#include "engine/core/numbers.h"
#include "engine/platform/files.h"

namespace qel {
namespace {

constexpr const char* ManifestBundle = "AssetBundles";

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name comes back. "a/b/c"
// gives "c". The view points into the caller's string.
std::string_view fileNameOf(std::string_view name) { return name.substr(name.rfind('/') + 1); }

bool isSceneBundle(std::string_view name) {
    return std::ranges::count(StringValueAttribute<SceneType>::StringValue, fileNameOf(name)) > 0;
}

// The comparison sees the last path segment only, but the result is the full name as listed. The
// first match wins.
std::string sceneBundleAmong(const std::vector<std::string>& names, SceneType type) {
    const auto found = std::ranges::find(names, GetEnumStringValue(type), fileNameOf);
    return found == names.end() ? "" : *found;
}

BundleManifest readManifest(Bundle& bundle) {
    BundleManifest manifest;
    const auto asset = bundle.load<TextAsset>("AssetBundleManifest");
    // A missing text asset is parsed as empty text, so the pointer is not followed when null.
    for (const auto& [name, listed] : Json::tryParse(asset ? asset->text : "").members()) {
        BundleManifest::Entry& entry = manifest.bundles[name];
        entry.hash = listed["hash"].asString();
        for (const Json& needed : listed["dependencies"].items()) entry.dependencies.push_back(needed.asString());
    }
    return manifest;
}

}  // namespace

// The bundle must not be null, as its name is read before the pointer is moved away. The user
// count starts at 0: loading a bundle does not count as using it.
AssetBundleEx AssetBundleEx::Create(std::shared_ptr<Bundle> bundle) {
    AssetBundleEx wrapper;
    wrapper.m_strName = bundle->name();
    wrapper.assetBundle = std::move(bundle);
    return wrapper;
}

void AssetBundleEx::noteIfGone() const {
    if (!assetBundle) Debug::Log("assetBundle already is null");
}

int AssetBundleEx::IncreaseRef() {
    noteIfGone();
    return ++m_refCount;
}

// With a count of 2 and useAutoDecrease, the first call leaves 1 and returns false; the second
// reaches 0, lets go of the bundle and returns true. Only this wrapper's share is dropped, so a
// BundleAsset still holding the bundle keeps it alive.
bool AssetBundleEx::UnLoad(bool useAutoDecrease) {
    noteIfGone();
    if (useAutoDecrease) DecreaseRef();
    if (m_refCount > 0) return false;
    assetBundle.reset();
    return true;
}

std::vector<std::string> BundleManifest::names(const std::function<bool(const std::string&)>& wanted) const {
    std::vector<std::string> found = bundles.keys();
    std::erase_if(found, std::not_fn(wanted));
    return found;
}

std::vector<std::string> BundleManifest::allDependencies(const std::string& name) const {
    // The list doubles as the work queue: names found are appended and visited in turn. Starting
    // with the name itself stops a cycle from adding it again. If A needs B and C, and B needs C
    // and A, the list grows to A, B, C and the result is B, C.
    std::vector<std::string> found{name};
    // An index is used because push_back may move the elements and would invalidate iterators.
    for (size_t next = 0; next < found.size(); ++next) {
        for (const std::string& needed : bundles.get(found[next]).dependencies) {
            if (!std::ranges::count(found, needed)) found.push_back(needed);
        }
    }
    return {found.begin() + 1, found.end()};
}

REGISTER_COMPONENT(ResourceManager, SingletonBase);

void ResourceManager::Init() {
    gameGlobal().resourceMgr = this;
    m_InfoInBuildResource.basicRootPath = shareFolder() / "AssetBundles";
    m_InfoOutBuildResource.basicRootUri = Path::WebProtocol::cdnRootURI_4Bundle();
}

// The first access may come before the loading scene has set the root.
std::string ResourceManager::cdnAddress(const std::string& name) {
    // Once the root is not empty it is kept, so a later change in Path is not picked up.
    std::string& root = m_InfoOutBuildResource.basicRootUri;
    if (root.empty()) root = Path::WebProtocol::cdnRootURI_4Bundle();
    return Append(root, {name});
}

std::shared_ptr<Bundle> ResourceManager::openInBuild(const std::string& name) const {
    std::shared_ptr<Bundle> bundle;
    guard("in-build bundle", [&] {
        // Each segment is checked before the join, because the path operator / lets an absolute
        // right side replace the root.
        if (!std::ranges::all_of(split(name, '/'), isPlainFileName)) throw std::invalid_argument("bad name " + name);
        // Assigned last, so a throw above or in the constructor leaves the pointer null, which the
        // callers take as failure.
        bundle = std::make_shared<Bundle>(name, m_InfoInBuildResource.basicRootPath / name);
    });
    return bundle;
}

void ResourceManager::file(const std::string& name, std::shared_ptr<Bundle> bundle) {
    (isSceneBundle(name) ? m_DicScenesBundles : m_DicDependencyBundles).add(name, AssetBundleEx::Create(bundle));
}

// True for an empty list, so callers must themselves tell "nothing to load" from "nothing known".
bool ResourceManager::allLoaded(const std::vector<std::string>& names) const {
    return std::ranges::all_of(names, [this](const std::string& name) {
        return m_DicScenesBundles.contains(name) || m_DicDependencyBundles.contains(name);
    });
}

Routine ResourceManager::LoadAssetBundleAsync(std::string name, Action onComplete, Poll whileLoading) {
    // A name under neither root yields an empty routine: nothing is loaded or logged, and
    // onComplete does not run.
    if (!Path::IsFromInBuildRoot(name) && !Path::IsFromOutBuilddRoot(name)) return {};
    const auto from = Path::IsFromInBuildRoot(name) ? BundleFromWhere::INBUILD : BundleFromWhere::OUTBUILD;
    return LoadAssetBundleAsync(std::move(name), from, std::move(onComplete), std::move(whileLoading));
}

// The parameters are taken by value because the coroutine outlives the call. whileLoading serves
// downloads only; the in-build branch opens the bundle in one go without suspending.
Routine ResourceManager::LoadAssetBundleAsync(std::string name, BundleFromWhere from, Action onComplete,
                                              Poll whileLoading) {
    if (from == BundleFromWhere::OUTBUILD) {
        if (!co_await download(name, whileLoading)) co_return;
    } else {
        const auto bundle = openInBuild(name);
        if (!bundle) co_return;
        file(name, bundle);
    }
    if (onComplete) onComplete();
}

Task<bool> ResourceManager::download(std::string name, Poll whileLoading) {
    if (m_ManifestParents.bundles.empty()) co_return false;
    // A name the manifest does not list is asked for with the empty hash.
    const BundleManifest::Entry* listed = m_ManifestParents.bundles.find(name);
    if (!listed) Debug::LogWarning("LoadAssetBundleAsync - the manifest has no hash of ", name);
    // The hash is copied before the wait. The kept manifest can be replaced while this coroutine
    // is suspended, and `listed` would then point at a lost entry.
    const std::string address = cdnAddress(name), hash = listed ? listed->hash : "";
    const BundleRequest request = bundleCache().request(address, hash, name);
    co_await AsTask(request, whileLoading);
    if (request.failed()) {
        Debug::LogError("LoadAssetBundleAsync - occurs error during ", address, " loading");
        co_return false;
    }
    file(name, request.bundle());
    OutBuildBundleInfo& info = m_InfoOutBuildResource;
    Debug::LogFormat("LoadComplete(OutBuild) : {0}({1}MB) - {2}/{3}", name,
                     ByteToSizeUnits(GetContentSize(request.download().response()), SizeUnits::MB, 2),
                     ++info.iBundleLoadedCount, info.iBundleTotalCount);
    // Older versions are dropped only after the new one has loaded, so a failed download leaves
    // them in the cache. Failing to drop one is logged and does not fail the load.
    if (!ClearOtherCachedBundle(name, hash)) Debug::Log("ClearOtherCachedBundle : ", name, "is false");
    co_return true;
}

// Every load is started before the first is awaited, so the wait is about that of the slowest one,
// not the sum. The names and `load` live in this frame until all have ended.
Routine ResourceManager::runTogether(std::vector<std::string> names, std::function<Routine(const std::string&)> load) {
    std::vector<RoutineHandle> loads;
    for (const std::string& name : names) loads.push_back(startTask(load(name), this));
    for (const RoutineHandle& running : loads) co_await running;
}

// Not a coroutine itself: the filter runs at the call, not when the returned routine gets its
// turn.
Routine ResourceManager::loadAll(std::vector<std::string> names) {
    std::erase_if(names, [this](const std::string& name) { return IsLoadedDependencyBundle(name); });
    return runTogether(std::move(names), [this](const std::string& name) { return LoadAssetBundleAsync(name); });
}

Routine ResourceManager::InBuildAsscessParentsManifestAsync(bool keep, std::function<void(const BundleManifest&)> use) {
    const auto bundle = openInBuild(ManifestBundle);
    if (!bundle) co_return;
    Debug::Log("AsscessParentsManifest : Bundle load is Done");
    const BundleManifest manifest = readManifest(*bundle);
    // The manifest holds plain copies of its strings, so it stays valid after the bundle goes at
    // the end of this routine. If the bundle cannot be opened, the kept manifest stays as it was
    // and `use` is not called.
    if (keep) m_ManifestParents = manifest;
    if (use) use(manifest);
    Debug::Log("AsscessParentsManifest : Bundle Unload is Done");
}

Routine ResourceManager::InBuildBundlesAllLoadProcess() {
    InBuildBundleInfo& info = m_InfoInBuildResource;
    if (info.isAllBundleLoaded) co_return Debug::Log("InBuildBundlesAllLoadProcess - already Load InBUildBundles");
    // Unset means the manifest could not be read; an empty list means it names no in-build bundle.
    // The first leaves isAllBundleLoaded false, so a later call tries again; the second sets it
    // true.
    std::optional<std::vector<std::string>> names;
    co_await InBuildAsscessParentsManifestAsync(
        true, [&](const BundleManifest& manifest) { names = manifest.names(Path::IsFromInBuildRoot); });

    info.iBundleMaxCount = info.iBundleLoadedCount = 0;
    co_await runTogether(names.value_or(std::vector<std::string>()), [this, &info](const std::string& name) {
        // Counted as each load starts, while the other count rises on success. With five names of
        // which one fails to open, the counts end at 5 and 4 and the flag stays false.
        ++info.iBundleMaxCount;
        return LoadAssetBundleAsync(name, BundleFromWhere::INBUILD, [&info] { ++info.iBundleLoadedCount; });
    });
    info.isAllBundleLoaded = names && allLoaded(*names);
    Debug::Log("LoadInBulidBundles : ", info.isAllBundleLoaded);
}

Routine ResourceManager::AtOnceOutBuildLoadAsync(EachLoaded onEach, EachLoading whileEach) {
    Debug::LogWarning("이거 왜안댐");
    const std::vector<std::string> names = m_ManifestParents.names(Path::IsFromOutBuilddRoot);
    co_await runTogether(names, [&](const std::string& name) {
        // Captured by copy, so the callback owns its name and handler while the load is suspended.
        // download has already raised iBundleLoadedCount, so the info passed on includes this
        // bundle.
        const auto loaded = [=, this] {
            if (onEach) onEach(name, m_InfoOutBuildResource);
        };
        const auto loading = [=, this](const BundleRequest& request) {
            if (whileEach) whileEach(name, m_InfoOutBuildResource, request);
        };
        return LoadAssetBundleAsync(name, BundleFromWhere::OUTBUILD, loaded, loading);
    });
    // Without a manifest nothing is known to be complete.
    m_InfoOutBuildResource.isAllBundleLoaded = !m_ManifestParents.bundles.empty() && allLoaded(names);
    if (m_InfoOutBuildResource.isAllBundleLoaded) Debug::Log("AtOnceOutBuildLoadAsync is Success");
}

Task<std::vector<BundleAsset>> ResourceManager::GetBundleContents(std::string name) {
    if (!IsLoadedDependencyBundle(name)) co_await LoadAssetBundleAsync(name);
    co_return loadedContents(name);
}

// Each asset is tried as text, and a null result marks it as another type. Each entry shares the
// bundle, so such an asset can still be loaded from it after the table has let the bundle go.
std::vector<BundleAsset> ResourceManager::loadedContents(const std::string& name) const {
    const std::shared_ptr<Bundle> bundle = m_DicDependencyBundles.get(name).assetBundle;
    std::vector<BundleAsset> assets;
    if (!bundle) return assets;
    for (const std::string& assetName : bundle->assetNames()) {
        const auto text = bundle->load<TextAsset>(assetName);
        assets.push_back({assetName, text != nullptr, text ? text->text : "", bundle});
    }
    return assets;
}

std::vector<std::string> ResourceManager::GetNameRelatedDataBundles() const {
    // Matches anywhere in the name, so "x/data/y" and "mydata/y" both count.
    return m_ManifestParents.names([](const std::string& name) { return contains(name, "data/"); });
}

std::string ResourceManager::GetSceneBunbleNameFromManifest(SceneType type) const {
    return sceneBundleAmong(m_ManifestParents.bundles.keys(), type);
}

// Finds loaded scene bundles only, whereas the manifest variant also finds those not loaded yet.
std::string ResourceManager::GetSceneBunbleNameFromDictionary(SceneType type) const {
    return sceneBundleAmong(m_DicScenesBundles.keys(), type);
}

std::vector<std::string> ResourceManager::GetDependencyBundleNamesFromScene(SceneType) const {
    Debug::LogWarning("GetDependencyBundleNamesFromScene: 일단 리턴. ");
    return {};
}

std::vector<std::string> ResourceManager::GetDependencyBundleNamesFromScene(const std::string& bundleName) const {
    return m_ManifestParents.allDependencies(bundleName);
}

bool ResourceManager::IncreaseRefDependencyBundlesAdboutScene(SceneType) {
    Debug::LogWarning("IncreaseRefDependencyBundlesAdboutScene(): 일단 이것 주석 처리. 어떻게든 처리 해야 함");
    return true;
}

bool ResourceManager::DecreaseRefDependencyBundlesAdboutScene(SceneType) {
    Debug::LogWarning("DecreaseRefDependencyBundlesAdboutScene; 방식을 다르게 짜야한다.");
    return true;
}

bool ResourceManager::IncreaseRefDependencyBundlese(const std::vector<std::string>& names) {
    Debug::LogWarning("IncreaseRefDependencyBundlese; 방식을 다르게 짜야한다.");
    for (const std::string& name : names) {
        if (AssetBundleEx* wrapper = m_DicDependencyBundles.find(name)) wrapper->IncreaseRef();
    }
    return true;
}

// Lowers counts without unloading, even at 0; that is left to UnloadAssetBundle. Names not in the
// table are skipped, and the result is true either way.
bool ResourceManager::DecreaseRefDependencyBundles(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (AssetBundleEx* wrapper = m_DicDependencyBundles.find(name)) wrapper->DecreaseRef();
    }
    return true;
}

void ResourceManager::UnloadAssetBundle(const std::string& name, bool useAutoDecrease) {
    // A name in neither table is sent to the dependency table, where the lookup finds nothing and
    // the call has no effect.
    UnloadAssetBundle(name, m_DicScenesBundles.contains(name), useAutoDecrease);
}

void ResourceManager::UnloadAssetBundle(const std::string& name, bool isSceneBundle, bool useAutoDecrease) {
    Table& table = isSceneBundle ? m_DicScenesBundles : m_DicDependencyBundles;
    // The entry is erased only once UnLoad reports success, so a bundle with users left still
    // counts as loaded. The wrapper pointer must not be used after the erase.
    if (AssetBundleEx* wrapper = table.find(name); wrapper && wrapper->UnLoad(useAutoDecrease)) table.erase(name);
}

std::vector<std::pair<std::string, std::string>> ResourceManager::GetCachedBundle(const std::string& name) const {
    std::vector<std::pair<std::string, std::string>> cached;
    for (const std::string& hash : bundleCache().versionsOf(name)) cached.emplace_back(name, hash);
    if (cached.size() >= 2) Debug::Log("excute GetCachedBundle - ", name, "is more than two");
    return cached;
}

bool ResourceManager::ClearOtherCachedBundle(const std::string& name, const std::string& hash) const {
    bool cleared = true;
    for (const auto& [cachedName, cachedHash] : GetCachedBundle(name)) {
        // &= still calls drop after an earlier failure. With versions a, b and c and b kept, a
        // failure on a still lets c be tried, and the result is false. With nothing to drop it is
        // true.
        if (cachedHash != hash) cleared &= bundleCache().drop(cachedName, cachedHash);
    }
    return cleared;
}

Routine ResourceManager::CRT_WaitUntilForCachingIsUse(Action action) {
    Debug::LogWarning("WaitUntilForCachingIsUse: 시작2");
    // Polls ten times a second. If the cache is ready at once, the action runs without a wait; it
    // must not be empty, as it is called untested.
    while (!bundleCache().ready()) {
        Debug::LogWarning("WaitUntilForCachingIsUse: 시작3");
        co_await waitSeconds(0.1);
        Debug::LogWarning("WaitUntilForCachingIsUse: 시작4");
    }
    Debug::LogWarning("WaitUntilForCachingIsUse: 시작5");
    action();
}

void ResourceManager::ReplaceManifestFromCDN(const std::function<void(bool)>&) { Debug::Log("아직 구현 전"); }

Routine ResourceManager::CRT_ReplaceManifestFromCDN(std::function<void(bool)> done) {
    const std::string address = cdnAddress(ManifestBundle);
    Debug::Log("CRT_ReplaceManifestFromCDN", address);
    if ((co_await sendHttp({.url = address})).ok()) co_return Debug::LogError("아직 구현 전");
    Debug::Log("<color=red>LoadAssetBundleAsync - occurs error during ", address, " loading</color>");
    done(false);
}

// The frame passes before the poll, so the last report may show a finished request, and one
// finished from the start gets no report.
Routine Extension::AssetBundleExtensions::AsTask(BundleRequest request, ResourceManager::Poll poll) {
    while (!request.done()) {
        co_await nextFrame();
        if (poll) poll(request);
    }
}

uint64_t Extension::WebRequestExtensions::GetContentSize(const HttpResponse& response) {
    return parseUnsignedLong(response.header("Content-Length").value_or("0"));
}

}  // namespace qel
