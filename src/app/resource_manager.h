#pragma once

#include "app/singleton.h"
#include "engine/core/ordered_map.h"
#include "engine/render/font.h"

#include <filesystem>
#include <optional>

namespace engine {
class Bundle;
class BundleRequest;
struct HttpResponse;
}  // namespace engine

namespace qel {

/// A bundle with a count of its users.
class AssetBundleEx {
public:
    std::shared_ptr<Bundle> assetBundle;
    std::string m_strName;

    static AssetBundleEx Create(std::shared_ptr<Bundle> bundle);

    int refCount() const { return m_refCount; }
    int IncreaseRef();
    int DecreaseRef() { return m_refCount = std::max(m_refCount - 1, 0); }
    /// Unloads unless users are left, after first counting one off when asked to. Whether it is unloaded.
    bool UnLoad(bool useAutoDecrease);

private:
    void noteIfGone() const;

    int m_refCount = 0;
};

/// In the bundle "AssetBundles", the JSON text "AssetBundleManifest": {"<name>": {"hash": "", "dependencies": []}}.
struct BundleManifest {
    struct Entry {
        std::string hash;
        std::vector<std::string> dependencies;
    };

    OrderedMap<std::string, Entry> bundles;

    std::vector<std::string> names(const std::function<bool(const std::string&)>& wanted) const;
    /// Those of its dependencies too.
    std::vector<std::string> allDependencies(const std::string& name) const;
};

struct BundleAsset {
    std::string name;
    bool isText = false;
    /// Only of a text; any other asset is loaded from `bundle` by its type.
    std::string bytes;
    std::shared_ptr<Bundle> bundle;
};

struct InBuildBundleInfo {
    bool isAllBundleLoaded = false;
    /// Started, and finished.
    int iBundleMaxCount = 0, iBundleLoadedCount = 0;
    std::filesystem::path basicRootPath;
};

struct OutBuildBundleInfo {
    bool isAllBundleLoaded = false;
    /// The total and the byte counts are for display, and stay 0 unless a caller fills them.
    int iBundleTotalCount = 0, iBundleLoadedCount = 0;
    uint64_t bundleLoadedByte = 0, bundleTotalByte = 0;
    std::string basicRootUri;
};

/// The fonts, and the framework's own bundle layer. The game's bundles come through the content update instead; the
/// two share the engine's cache. Load errors are logged, never thrown.
class ResourceManager : public Singleton<ResourceManager> {
public:
    using Poll = std::function<void(const BundleRequest&)>;
    using EachLoaded = std::function<void(const std::string&, const OutBuildBundleInfo&)>;
    using EachLoading = std::function<void(const std::string&, const OutBuildBundleInfo&, const BundleRequest&)>;

    /// For Korean, and for every other language.
    static constexpr std::array fonts{Font::Korean, Font::Japanese};

    InBuildBundleInfo m_InfoInBuildResource;
    OutBuildBundleInfo m_InfoOutBuildResource;

    InBuildBundleInfo InfoInBuildResource() const { return m_InfoInBuildResource; }
    OutBuildBundleInfo InfoOutBuildResource() const { return m_InfoOutBuildResource; }

    /// The name's root folder picks the route. `onComplete` runs only when the bundle was loaded.
    Routine LoadAssetBundleAsync(std::string name, Action onComplete = {}, Poll whileLoading = {});
    Routine LoadAssetBundleAsync(std::string name, BundleFromWhere from, Action onComplete = {},
                                 Poll whileLoading = {});
    /// Those not loaded yet, all at once.
    Routine loadAll(std::vector<std::string> names);
    Routine InBuildAsscessParentsManifestAsync(bool keep, std::function<void(const BundleManifest&)> use = {});
    Routine InBuildBundlesAllLoadProcess();
    Routine AtOnceOutBuildLoadAsync(EachLoaded onEach = {}, EachLoading whileEach = {});
    /// Empty for a scene bundle and for one that cannot be loaded.
    Task<std::vector<BundleAsset>> GetBundleContents(std::string name);
    std::vector<BundleAsset> loadedContents(const std::string& name) const;

    std::vector<std::string> GetNameRelatedDataBundles() const;
    std::string GetSceneBunbleNameFromManifest(SceneType type) const;
    std::string GetSceneBunbleNameFromDictionary(SceneType type) const;
    std::vector<std::string> GetDependencyBundleNamesFromScene(SceneType type) const;
    std::vector<std::string> GetDependencyBundleNamesFromScene(const std::string& bundleName) const;
    bool IsLoadedDependencyBundle(const std::string& name) const { return m_DicDependencyBundles.contains(name); }

    // Scenes are built in, so these two have nothing to count.
    bool IncreaseRefDependencyBundlesAdboutScene(SceneType type);
    bool DecreaseRefDependencyBundlesAdboutScene(SceneType type);
    bool IncreaseRefDependencyBundlese(const std::vector<std::string>& names);
    bool DecreaseRefDependencyBundles(const std::vector<std::string>& names);
    void UnloadAssetBundle(const std::string& name, bool useAutoDecrease);
    void UnloadAssetBundle(const std::string& name, bool isSceneBundle, bool useAutoDecrease);

    /// The name and hash of each cached version.
    std::vector<std::pair<std::string, std::string>> GetCachedBundle(const std::string& name) const;
    bool ClearOtherCachedBundle(const std::string& name, const std::string& hash) const;
    void WaitUntilForCachingIsUse(Action action) { startRoutine(CRT_WaitUntilForCachingIsUse(std::move(action))); }
    Routine CRT_WaitUntilForCachingIsUse(Action action);
    // Neither replaces the manifest; the routine only reports a failure to fetch it.
    void ReplaceManifestFromCDN(const std::function<void(bool)>& done);
    Routine CRT_ReplaceManifestFromCDN(std::function<void(bool)> done);

protected:
    void Init() override;

private:
    using Table = OrderedMap<std::string, AssetBundleEx>;

    std::shared_ptr<Bundle> openInBuild(const std::string& name) const;
    Task<bool> download(std::string name, Poll whileLoading);
    std::string cdnAddress(const std::string& name);
    void file(const std::string& name, std::shared_ptr<Bundle> bundle);
    bool allLoaded(const std::vector<std::string>& names) const;
    Routine runTogether(std::vector<std::string> names, std::function<Routine(const std::string&)> load);

    Table m_DicScenesBundles, m_DicDependencyBundles;
    /// Empty until one is kept.
    BundleManifest m_ManifestParents;
};

namespace Extension {

inline namespace AssetBundleExtensions {
/// Ends when the request is done, reporting once a frame until then.
Routine AsTask(BundleRequest request, ResourceManager::Poll poll = {});
}  // namespace AssetBundleExtensions

inline namespace WebRequestExtensions {
/// The "Content-Length" header; 0 when absent. Throws when it is no unsigned number.
uint64_t GetContentSize(const HttpResponse& response);
}  // namespace WebRequestExtensions

}  // namespace Extension

}  // namespace qel
