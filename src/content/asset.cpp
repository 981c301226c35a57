/*
 * Wraps loaded objects of different types in one value and makes screen templates from layouts.
 */
#include "content/asset.h"

#include "engine/animation/clip.h"
#include "engine/animation/skeleton.h"
#include "engine/assets/layout.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace ab {
namespace {

/// Holds its layout, which owns the nodes.
struct ScreenTemplate {
    std::shared_ptr<Layout> layout;
    Ref<Node> root;
};

// Tries the types in the order written and stops at the first that yields an asset, so the order
// decides when a name fits several.
template <class... Types>
Asset loadFirstOf(Bundle& bundle, const std::string& name) {
    for (const AssetType& type : {AssetType::of<Types>()...})
        if (Asset asset = type.load(bundle, name)) return asset;
    return {};
}

}  // namespace

Ref<Node> Asset::templateRoot() const {
    const auto screen = as<ScreenTemplate>();
    return screen ? screen->root : nullptr;
}

void Asset::destroy() {
    // The root is reached through m_object, so the nodes go before the reference is dropped.
    if (const Ref<Node> root = templateRoot()) root->destroyNow();
    m_object.reset();
}

Asset AssetType::loadTemplate(Bundle& bundle, const std::string& name) {
    const auto layout = bundle.load<Layout>(name);
    return layout ? Asset(std::make_shared<ScreenTemplate>(layout, layout->prefab())) : Asset();
}

AssetType AssetType::any() {
    return {loadFirstOf<Node, Sprite, TextAsset, SkeletonData, AnimationController, AudioClip>,
            [](const Asset& asset) { return static_cast<bool>(asset); }};
}

Ref<Node> shippedTemplate(std::string_view path) {
    // Keeps what follows the last slash: "Prefabs/ResourcePool" gives "ResourcePool". Without a
    // slash, rfind gives npos, npos + 1 wraps to 0 and the whole path is the name.
    const auto layout = Layout::named(std::string(path.substr(path.rfind('/') + 1)));
    return layout ? layout->prefab() : nullptr;
}

}  // namespace ab
