/*
 * Downloads bundles and keeps them on disk, one file for each name and version. request() opens
 * the stored file if it can and otherwise starts a download, whose response goes to finish() to be
 * checked, stored and opened. The callback, wait() and waitFor() can all deliver that response,
 * and they share one state.
 */
#include "engine/assets/bundle_cache.h"

#include "engine/assets/zip_archive.h"
#include "engine/core/engine.h"
#include "engine/net/url.h"
#include "engine/platform/files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads every entry and discards the bytes, so that a damaged one throws before anything is
// stored.
void verifyArchive(const std::string& name, const std::string& bytes) {
    const ZipArchive archive(name, bytes);
    for (const auto& entry : archive.entries()) archive.read(entry);
}

}  // namespace

void BundleRequest::State::finish(const HttpResponse& response) {
    // A response may arrive here twice; the first bundle or error stands.
    if (bundle || !error.empty()) return;
    error = response.error;
    if (!response.ok()) return;
    try {
        // The check comes before the write, so a download that fails it never enters the cache.
        verifyArchive(name, response.body);
        writeFile(file, response.body);
        bundle = std::make_shared<Bundle>(name, file);
    } catch (const std::exception& failure) {
        error = failure.what();
    }
}

std::shared_ptr<Bundle> BundleRequest::wait() const {
    if (!done()) m_state->finish(m_download.wait());
    return bundle();
}

bool BundleRequest::waitFor(double realSeconds) const {
    if (!done() && m_download.waitFor(realSeconds)) m_state->finish(m_download.response());
    return done();
}

void BundleRequest::await_suspend(std::coroutine_handle<> waiting) const {
    // The condition holds its own copy of the request, as it may be asked after this one is gone.
    waitUntil([request = *this] { return request.done(); }).await_suspend(waiting);
}

BundleCache::BundleCache() : m_folder(profileFolder() / "bundles") {
    fs::create_directories(m_folder);
    // A run killed while it stored a download leaves the draft of `writeFile` ("7.zip.Xy3kQ1"), as large as the bundle.
    std::error_code unreadable;
    for (const auto& entry : fs::recursive_directory_iterator(m_folder, unreadable)) {
        const std::string name = entry.path().filename();
        const size_t zip = name.rfind(".zip.");
        // ".zip." and six more characters make 11: in "7.zip.Xy3kQ1" the match is at 1 and the
        // size is 12.
        if (entry.is_regular_file() && zip != name.npos && name.size() - zip == 11)
            fs::remove(entry.path(), unreadable);
    }
}

// "/packs/hero%20one.zip?v=2" gives "hero one". Decoding comes after the split, so an encoded
// slash stays part of the name.
std::string BundleCache::nameOf(std::string_view address) {
    const auto path = address.substr(0, address.find_first_of("?#"));
    return assetNameOf(urlDecode(path.substr(path.rfind('/') + 1)));
}

// Encoding leaves no separator, and the suffixes leave no "..", so neither text can lead out of the cache.
fs::path BundleCache::fileOf(std::string_view name, std::string_view version) const {
    // Name "hero" and version "7" give "hero.versions/7.zip".
    return m_folder / (urlEncode(name) + ".versions") / (urlEncode(version) + ".zip");
}

bool BundleCache::ready() const { return fs::is_directory(m_folder); }

bool BundleCache::isCached(std::string_view address, std::string_view version, std::string_view name) const {
    std::error_code unreadable;
    return fs::is_regular_file(fileOf(name.empty() ? nameOf(address) : name, version), unreadable);
}

BundleRequest BundleCache::request(const std::string& address, std::string_view version, std::string_view name,
                                   std::uint64_t largestBody) {
    BundleRequest request;
    const auto state = request.m_state;
    state->name = name.empty() ? nameOf(address) : name;
    state->file = fileOf(state->name, version);
    if (isCached(address, version, name)) {
        try {
            state->bundle = std::make_shared<Bundle>(state->name, state->file);
            return request;
        } catch (const std::exception& failure) {
            logWarning("Dropping a damaged bundle from the cache: {}", failure.what());
            // With the damaged file gone, the code below downloads the bundle afresh.
            drop(state->name, version);
        }
    }
    HttpRequest download{.url = address};
    if (largestBody > 0) download.largestBody = largestBody;
    // The callback holds the state, so it can finish even if the caller has let go of the request.
    request.m_download = sendHttp(std::move(download), [state](const auto& response) { state->finish(response); });
    return request;
}

std::vector<std::string> BundleCache::versionsOf(std::string_view name) const {
    std::set<std::string> versions;
    std::error_code absent;
    // Without such a folder the loop has nothing to visit and the list is empty. Versions sort as
    // text, "10" before "9".
    for (const auto& file : fs::directory_iterator(fileOf(name, {}).parent_path(), absent)) {
        const std::string fileName = file.path().filename();
        if (fileName.ends_with(".zip")) versions.insert(urlDecode(assetNameOf(fileName)));
    }
    return {versions.begin(), versions.end()};
}

bool BundleCache::drop(std::string_view name, std::string_view version) {
    std::error_code absent;
    return fs::remove(fileOf(name, version), absent);
}

BundleCache& bundleCache() { return service<BundleCache>(); }

}  // namespace engine
