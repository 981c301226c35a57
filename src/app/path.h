#pragma once

#include <array>
#include <string>
#include <string_view>

/// Bundle names are paths whose first segment says where the bundle comes from.
namespace qel::Path {

constexpr char directorySeparatorChar = '/';
constexpr std::string_view directorySeparatorString = "/";

/// The whole text when it has no "/".
constexpr std::string_view GetRootFolder(std::string_view path) {
    return path.substr(0, path.find(directorySeparatorChar));
}
constexpr bool IsFromInBuildRoot(std::string_view path) { return GetRootFolder(path) == "inbuild"; }
constexpr bool IsFromOutBuilddRoot(std::string_view path) { return GetRootFolder(path) == "outbuild"; }

enum class Kind { Data, Scenes, Sprites, Textures, Prefabs, Shaders, Sounds, Fonts, Effects };

/// A folder with a subfolder for each kind of asset.
struct Root {
    std::string_view root;

    std::string path(Kind kind) const {
        constexpr std::array Words{"data",    "scenes", "sprites", "textures", "prefabs",
                                   "shaders", "sounds", "fonts",   "effects"};
        return std::string(root).append(directorySeparatorString).append(Words.at(size_t(kind)));
    }
};

namespace Assets::StartAssets::Resources {
constexpr Root InBuild{"Assets/@Resources/inbuild"}, OutBuild{"Assets/@Resources/outbuild"};
}

namespace AssetBundles {
namespace StartAssetBundles {
constexpr Root InBuild{"AssetBundles/inbuild"}, OutBuild{"AssetBundles/AssetBundles/outbuild"};
}
constexpr Root StartInBuild{"inbuild"}, StartOutBuild{"outbuild"};
}  // namespace AssetBundles

namespace WebProtocol {

// From the settings file.
std::string cdnRootURI();
std::string dataRootURI();
namespace Time {
std::string utc();
}

/// Where the resource manager fetches from. Empty until the loading scene sets it.
std::string& cdnRootURI_4Bundle();

}  // namespace WebProtocol

}  // namespace qel::Path
