/*
 * Loads the packed bundle list and links each bundle to the cache path formed from its lower-case
 * name and checksum, leaving existing entries alone.
 */
#include "tests/support/game/bundle_seed.h"

#include "content/assetbundle_mgr.h"
#include "content/bundle_names.h"
#include "engine/assets/bundle_cache.h"
#include "engine/platform/files.h"

namespace support {

void seedBundleCache() {
    namespace fs = std::filesystem;
    const fs::path packed = shareFolder() / "content/bundles";
    // This comes before the loop, which reads the loaded list. A missing list file makes value()
    // throw.
    assetbundleMgr::load_assetbundlelist_json(readFile(packed / ab::Const::BUNDLE_LIST_JSON_FILE).value());
    for (const ab::AssetBundleInfo& info : allData::inst().assetBundleInfos) {
        const fs::path file = bundleCache().fileOf(info.lowerName(), std::to_string(info.checksum));
        fs::create_directories(file.parent_path());
        if (!fs::exists(file)) fs::create_symlink(packed / info.lowerName(), file);
    }
}

}  // namespace support
