/*
 * Puts a character's large picture on screen, as an animated skeleton if the model has one and as
 * a still sprite if not. showIllustration ties the two together: MainCharacter::show looks in the
 * bundle "sprites", and only when it fails does stillIllustration turn to "textures". The
 * placement passed in moves the still picture alone; the skeleton's node keeps whatever transform
 * it has.
 */
#include "ui/illustration.h"

#include "app/art_registries.h"
#include "content/assetbundle_mgr.h"
#include "data/character_record.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "engine/render/sprite_renderer.h"

REGISTER_COMPONENT(MainCharacter, Component, m_MyAnimator, m_Skeleton);

bool MainCharacter::show(const std::string& model) {
    const Ref<assetbundleMgr> bundles = assetbundleMgr::inst();
    // Either capitalisation may occur in the asset names. For the model "abc",
    // "illust_abc_SkeletonData" is tried first, then "Illust_abc_SkeletonData", and the controller
    // is taken with the prefix that matched.
    for (const char* prefix : {"illust_", "Illust_"}) {
        const auto data = bundles->LoadFrom<SkeletonData>("sprites", prefix + model + "_SkeletonData", false);
        if (!data) continue;
        m_MyAnimator->setController(bundles->LoadFrom<AnimationController>("sprites", prefix + model + "_Controller"));
        m_Skeleton->setData(data);
        setActive(true);
        return true;
    }
    return false;
}

void MainCharacter::resetPlacement() {
    node()->setLocalPosition({});
    node()->setLocalScale(1);
    node()->setLocalRotation({});
}

StillPlacement StillPlacement::home(const CharacterCatalogue& character) {
    return {{character.character_home_illustration_position_x, character.character_home_illustration_position_y, 0},
            character.character_home_illustration_scale};
}

StillPlacement StillPlacement::team(const CharacterCatalogue& character) {
    return {{character.character_team_illustration_position_x, character.character_team_illustration_position_y, 0},
            character.character_team_illustration_scale};
}

SpritePtr stillIllustration(const CharacterCatalogue& character) {
    const SpritePtr picture = assetbundleMgr::inst()->LoadFrom<Sprite>("textures", character.m_character_model_name);
    if (!picture) return nullptr;
    // The pivot goes onto a copy, so the sprite that the bundle manager handed out keeps its own.
    const SpritePtr pivoted = std::make_shared<Sprite>(*picture);
    pivoted->pivot = {float(character.character_main_illustration_pivot_position_x),
                      float(character.character_main_illustration_pivot_position_y)};
    return pivoted;
}

Illustration showIllustration(const CharacterCatalogue& character, const Ref<MainCharacter>& animated,
                              const Ref<SpriteRenderer>& still, const StillPlacement& placement) {
    if (animated->show(character.m_character_model_name)) {
        still->setActive(false);
        return Illustration::Animated;
    }
    // The picture is fetched before anything is hidden. Were the skeleton switched off first, a
    // character with no picture would lose the one on show.
    const SpritePtr picture = stillIllustration(character);
    if (!picture) return Illustration::None;
    animated->setActive(false);
    still->setSprite(picture);
    still->node()->setLocalPosition(placement.position);
    still->node()->setLocalScale(placement.scale);
    still->setActive(true);
    return Illustration::Still;
}

void showBackground(const CharacterCatalogue& character, const Ref<SpriteRenderer>& background) {
    if (const SpritePtr sprite = battleTextures().get(character.character_background)) background->setSprite(sprite);
}
