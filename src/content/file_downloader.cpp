/*
 * Downloads one bundle through the cache and reports its course through events shared by all
 * downloads. DownloadFile makes a node for each call, and the routine on it waits for the cache,
 * polls the request once a frame, reports the outcome and removes the node. Listeners tell
 * downloads apart by address, though the error event carries only its text.
 */
#include "content/file_downloader.h"

#include "content/all_data.h"
#include "content/rl.h"
#include "engine/assets/bundle_cache.h"
#include "engine/core/engine.h"

namespace {

constexpr double lingerSeconds = 3;

void reportFailure(const std::string& error) {
    const auto& onError = FileDownloader::events().OnDownloadError;
    if (onError.empty()) return rl::log("BDL: OnDownloadError is null. ");
    onError(error.empty() ? "FDN: Bundle download failed." : error);
}

// An empty bundle still counts as complete but stays out of the list. A usable one is added before
// the event, so listeners already find it there.
void reportSuccess(const std::string& address, const std::shared_ptr<Bundle>& bundle) {
    if (bundle->empty()) {
        rl::warning("FDN: the bundle is empty: " + address);
    } else {
        allData::inst().all_assetbundle_list.push_back(bundle);
    }
    FileDownloader::events().OnDownloadComplete(address);
}

}  // namespace

FileDownloader::Events& FileDownloader::events() { return service<Events>(); }

// True means only that the download has begun; the outcome comes through the events.
bool FileDownloader::DownloadFile(const std::string& address, const std::string& bundleName, int64_t checksum,
                                  std::uint64_t largestBody) {
    return Node::create("_bFileDownloader")
        ->add<FileDownloader>()
        ->StartDownload(address, bundleName, checksum, largestBody);
}

bool FileDownloader::StartDownload(const std::string& address, const std::string& bundleName, int64_t checksum,
                                   std::uint64_t largestBody) {
    m_strBundle_URL = address;
    m_lBundle_Crc = checksum;
    m_largestBody = largestBody;
    rl::logformat("FDN: {0}, crc {1}", address, checksum);
    startRoutine(Download_Start_WithCache(bundleName));
    return true;
}

// Takes the name by value, as the caller's string may be gone after the first wait.
Routine FileDownloader::Download_Start_WithCache(std::string bundleName) {
    rl::log("FDN: download start");
    while (!bundleCache().ready()) {
        rl::log("FDN: the cache is not ready");
        co_await nextFrame();
    }
    {
        // The checksum as text is the version the cache is asked for. The block ends the request's
        // life before the linger.
        const BundleRequest request =
            bundleCache().request(m_strBundle_URL, toText(m_lBundle_Crc), bundleName, m_largestBody);
        float duration = 0;
        while (!request.done()) {
            events().OnDownloadProgressChanged(m_strBundle_URL, request.progress());
            duration += deltaTime();
            co_await nextFrame();
        }
        // Sent on failure too, so a progress of 1 does not mean success. A request that is done at
        // once reports only this value.
        events().OnDownloadProgressChanged(m_strBundle_URL, 1);
        rl::logformat("FDN: download duration: {0}s", duration);
        // A body that is no bundle is a failure too, and the cache has not kept it.
        if (request.failed()) {
            reportFailure(request.error());
        } else {
            reportSuccess(m_strBundle_URL, request.bundle());
        }
    }
    co_await waitSeconds(lingerSeconds);
    // Comes last, because it removes the object whose members the routine uses.
    node()->destroy();
}

REGISTER_COMPONENT(FileDownloader, Component);
