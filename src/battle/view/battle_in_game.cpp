/*
 * Lays out the battle stage in the world, fits it to the screen and shows the backdrop of the
 * current stage. `Create` places the anchors from the tuning rows and then fits the root; from
 * then on `onUpdate` refits it whenever the screen's ratio changes. A second component passes a
 * sprite on to a mask and its picture.
 */
#include "battle/view/battle_in_game.h"

#include "app/art_registries.h"
#include "app/game_global.h"
#include "battle/view/battle_unit.h"
#include "battle/view/cut_ins.h"
#include "battle/view/result_ui.h"
#include "battle/view/skill_view.h"
#include "battle/view/staging.h"
#include "data/master.h"
#include "data/master_reads.h"
#include "engine/core/strings.h"
#include "engine/render/sprite_renderer.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"stage", "", "", "stage_select_image"},
}};

}  // namespace

REGISTER_COMPONENT(Battle_InGame, Component, m_InGame_Root, m_UnitObj, m_GetItem, _PlayUnitPos, _EnemyUnitPos,
                   m_UnitPos, m_Skill_View, m_OriginSkill_View, m_SpiritSkill_View, m_Battle_Bg, m_closeUp);
REGISTER_COMPONENT(SpriteMaskChanger, Component, targetMask, nowSprite, bgSpirite, checkOn);

namespace {

constexpr float UnitRootHeight = -0.6f;

// The slot values are read as one row of sub-queries, so a repeated tuning row gives its first.
void placeAnchors(const std::vector<Ref<Node>>& anchors, int positionsRow) {
    // Both sides share one row of scales but have a row of positions each. If either row is
    // missing, the anchors stay as they are.
    const auto scales = parameterRow(StageRow::SlotScales, RepeatedRow::First),
               positions = parameterRow(positionsRow, RepeatedRow::First);
    if (!scales || !positions) return;
    for (int slot = 0; const Ref<Node>& anchor : anchors) {
        const float scale = valueAt(*scales, slot + 1);
        anchor->setLocalScale({scale, scale, 0});
        // Positions step in pairs: slots 0, 1 and 2 read from 1, 3 and 5. The slot number rises
        // here, so the scale has to be read before this line.
        anchor->setLocalPosition({pointAt(*positions, 2 * slot++ + 1), 0});
    }
}

}  // namespace

void Battle_InGame::Create() {
    placeAnchors(_PlayUnitPos, StageRow::PlayerSlots);
    placeAnchors(_EnemyUnitPos, StageRow::EnemySlots);
    // Runs after the anchors are placed, since it copies their scales to the hit views. `at`
    // throws if there are fewer enemy anchors or hit entries than player anchors.
    for (size_t slot = 0; slot < _PlayUnitPos.size(); ++slot) {
        m_Skill_View->m_Hit_Scale.at(slot) = _PlayUnitPos[slot]->localScale().x;
        m_Skill_View->m_Hit_Enemy_Pos.at(slot)->setLocalScale(_EnemyUnitPos.at(slot)->localScale());
    }
    if (const auto general = parameterRow(StageRow::General, RepeatedRow::First))
        m_Battle_Bg->node()->setLocalPosition({pointAt(*general, 4), 0});
    Debug::LogWarning(screenRatio());
    fitToScreen();
}

void Battle_InGame::fitToScreen() {
    m_fittedRatio = screenRatio();
    const float scale = tallScreenScale(StageRatio);
    // A scale below 1 also lowers the root: at 0.9 the height is -0.6 - 0.1 = -0.7.
    m_UnitPos->setLocalPosition({0, UnitRootHeight - (1 - scale), 0});
    m_UnitPos->setLocalScale({scale, scale, 1});
}

// The window can be resized at any time.
void Battle_InGame::onUpdate() {
    if (m_fittedRatio != 0 && m_fittedRatio != screenRatio()) fitToScreen();
}

void Battle_InGame::showBackdrop(int stage) {
    const auto row = masterDb().first("SELECT stage_select_image FROM stage WHERE stage_id = ?", stage);
    if (!row) return;
    const std::string preview = (*row)["stage_select_image"];
    // The picture's name is derived from the preview's: "stage_3" becomes "bg_3".
    const SpritePtr backdrop = findArt(Art::Game, replaceAll(preview, "stage_", "bg_"));
    if (!backdrop) return;
    m_Battle_Bg->setSprite(backdrop);
    m_closeUp->setSprite(backdrop);
}

void Battle_InGame::BattleInGame_Open() {
    // The global flag changes together with the root's visibility, here and in
    // `BattleInGame_Close`.
    gameGlobal().NowInBattle = true;
    m_InGame_Root->setActive(true);
}

void Battle_InGame::BattleInGame_Close() {
    gameGlobal().NowInBattle = false;
    m_InGame_Root->setActive(false);
}

void SpriteMaskChanger::onUpdate() {
    // Only the mask's sprite is compared, so the picture is set just when the mask changes.
    if (!targetMask || !checkOn || targetMask->sprite == nowSprite) return;
    targetMask->sprite = nowSprite;
    bgSpirite->setSprite(nowSprite);
}
