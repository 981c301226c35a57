#pragma once

#include <deque>

#include "content/asset_file.h"

namespace ab {

class IGetAssetBundle {
public:
    virtual ~IGetAssetBundle() = default;
    virtual std::shared_ptr<AssetFile> GetAssetBundle(const std::string& bundleName, bool printLog) = 0;
};

struct AsyncLoadInfo {
    std::string bundleName, objectName;
    AssetType type{};
    /// Not called for an asset that is missing.
    AssetAction onEnd;
};

/// Loads assets one after the other, a frame each.
class BundleFileAsyncLoader {
public:
    BundleFileAsyncLoader(Component& host, IGetAssetBundle& source) : monoBehaviour(host), getAssetBundler(source) {}
    ~BundleFileAsyncLoader() { loadAsyncFileCoroutine.stop(); }

    void Load(AsyncLoadInfo info);
    // While the queue runs, a removal takes effect when the load in flight completes.
    void RemoveAsyncLoadFile(const std::string& bundleName, const std::string& objectName);
    void RemoveAsyncLoadBundleFiles(const std::string& bundleName);

private:
    Routine StartToLoadAssetAsync();
    void complete(const AsyncLoadInfo& info, const Asset& asset);
    bool isRemoved(const AsyncLoadInfo& info) const;
    void applyRemovals();

    Component& monoBehaviour;
    IGetAssetBundle& getAssetBundler;
    /// The first entry is the one that is loading.
    std::deque<AsyncLoadInfo> asyncLoadFiles;
    std::vector<AsyncLoadInfo> asyncRemoveFiles;
    std::vector<std::string> asyncRemoveBundleFiles;
    RoutineHandle loadAsyncFileCoroutine;
    /// Set from the routine's first statement, before its handle exists, so that an end action may queue more.
    bool isFileLoading = false;
};

}  // namespace ab
