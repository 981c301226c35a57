#pragma once

#include <optional>

#include "app/prelude.h"
#include "data/unit.h"

/// What the battle rules show. They decide the order and do all the waiting. This base shows nothing, so that battles
/// can be fought without a scene, at the same pace; the battle scene installs `StagePresentation` in its place.
class BattlePresentation {
public:
    using Team = Unit::Team;

    struct LeagueResult {
        int rankBefore = 0, rankAfter = 0, leaguePoints = 0, fame = 0;
    };

    virtual ~BattlePresentation() = default;

    // Between battles.
    virtual void refreshBattleInfo() {}
    virtual void openCountdown() {}
    virtual void showCountdown(int /*seconds*/) {}
    virtual void closeCountdown() {}
    /// Hides the boss marker. True when the boss was asked for on the HUD, where that means the next uncleared one.
    virtual bool takeBossRequest() { return false; }
    /// The application is back from a pause.
    virtual void reloadIdleReward() {}

    // Fighters.
    /// A new view, not yet bound.
    virtual Ref<BattleUnit> createView();
    virtual void showFigure(BattleUnit& /*view*/, bool /*shown*/) {}
    /// Puts a view that has taken a field slot on its anchor, and gives it its widget.
    virtual void placeView(BattleUnit& /*view*/, Team /*team*/, int /*slot*/) {}
    virtual void destroyWidget(BattleUnit& /*view*/) {}
    virtual void showHp(BattleUnit& /*view*/) {}
    virtual void showGauge(BattleUnit& /*view*/) {}
    virtual void showHit(const Unit& /*victim*/, int64_t /*damage*/) {}

    // The skill-type bars.
    virtual void clearSkillTypes() {}
    virtual void chargeSkillType(Team /*team*/, const std::string& /*type*/) {}
    /// Nothing while the side has no icon of the type.
    virtual std::optional<int> skillTypeCharge(Team /*team*/, const std::string& /*type*/) { return std::nullopt; }
    virtual void spendSkillType(Team /*team*/, const std::string& /*type*/) {}

    // A full cast, in the order of the calls.
    virtual void prepareCutIn(const Skill_PlayBase& /*skill*/, const UnitList& /*targets*/) {}
    virtual void addToHitView(const UnitPtr& /*target*/) {}
    virtual void openCutIn(const Skill_PlayBase& skill);
    virtual void playCutIn(const Skill_PlayBase& /*skill*/) {}
    virtual void closeCutIn(const Skill_PlayBase& /*skill*/) {}
    virtual void destroyCutIn(const Skill_PlayBase& /*skill*/) {}
    virtual void closeHitView() {}

    // The spirits' backdrop stays open from the first card of an action to the last.
    virtual bool spiritBackdropShown() const { return m_spiritBackdropShown; }
    virtual void closeSpiritBackdrop() { m_spiritBackdropShown = false; }
    virtual void endSpiritAction() {}

    // Rewards.
    /// Called while the characters still have the stats of the old level; `endLevelUp` follows their rebuild.
    virtual void beginLevelUp(int /*levelBefore*/) {}
    virtual void endLevelUp() {}
    virtual void showPickup(const std::string& /*text*/) {}
    virtual void showBossResult(bool /*won*/, int64_t /*gold*/, int64_t /*exp*/,
                                const std::vector<ItemPtr>& /*items*/) {}
    virtual void showLeagueWin(const LeagueResult& /*result*/) {}
    virtual void refreshTopInfo() {}

private:
    bool m_spiritBackdropShown = false;
};
