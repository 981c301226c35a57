/*
 * Turns a manifest entry into what the bundle cache is asked with; the test and the request pass
 * the same address, version text and lower-case name, so one finds what the other fetched.
 */
#include "content/all_data.h"

#include "engine/assets/bundle_cache.h"
#include "engine/core/engine.h"
#include "engine/core/strings.h"
#include "engine/net/url.h"
#include "engine/platform/settings.h"

using namespace engine;

namespace ab {

std::string AssetBundleInfo::lowerName() const { return toLower(bundleName); }

std::string AssetBundleInfo::address() const {
    return allData::inst().assetBundleDownloadUrlBase + urlEncode(lowerName()) + bundleFileExtension();
}

bool AssetBundleInfo::isCached() const {
    return bundleCache().isCached(address(), std::to_string(checksum), lowerName());
}

BundleRequest AssetBundleInfo::request() const {
    return bundleCache().request(address(), std::to_string(checksum), lowerName(), largestDownload());
}

std::uint64_t AssetBundleInfo::largestDownload() const {
    // One part in 2^23 covers the rounding and the 1 covers the division's remainder: for
    // 100000000 the quotient is 11, so the limit is 100000012.
    return size > 0 ? std::uint64_t(size) + std::uint64_t(size) / (1 << 23) + 1 : 0;
}

std::string bundleFileExtension() { return setting("bundle_extension"); }

}  // namespace ab

allData& allData::inst() { return service<allData>(); }
