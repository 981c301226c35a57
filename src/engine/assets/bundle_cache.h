#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/net/http.h"

namespace engine {

/// A bundle on its way from the cache, or from the network into the cache. `auto bundle = co_await request;`
class BundleRequest {
public:
    /// True at once for a cached bundle.
    bool done() const { return m_state->bundle || failed(); }
    /// A transport or HTTP error, or a download that is no sound bundle. Nothing is cached then.
    bool failed() const { return !m_state->error.empty(); }
    const std::string& error() const { return m_state->error; }
    /// Empty until done, and after a failure.
    const std::shared_ptr<Bundle>& bundle() const { return m_state->bundle; }
    float progress() const { return m_state->bundle ? 1 : m_download.progress(); }
    /// For its byte count and headers. No request is sent for a cached bundle.
    const HttpCall& download() const { return m_download; }

    /// Blocks until done.
    std::shared_ptr<Bundle> wait() const;
    /// Blocks until done or the time has passed; whether it is done.
    bool waitFor(double realSeconds) const;

    bool await_ready() const { return done(); }
    void await_suspend(std::coroutine_handle<> waiting) const;
    std::shared_ptr<Bundle> await_resume() const { return bundle(); }

private:
    friend class BundleCache;
    struct State {
        void finish(const HttpResponse& response);

        std::string name, error;
        std::filesystem::path file;
        std::shared_ptr<Bundle> bundle;
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
    HttpCall m_download;
};

/// Downloaded bundles, kept in the profile folder by name and version. Both may be any text. The name is the last
/// segment of the address, so that a move of the content host does not fetch everything again.
class BundleCache {
public:
    BundleCache();

    /// "https://host/bundles/data.pack?x=1" gives "data".
    static std::string nameOf(std::string_view address);

    bool ready() const;
    /// Here and in `request`, `name` replaces the one that the address gives.
    bool isCached(std::string_view address, std::string_view version, std::string_view name = {}) const;
    /// A cached copy that no longer opens is downloaded again. A download fails as soon as it grows past `largestBody`,
    /// the size that the bundle's list gives; 0 leaves the download's general limit.
    BundleRequest request(const std::string& address, std::string_view version, std::string_view name = {},
                          std::uint64_t largestBody = 0);

    /// Sorted.
    std::vector<std::string> versionsOf(std::string_view name) const;
    /// Whether there was such a copy. A bundle already opened from it stays usable.
    bool drop(std::string_view name, std::string_view version);
    /// Where that copy is kept, whether or not it exists.
    std::filesystem::path fileOf(std::string_view name, std::string_view version) const;

private:
    std::filesystem::path m_folder;
};

BundleCache& bundleCache();

}  // namespace engine
