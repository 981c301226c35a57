/*
 * Carries an effect from its cast to its removal. The object that is cast is a template: doUsing
 * takes it through the targets, reach applies the gates, and apply either repeats the entry that a
 * target already holds or places a new copy. The copy sits in one of the unit's maps under its
 * Skill_ID and sums up in m_Change_Value what it has changed. OnRemove takes it out of the map and
 * gives that sum back.
 */
#include "battle/effects/effect.h"
#include "battle/battle_manager.h"

namespace effects {
namespace {

constexpr std::pair<std::string_view, Category> CategoryTexts[]{
    {"buff_skill", Buff},
    {"debuff_skill", Debuff},
    {"passive_skill", Passive},
    {"pose_skill", Pose},
    {"attack_skill", Offence},
    {"recovery_skill", Recovery},
    {"counterattack_skill", Counterattack},
    {"defence_skill", Defensive},
};

}  // namespace

// Read from the text on each call, not stored: Drain rewrites the text of the caster's copy to
// turn it into a buff, and its change then flips the sign.
Category TargetedEffect::category() const {
    for (const auto& [text, named] : CategoryTexts) {
        if (text == devide_skill_option_category) return named;
    }
    return Unnamed;
}

int64_t TargetedEffect::Skill_Next(Calculation_Damage_& Damage_, bool) {
    return has(NextHitZero) ? 0 : Damage_.m_Damage;
}

Routine TargetedEffect::doUsing(Runner runner, bool, bool IsSkip_) {
    const Pace pace = traits().pace;
    const bool lacksTurns = has(NeedsTurns) && devide_skill_condition_abide_time == 0;
    if (!lacksTurns && unlessUnusable([this] { return begin(); })) {
        for (const auto& target : toUnits(m_Target_Unit)) {
            const bool reached = unlessUnusable([&] { return reach(target); });
            if (pace == Pace::Frame) co_await nextFrame();
            // DieCheck also runs for targets that the gates turned away; DieCheckIfReached does
            // not.
            if (pace == Pace::DieCheck || (pace == Pace::DieCheckIfReached && reached)) {
                co_await startStep(runner, dieCheck(*target), IsSkip_);
            }
        }
    }
    if (pace != Pace::Frame) co_await nextFrame();
}

// True means that apply ran, not that anything changed: a repeat at a stack limit of 0 or a failed
// ChanceIfNew draw also ends here.
bool TargetedEffect::reach(const UnitPtr& target) {
    if (has(Evasion) && target->m_Is_PerFect_Evasion) return false;
    if (has(Chance) && !passesChance()) return false;
    if ((traits().categories & category()) == 0 || !accepts(*target)) return false;
    apply(target);
    return true;
}

// Nothing is rolled back after a throw, so a step must read its value before it changes a unit. A
// throw in begin ends the cast, but one in reach costs only that target.
bool TargetedEffect::unlessUnusable(const std::function<bool()>& step) const {
    try {
        return step();
    } catch (const UnusableData& error) {
        Debug::LogWarning("Skill ", Skill_ID, " (\"", devide_skill_option_value, "\") is skipped: ", error.what());
        return false;
    }
}

TargetedEffect::Ptr TargetedEffect::copyFor(const UnitPtr& target) const {
    // The copy may be of another class, as Ignition_resistance places Ignition objects. From then
    // on the copy's own Rules govern its changes and removal.
    const auto copy = blank();
    copy->SetData(*this);
    copy->SetCallBack_DieChk(battleDieCheck);
    copy->m_Target_Unit = {target};
    copy->m_Change_Value = 0;
    copy->Skill_ID = Skill_ID;
    copy->Skill_Option_Id = traits().marker;
    return copy;
}

bool TargetedEffect::inOwnStance(const Unit& unit) const {
    return unit.m_Pose_OptionSkill && unit.m_Pose_OptionSkill->Skill_ID == Skill_ID;
}

TargetedEffect::Ptr TargetedEffect::takeStance(const UnitPtr& target, PoseType type) const {
    if (const auto old = target->m_Pose_OptionSkill) {
        // Removing the old stance may run clearStance, which also empties the reply, so the reply
        // is saved first and put back.
        const auto reply = target->m_Pose_Next_Skill;
        old->OnRemove(true);
        target->m_Pose_Next_Skill = reply;
    }
    const auto stance = copyFor(target);
    target->m_Pose_OptionSkill = stance;
    target->m_Pose_Turn = devide_skill_condition_abide_time;
    target->m_PoseType = type;
    return stance;
}

void TargetedEffect::clearStance(Unit& unit) {
    unit.m_PoseType = PoseType::NONE;
    unit.m_Pose_Next_Skill = nullptr;
    unit.m_Pose_OptionSkill = nullptr;
}

Shelf PlacedEffect::home() const {
    if (traits().filedIn) return traits().filedIn;
    return category() == Buff ? Buffs : category() == Debuff ? Debuffs : Passives;
}

PlacedEffect* PlacedEffect::entryOn(const Unit& unit, Shelf shelf) const {
    return dynamic_cast<PlacedEffect*>((unit.*shelf).get(Skill_ID).get());
}

void PlacedEffect::apply(const UnitPtr& target) {
    if (auto* entry = entryOn(*target, home())) {
        repeat(*entry, *target);
    } else if (!has(ChanceIfNew) || passesChance()) {
        place(target);
    }
}

// A percentage is taken from the stat as it stands now, so stacks shrink when the stat is lowered:
// 2500 on 1000 takes 250, and a repeat takes 187 of the remaining 750.
int64_t PlacedEffect::amountFor(const Unit& target) const {
    const Traits& rules = traits();
    if (!rules.amount) return 0;
    if (rules.ofCaster) return rules.amount(value(), (*m_Unit).*rules.ofCaster);
    const Stat base = rules.of ? rules.of : rules.raises ? rules.raises : rules.lowers;
    return rules.amount(value(), base ? target.*base : 0);
}

PlacedEffect& PlacedEffect::file(const UnitPtr& target, Shelf shelf) const {
    const auto copy = std::static_pointer_cast<PlacedEffect>(copyFor(target));
    const bool passive = shelf == Passives;
    if (!has(Fleeting) && !(passive && has(UntimedPassive))) copy->renew();
    if (passive && has(PassivePreStacked)) copy->overlap = 1;
    // A buff with 3 turns gives false != false and can be removed. With 0 turns it gives false !=
    // true, so m_removedFrom stays null and OnRemove does nothing.
    const bool soughtInVain = has(RemovedByTurns) && passive != (devide_skill_condition_abide_time == 0);
    if (!has(Permanent) && !soughtInVain) copy->m_removedFrom = shelf;
    ((*target).*shelf).set(Skill_ID, copy);
    return *copy;
}

void PlacedEffect::place(const UnitPtr& target) {
    // Worked out before filing, so a bad value throws while the target is still untouched.
    const int64_t amount = amountFor(*target);
    file(target, home()).add(amount);
    logPlaced(amount);
}

void PlacedEffect::logPlaced(int64_t amount) const {
    if (!traits().log.empty()) Debug::Log(traits().log, amount);
}

// At the stack limit a repeat still renews the turns. A passive that starts at overlap 1 with a
// limit of 3 can stack twice more.
void PlacedEffect::repeat(PlacedEffect& entry, const Unit& target) {
    if (traits().repeat == Repeat::Ignored || entry.devide_skill_overlap_type_ID == 0) return;
    if (traits().repeat == Repeat::Stacks && entry.hasRoom()) {
        stack(entry, target);
        ++entry.overlap;
    }
    entry.renew();
}

void PlacedEffect::add(int64_t amount) {
    m_Change_Value += amount;
    change(*holder(), amount);
}

// Sets no bounds, because undo passes the negated sum and a clamped stat would not return to where
// it was.
void PlacedEffect::change(Unit& unit, int64_t amount) const {
    if (const Stat stat = traits().raises) unit.*stat += amount;
    if (const Stat stat = traits().lowers) unit.*stat -= amount;
    if (traits().raises == MaxHp || traits().lowers == MaxHp) showHealth(unit);
}

void PlacedEffect::OnRemove(bool IsArtificial) {
    if (!m_removedFrom) return;
    const auto unit = holder();
    // Tested before m_removedFrom is cleared, so that a later call can still remove the entry.
    if (has(HeldByEvasion) && unit->m_Is_PerFect_Evasion) return;
    // The map may hold the last reference, and erasing it would destroy this object before undo
    // runs.
    const auto keepAlive = shared_from_this();
    ((*unit).*std::exchange(m_removedFrom, nullptr)).erase(Skill_ID);
    undo(*unit, IsArtificial);
}

}  // namespace effects
