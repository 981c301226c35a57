/*
 * Declares the scene's implementation of BattlePresentation, through which battle code shows its
 * progress without touching widgets. The class has no data members, so what it shows depends
 * solely on the objects reachable when a call is made.
 */
#pragma once

#include "battle/presentation.h"

/// Shows the battle on the scene's stage and HUD, which the manager's `m_Battle_InGame` and `m_BattleUI` name.
class StagePresentation : public BattlePresentation {
public:
    void refreshBattleInfo() override;
    void openCountdown() override;
    void showCountdown(int seconds) override;
    void closeCountdown() override;
    // Ends the request as well as reporting it: a second call returns false until the HUD's flag
    // is set again.
    bool takeBossRequest() override;
    void reloadIdleReward() override;

    Ref<BattleUnit> createView() override;
    void showFigure(BattleUnit& view, bool shown) override;
    // Also creates the unit's HUD card, which showHp, showGauge and destroyWidget work on.
    void placeView(BattleUnit& view, Team team, int slot) override;
    void destroyWidget(BattleUnit& view) override;
    void showHp(BattleUnit& view) override;
    void showGauge(BattleUnit& view) override;
    void showHit(const Unit& victim, int64_t damage) override;

    void clearSkillTypes() override;
    void chargeSkillType(Team team, const std::string& type) override;
    std::optional<int> skillTypeCharge(Team team, const std::string& type) override;
    void spendSkillType(Team team, const std::string& type) override;

    // Call it before the other cut-in methods, then addToHitView once for each target.
    void prepareCutIn(const Skill_PlayBase& skill, const UnitList& targets) override;
    void addToHitView(const UnitPtr& target) override;
    void openCutIn(const Skill_PlayBase& skill) override;
    void playCutIn(const Skill_PlayBase& skill) override;
    void closeCutIn(const Skill_PlayBase& skill) override;
    void destroyCutIn(const Skill_PlayBase& skill) override;
    void closeHitView() override;

    // Lets the caller see whether the backdrop, which closeCutIn leaves open for a spirit, is
    // still active.
    bool spiritBackdropShown() const override;
    void closeSpiritBackdrop() override;
    void endSpiritAction() override;

    void beginLevelUp(int levelBefore) override;
    void endLevelUp() override;
    void showPickup(const std::string& text) override;
    void showBossResult(bool won, int64_t gold, int64_t exp, const std::vector<ItemPtr>& items) override;
    void showLeagueWin(const LeagueResult& result) override;
    void refreshTopInfo() override;
};
