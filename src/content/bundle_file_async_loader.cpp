/*
 * Works off a queue of asset requests with a single routine, which starts with the first request
 * and ends when the queue is empty. Removals are noted in separate lists and applied between two
 * loads, so the queue does not shrink under the load in flight.
 */
#include "content/bundle_file_async_loader.h"

#include "content/rl.h"

namespace ab {
namespace {

// The predicate refers to the caller's strings, so it has to be used while they live, as in the
// expressions here.
auto isFile(const std::string& bundleName, const std::string& objectName) {
    return [&](const AsyncLoadInfo& info) { return info.bundleName == bundleName && info.objectName == objectName; };
}

}  // namespace

void BundleFileAsyncLoader::Load(AsyncLoadInfo info) {
    // Queued before the routine starts, because the routine ends at once on an empty queue.
    asyncLoadFiles.push_back(std::move(info));
    if (!isFileLoading) loadAsyncFileCoroutine = startTask(StartToLoadAssetAsync(), &monoBehaviour);
}

// The queue is empty whenever its routine is not running, so there is then nothing to remove.
void BundleFileAsyncLoader::RemoveAsyncLoadFile(const std::string& bundleName, const std::string& objectName) {
    if (std::ranges::any_of(asyncLoadFiles, isFile(bundleName, objectName)))
        asyncRemoveFiles.push_back({bundleName, objectName});
}

void BundleFileAsyncLoader::RemoveAsyncLoadBundleFiles(const std::string& bundleName) {
    if (std::ranges::count(asyncLoadFiles, bundleName, &AsyncLoadInfo::bundleName) > 0)
        asyncRemoveBundleFiles.push_back(bundleName);
}

Routine BundleFileAsyncLoader::StartToLoadAssetAsync() {
    isFileLoading = true;
    while (!asyncLoadFiles.empty()) {
        // A copy, while the entry itself stays at the front until the load is done; that is how a
        // removal still finds the asset that is loading.
        const AsyncLoadInfo info = asyncLoadFiles.front();
        if (const auto file = getAssetBundler.GetAssetBundle(info.bundleName, true)) {
            // The local `file` keeps the AssetFile alive through the wait, even if its bundle is
            // released meanwhile.
            complete(info, co_await file->LoadAssetAsync(info.objectName, info.type));
        } else {
            rl::warning("fail to get asset ab: " + info.bundleName);
        }
        asyncLoadFiles.pop_front();
        applyRemovals();
    }
    isFileLoading = false;
}

void BundleFileAsyncLoader::complete(const AsyncLoadInfo& info, const Asset& asset) {
    if (isRemoved(info)) return;
    if (!asset) return rl::warningformat("fail to get load asset {0} in ab {1}", info.objectName, info.bundleName);
    // An exception that escaped from an end action would leave isFileLoading set, and later
    // requests would then start no routine.
    if (info.onEnd) guard(info.objectName, [&] { info.onEnd(asset); });
}

bool BundleFileAsyncLoader::isRemoved(const AsyncLoadInfo& info) const {
    return std::ranges::any_of(asyncRemoveFiles, isFile(info.bundleName, info.objectName)) ||
           std::ranges::count(asyncRemoveBundleFiles, info.bundleName) > 0;
}

void BundleFileAsyncLoader::applyRemovals() {
    // Drops all matches: with A loading and B, A waiting, removing A leaves B. An A queued again
    // before this point goes too.
    std::erase_if(asyncLoadFiles, [this](const AsyncLoadInfo& info) { return isRemoved(info); });
    // Cleared so that a later request for the same asset is not taken as removed.
    asyncRemoveFiles.clear();
    asyncRemoveBundleFiles.clear();
}

}  // namespace ab
