/*
 * Gives the game one manager that passes bundle and asset requests to a loader made on first need.
 * The manager is both the component that hosts the loader's routines and the receiver of its open
 * and close events, which it raises again for its own subscribers. A resource pool, when its
 * template exists, is asked before an asynchronous load is queued.
 */
#include "content/assetbundle_mgr.h"

#include "content/bundle_file_loader.h"
#include "content/resource_pool.h"
#include "content/rl.h"
#include "engine/core/engine.h"

namespace {

// The one slot that inst() and onCreate() share through service<ManagerSlot>().
struct ManagerSlot {
    Ref<assetbundleMgr> _instance;
};

// Neither a missing nor a failing subscriber may stop the bundle road; both are logged with the same line.
void raise(const Event<const std::string&>& event, std::string_view failure, const std::string& bundleName) {
    if (event.empty()) rl::log(failure);
    event.callEach([failure](const std::exception&) { rl::log(failure); }, bundleName);
}

}  // namespace

Ref<assetbundleMgr> assetbundleMgr::inst() {
    Ref<assetbundleMgr>& instance = service<ManagerSlot>()._instance;
    // A manager that a scene carries is preferred to making a new one, which would have its own
    // loader and its own list of open bundles.
    if (!instance) instance = findComponent<assetbundleMgr>();
    if (!instance) instance = Node::create(OBJECT_NAME)->add<assetbundleMgr>();
    return instance;
}

void assetbundleMgr::onCreate() {
    Ref<assetbundleMgr>& instance = service<ManagerSlot>()._instance;
    // The first manager keeps the slot; one created later does not replace it.
    if (!instance) instance = this;
    node()->keepAcrossScenes();
}

std::string assetbundleMgr::AssetBundleFileExt() { return ab::BundleFileLoader::ASSET_BUNDLE_FILE_EXT(); }

std::filesystem::path assetbundleMgr::LocalDev_AssetBundleFileDirectory_IOS() {
    return ab::BundleFileLoader::LocalDev_AssetBundle_Path_IOS();
}

std::filesystem::path assetbundleMgr::LocalDev_AssetBundleFileDirectory_AOS() {
    return ab::BundleFileLoader::LocalDev_AssetBundle_Path_AOS();
}

void assetbundleMgr::init() {
    if (mInited) return rl::log("번들: assetbundleMgr is already initialised");
    assetLoader = std::make_unique<ab::BundleFileLoader>();
    // Host and receiver are both this component, so the loader must not be used after the
    // component is gone.
    assetLoader->Initialize(*this, *this);
    // A missing template is no failure: resourcePool stays empty, LoadFileAsync skips the pool and
    // the manager still counts as initialised.
    if (const Ref<Node> pool = ab::shippedTemplate(OBJECT_POOL_TEMPLATE_PATH)) {
        resourcePool = instantiate(pool, node())->get<ResourcePool>();
    } else {
        rl::warningformat("fail to create resource pool object.. {0}", OBJECT_POOL_TEMPLATE_PATH);
    }
    mInited = true;
}

// The forwarding methods reach the loader through here, so they work without an earlier init().
ab::IAssetFileLoader& assetbundleMgr::loader() {
    if (!mInited) init();
    return *assetLoader;
}

void assetbundleMgr::LoadFileAsync(const std::string& bundleName, const std::string& assetName, ab::AssetType type,
                                   ab::AssetAction onEnd) {
    if (resourcePool) {
        rl::log("번들: 리소스풀: 비동기 @@ 찾기: " + bundleName + ", 오브젝트: " + assetName);
        // A pooled object is delivered at once, inside this call. The request is queued all the
        // same, so the action must cope with running before LoadFileAsync returns and again when
        // the load completes.
        if (const ab::Asset pooled = resourcePool->FindObject(bundleName, assetName); pooled && onEnd) {
            rl::log("번들: 리소스풀: 비동기 @@ 찾기: 찾음");
            onEnd(pooled);
        }
    }
    // onEnd is moved from here, so the pool's call has to come first.
    loader().LoadFileAsync(bundleName, assetName, type, std::move(onEnd));
}

void assetbundleMgr::RemoveAsyncLoadBundleFiles(const std::string& bundleName) {
    loader().RemoveAsyncLoadBundleFiles(bundleName);
}

void assetbundleMgr::RemoveAsyncLoadFile(const std::string& bundleName, const std::string& assetName) {
    loader().RemoveAsyncLoadFile(bundleName, assetName);
}

bool assetbundleMgr::LoadAssetBundle(const std::string& bundleName, bool printLog) {
    return loader().LoadAssetBundle(bundleName, printLog);
}

void assetbundleMgr::ReleaseAssetBundle(const std::string& bundleName, bool unloadLoadedObjects) {
    loader().ReleaseAssetBundle(bundleName, unloadLoadedObjects);
}

void assetbundleMgr::ReleaseAllAssetBundle() { loader().ReleaseAllAssetBundle(); }

void assetbundleMgr::UnloadBundles(const std::vector<std::string>& bundleNames) {
    for (const std::string& name : bundleNames) {
        rl::log("assetbundleMgr UnloadBundles");
        // A name that is not open is passed over by the loader, so the list may hold closed or
        // repeated names.
        ReleaseAssetBundle(name, false);
    }
}

std::vector<std::string> assetbundleMgr::GetLoadedAssetBundleNames() { return loader().GetLoadedAssetBundleNames(); }

void assetbundleMgr::OnAssetBundleFileLoaded(const std::string& bundleName) {
    raise(onLoad_AssetBundleFile, "번들:다운: onLoad_AssetBundleFile 콜 실패", bundleName);
}

void assetbundleMgr::OnAssetBundleFileUnloaded(const std::string& bundleName) {
    raise(onUnload_AssetBundleFile, "번들:다운: onUnload_AssetBundleFile 콜 실패", bundleName);
}

REGISTER_COMPONENT(assetbundleMgr, Component, PreloadAssetBundles);
