#pragma once

#include "app/prelude.h"

class BattleScene;
class BattleUnit;
class GetItem;
class OriginSkill_View;
class Skill_View;
class SpiritSkill_View;
namespace engine {
class SpriteMask;
class SpriteRenderer;
}  // namespace engine

/// The stage: the part of the battle scene that stands in the world.
class Battle_InGame : public Component {
public:
    Ref<BattleScene> m_BattleScene;
    Ref<Node> m_InGame_Root;
    /// Templates.
    Ref<BattleUnit> m_UnitObj;
    Ref<GetItem> m_GetItem;
    /// The anchors by slot, and the root that they hang under.
    std::vector<Ref<Node>> _PlayUnitPos, _EnemyUnitPos;
    Ref<Node> m_UnitPos;
    Ref<Skill_View> m_Skill_View;
    Ref<OriginSkill_View> m_OriginSkill_View;
    Ref<SpiritSkill_View> m_SpiritSkill_View;
    Ref<SpriteRenderer> m_Battle_Bg;
    /// The same picture, enlarged behind a character's cut-in.
    Ref<SpriteRenderer> m_closeUp;

    /// Lays the stage out from the tuning rows and the screen's shape.
    void Create();
    /// Shows the region of a stage. Without a picture for it, the last one stays.
    void showBackdrop(int stage);

    void BattleInGame_Open();
    void BattleInGame_Close();

protected:
    void onUpdate() override;

private:
    void fitToScreen();

    /// Of the screen that the stage was last fitted to; 0 before `Create`.
    float m_fittedRatio = 0;
};

/// Keeps a mask and the picture that it outlines on one sprite.
class SpriteMaskChanger : public Component {
public:
    Ref<SpriteMask> targetMask;
    SpritePtr nowSprite;
    Ref<SpriteRenderer> bgSpirite;
    bool checkOn = true;

protected:
    void onUpdate() override;
};
