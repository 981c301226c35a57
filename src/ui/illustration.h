#pragma once

// A character's large picture, as the home, character and gacha screens show it.

#include "app/prelude.h"

namespace engine {
class Animator;
class Skeleton;
class SpriteRenderer;
}  // namespace engine
struct CharacterCatalogue;

/// An animated illustration: <Skeleton script="MainCharacter" bind="m_MyAnimator m_Skeleton"/>.
class MainCharacter : public Component {
public:
    Ref<Animator> m_MyAnimator;
    Ref<Skeleton> m_Skeleton;

    /// Takes the model's skeleton from the bundle "sprites" and shows it. False, with nothing changed, when it has
    /// none.
    bool show(const std::string& model);
    /// At its parent's origin, unscaled and upright.
    void resetPlacement();
};

/// Where a still picture stands, in world units.
struct StillPlacement {
    Vec3 position;
    float scale = 1;

    static StillPlacement home(const CharacterCatalogue& character);
    static StillPlacement team(const CharacterCatalogue& character);
};

/// The model's picture from the bundle "textures", with the character's pivot; empty when it has none.
SpritePtr stillIllustration(const CharacterCatalogue& character);

enum class Illustration { None, Animated, Still };

/// Shows the skeleton, or else the still picture, and hides the other holder. With neither, both stay as they are.
Illustration showIllustration(const CharacterCatalogue& character, const Ref<MainCharacter>& animated,
                              const Ref<SpriteRenderer>& still, const StillPlacement& placement);
/// The character's `character_background`; the old one stays when the registry lacks it.
void showBackground(const CharacterCatalogue& character, const Ref<SpriteRenderer>& background);
