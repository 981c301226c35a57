/*
 * Fulfils the loader interface without loading anything: callbacks that are set run inside the
 * call itself, before it returns. Callers must therefore be ready for an answer at once. Only
 * GetAssetFilePath works something out, from the name of a sound.
 */
#include "content/normal_file_loader.h"

#include "content/bundle_names.h"
#include "content/rl.h"
#include "engine/core/strings.h"

namespace ab {
namespace {

// The prefixes are tested first and win over the ending: "BGM_Field_OGG" gives ".wav", "Step_OGG"
// gives ".ogg" and "Step" gives ".mp3". Case matters.
const char* soundExtension(std::string_view name) {
    if (name.starts_with("BGM") || name.starts_with("SE_Test") || name.ends_with("_WAV")) return ".wav";
    return name.ends_with("_OGG") ? ".ogg" : ".mp3";
}

}  // namespace

void NormalFileLoader::Initialize(Component&, IAssetBundleFileEvent&) { rl::log("Bundle.NormalFileLoader init"); }

void NormalFileLoader::PreloadFiles(Action onEnd, bool) {
    if (onEnd) onEnd();
}

void NormalFileLoader::DownloadAssetBundle(const AssetBundleInfo& info, ProgressAction onProgress,
                                           BundleAction onSuccess, ErrorAction) {
    if (onProgress) onProgress(1);
    if (onSuccess) onSuccess(info);
}

void NormalFileLoader::LoadFileAsync(const std::string& bundleName, const std::string& assetName, AssetType type,
                                     AssetAction onEnd) {
    // LoadFrom finds nothing here, so `onEnd` receives an empty asset.
    if (onEnd) onEnd(LoadFrom(bundleName, assetName, type, true));
}

std::optional<std::string> NormalFileLoader::GetAssetFilePath(const std::string& bundleName,
                                                              const std::string& assetName) {
    // The case of the bundle name does not matter, but the asset name goes into the path as it is.
    if (toLower(bundleName) != Const::AB_NAME::SOUND) return std::nullopt;
    return Const::ASSETBUNDLE_DIR::SRC_SOUND + assetName + soundExtension(assetName);
}

}  // namespace ab
