#include "content/assetbundle_mgr.h"
#include "content/bundle_names.h"
#include "content/rl.h"
#include "engine/core/json.h"
#include "engine/core/numbers.h"
#include "engine/core/strings.h"
#include "engine/platform/files.h"

#include <cstdlib>
#include <regex>

namespace {

double numberOf(const Json& entry, std::string_view key) {
    const std::optional<double> number = entry.at(key).tryDouble();
    if (!number) throw JsonError(concat("\"", key, "\" is not a number"));
    return *number;
}

/// Versions already in players' caches are named by the number as single precision rounds it.
int64_t singlePrecisionNumber(double number) { return toLong(static_cast<float>(number)); }

/// The sizes as the manifest writes them, in entry order. A number past what a double holds reads as an infinite one,
/// which the tree writes as null.
std::vector<std::string> writtenSizes(const std::string& text) {
    static const std::regex Size(R"re("size"\s*:\s*([^,}\]\s]+))re");
    std::vector<std::string> sizes;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), Size); match != std::sregex_iterator(); ++match) {
        sizes.push_back((*match)[1]);
    }
    return sizes;
}

/// A size below zero, or one past what any download could be, counts as none: it would hide the others from the size
/// question and take away the bundle's limit, and refusing the manifest for it would fetch every bundle again
/// unasked. A fraction is cut off, as single precision reads it. The warning names the size as written, where the
/// text found for it reads as the same number.
int64_t byteCount(const Json& entry, std::string_view written) {
    constexpr double MostBytes = double(int64_t(1) << 53);
    const double number = numberOf(entry, "size");
    if (number >= 0 && number <= MostBytes) return singlePrecisionNumber(number);
    const bool same = std::strtod(std::string(written).c_str(), nullptr) == number;
    rl::warningformat("번들: {0}: the size {1} is no count of bytes; counted as 0", entry.at("name").dump(),
                      same ? std::string(written) : entry.at("size").dump());
    return 0;
}

ab::AssetBundleInfo namedEntry(const Json& entry) {
    ab::AssetBundleInfo info;
    info.bundleName = entry.at("name").asString();
    return info;
}

ab::AssetBundleInfos parseManifest(const std::string& text) {
    const Json manifest = Json::parse(text, ab::Const::BUNDLE_LIST_JSON_FILE);
    if (!manifest.isArray()) throw JsonError("the manifest is not an array");
    ab::AssetBundleInfos infos;
    const std::vector<std::string> sizes = writtenSizes(text);
    size_t position = 0;
    for (const Json& entry : manifest.items()) {
        ab::AssetBundleInfo info = namedEntry(entry);
        info.checksum = singlePrecisionNumber(numberOf(entry, "crc"));
        info.size = byteCount(entry, position < sizes.size() ? sizes[position] : "");
        ++position;
        infos.insert(info.bundleName == ab::Const::AB_NAME::MINIGAME ? infos.begin() : infos.end(), info);
    }
    return infos;
}

/// A name becomes part of an address and of a path.
bool isSafeName(const std::string& name) { return isPlainFileName(name) && !contains(name, ".."); }

void useManifest(const ab::AssetBundleInfos& infos) {
    allData& data = allData::inst();
    data.assetBundleInfos.clear();
    auto& byName = data.all_bundle_info_dict.emplace();
    for (const ab::AssetBundleInfo& info : infos) {
        if (isSafeName(info.bundleName) && byName.emplace(info.lowerName(), info).second) {
            rl::logformat("번들: {0}, crc {1}, size {2}", info.bundleName, info.checksum, info.size);
            data.assetBundleInfos.push_back(info);
        } else {
            rl::warning("번들: skipping a manifest entry whose name is unsafe or repeated: " + info.bundleName);
        }
    }
}

}  // namespace

void assetbundleMgr::load_assetbundlelist_json(const std::string& text) {
    try {
        useManifest(parseManifest(text));
    } catch (const JsonError& error) {
        rl::warningformat("번들: the manifest is unreadable, using the shipped list: {0}", error.what());
        save_default_assetbundlelist();
    }
}

void assetbundleMgr::save_default_assetbundlelist() {
    const Json shipped = Json::parse(builtinBundle().read(ab::Const::BUNDLE_LIST_JSON_FILE));
    ab::AssetBundleInfos infos;
    for (const Json& entry : shipped.items()) infos.push_back(namedEntry(entry));
    useManifest(infos);
}
