/*
 * Plays out one fighter's action: an ordinary skill from its rotation, or at most one skill from
 * each spirit card it carries. `attackEvent` picks the handler by the fighter's current attack
 * type, the handler casts and updates the fighter's counters, and `endAction` shows the gauge and
 * empties the queue of counter replies. Casts go through `step`, so while `m_Is_Skip` is set they
 * are started without being waited for. The skill type charges that `SkillAttack` adds are spent
 * by `castCardSkill`.
 */
#include "battle/battle_manager.h"
#include "battle/presentation.h"
#include "battle/triggers.h"
#include "battle/view/battle_unit.h"
#include "data/master.h"
#include "data/spirit.h"
#include "engine/core/numbers.h"

namespace {

constexpr int SkillTypeParameter = 3;
constexpr int FullChargeValue = 3;
constexpr double BackdropCloseSeconds = 0.5;

/// Empty when the rotation has nothing to cast.
SkillPtr skillAt(const CharacterRecord& owner, int index) {
    if (index >= std::ssize(owner.m_List_Active_Skill)) return nullptr;
    const auto& skill = owner.m_List_Active_Skill[index];
    return skill->m_List_Devide_skill.empty() ? nullptr : skill;
}

bool carriesSpirits(const BattleUnit& view) {
    const auto& board = view.m_Unit->m_SpiritBoard;
    return board && !board->m_Dic_SpiritCard.empty() && !view.m_Array_Spirit_Cnt.empty();
}

}  // namespace

Routine BattleManager::castSkill(Skill_PlayBase& skill, bool powerUp) {
    return skill.Skill_Using(this, powerUp, false, 0, false, m_Is_Skip, Get_LiveUnit(Team::PLAYER),
                             Get_LiveUnit(Team::ENEMY));
}

Routine BattleManager::castPart(const Devide_skill& part) {
    return part.m_Skill_PlayBase->Skill_Using(this, false, true, part.m_UsingOrderSort, false, m_Is_Skip,
                                              Get_LiveUnit(Team::PLAYER), Get_LiveUnit(Team::ENEMY));
}

Routine BattleManager::runTriggers(std::vector<SkillPartPtr> parts) {
    return fireTriggers(std::move(parts), [this](const auto& part) { return step(castPart(*part)); });
}

Routine BattleManager::attackEvent(const Ref<BattleUnit>& view) {
    // Type 0 selects `SkillAttack` and type 1 `SpiritAttack`; `at` throws on any other value.
    return (this->*m_Array_AttackEvent_handler.at(view->m_AttackType_CurrentCnt))(view);
}

void BattleManager::NormalAttack(const Ref<BattleUnit>& BattleUnit_) { BattleUnit_->SetAttackType_CurrentCnt(); }

Routine BattleManager::SkillAttack(Ref<BattleUnit> BattleUnit_) {
    if (const auto skill = skillAt(*BattleUnit_->m_Unit, BattleUnit_->m_Skill_CurrentCnt)) {
        const std::string type(skill->type());
        co_await step(castSkill(*skill, false));
        if (!type.empty()) presentation().chargeSkillType(BattleUnit_->m_Team, type);
    }
    // These run even when `skillAt` found nothing to cast.
    BattleUnit_->SetSpirit_Gauge();
    BattleUnit_->SetSkill_CurrentCnt();
    BattleUnit_->SetAttackType_CurrentCnt();
    co_await endAction(BattleUnit_);
}

Routine BattleManager::SpiritAttack(Ref<BattleUnit> BattleUnit_) {
    const bool withSpirits = carriesSpirits(*BattleUnit_);
    if (withSpirits) {
        for (const auto& card : BattleUnit_->m_Unit->m_SpiritBoard->m_Dic_SpiritCard.values()) {
            // Awaited directly, so the cards go in order; only the cast inside is a skippable
            // step.
            co_await castCardSkill(BattleUnit_, card);
            BattleUnit_->SetSpiritSkill_CurrentCnt(card->m_SortOrder);
        }
        if (!m_Is_Skip) {
            presentation().closeSpiritBackdrop();
            co_await waitSeconds(BackdropCloseSeconds);
            presentation().endSpiritAction();
        }
    }
    BattleUnit_->SetSpirit_Gauge();
    BattleUnit_->SetAttackType_CurrentCnt();
    // Without spirits the action is not lost: the attack type was updated just above, and the
    // handler it now selects runs within this same action.
    if (!withSpirits) co_await step(attackEvent(BattleUnit_));
    co_await endAction(BattleUnit_);
}

Routine BattleManager::castCardSkill(Ref<BattleUnit> view, SpiritCardPtr card) {
    const auto skill = skillAt(*card, view->m_Array_Spirit_CurrentCnt.at(card->m_SortOrder));
    if (!skill) co_return;
    const std::string type(skill->type());
    const auto charge = presentation().skillTypeCharge(view->m_Team, type);
    // Read before the cast and spent after it, so a charge that fills up during the cast is not
    // spent by it.
    const bool charged =
        charge && *charge >= toInt(parameterValue(SkillTypeParameter, FullChargeValue, RepeatedRow::Last));
    co_await step(castSkill(*skill, !type.empty()));
    if (charged) presentation().spendSkillType(view->m_Team, type);
}

Routine BattleManager::endAction(Ref<BattleUnit> view) {
    presentation().showGauge(*view);
    co_await step(Situation());
    co_await nextFrame();
}

Routine BattleManager::Situation() {
    // The flag keeps one drain running at a time: a nested call finds it set and just waits a
    // frame, while the outer loop also picks up replies queued meanwhile.
    if (!std::exchange(m_IsSituation, true)) {
        while (!m_List_Situation.empty()) {
            // Copied, because `pop_front` would leave a reference dangling.
            const auto reply = m_List_Situation.front();
            m_List_Situation.pop_front();
            if (reply.m_Unit->m_IsActive && reply.m_Devide_skill) co_await step(castPart(*reply.m_Devide_skill));
        }
        m_IsSituation = false;
    }
    co_await nextFrame();
}
