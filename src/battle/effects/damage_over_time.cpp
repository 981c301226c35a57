#include "battle/battle_manager.h"
#include "battle/effects/effect.h"

// Debuffs that deal damage later, and the resistance to ignition.

namespace effects {
namespace {

/// Takes its share of the first attack that hits the unit after it was placed; until then it deals 0. What it deals
/// brings no die check: the unit falls at the next one.
class StoredDamage : public PlacedEffect {
public:
    void Skill_End(int64_t Damage_) override { damage = percent(value(), Damage_); }

protected:
    void place(const UnitPtr& target) override {
        value().share();  // A bad value must fail here, not in the middle of a hit.
        target->m_Dic_Skill_End.set(Skill_ID, file(target, Debuffs).shared_from_this());
        Debug::Log(target->m_character_name, traits().log);
    }

    Routine deal() const { return battleManager().Other_Damage(m_Unit, holder(), damage); }

    Routine tick(Runner runner, bool skip, std::string_view log) const {
        co_await startStep(runner, deal(), skip);
        Debug::Log(holder()->m_character_name, log, damage);
    }
};

struct Poisoning : Effect<Poisoning, StoredDamage> {
    static constexpr Traits Rules{
        .categories = Debuff, .gates = Evasion, .pace = Pace::DieCheck, .repeat = Repeat::Ignored, .log = " 중독!!!"};

    Routine Active(Runner runner, bool IsSkip_) override {
        return tick(runner, IsSkip_, "이(가) 중독을 입었다. : 대미지");
    }
};
REGISTER_EFFECT(Poisoning);

struct Electric_Shock : Effect<Electric_Shock, StoredDamage> {
    static constexpr Traits Rules{
        .gates = NeedsTurns | Evasion, .filedIn = Debuffs, .repeat = Repeat::Ignored, .log = " 감전!!!"};

    Routine Active(Runner runner, bool) override { return tick(runner, true, "이(가) 감전을 입었다. : 대미지"); }
};
REGISTER_EFFECT(Electric_Shock);

/// Goes off when its turns run out; a cure defuses it.
struct Bomb : Effect<Bomb, StoredDamage> {
    static constexpr Traits Rules{.categories = Debuff,
                                  .gates = ChanceIfNew,
                                  .pace = Pace::DieCheck,
                                  .repeat = Repeat::Ignored,
                                  .log = " 폭탄 설치!!!",
                                  .quirks = HeldByEvasion};

    void undo(Unit&, bool IsArtificial) override {
        if (!IsArtificial) battleManager().startRoutine(deal());
    }
};
REGISTER_EFFECT(Bomb);

/// Adds its share to every hit that the unit takes but the first, which as a rule is the one that came with it.
class HitEcho : public PlacedEffect {
protected:
    void place(const UnitPtr& target) override {
        value().share();  // A bad value must fail here, not in the middle of a hit.
        PlacedEffect::place(target);
    }

    Routine echo(Runner runner, UnitPtr attacker, int64_t hit, bool skip, std::string_view log) {
        if (!std::exchange(m_Is_Attack_Add, true)) co_return;
        const int64_t amount = percent(value(), hit);
        co_await startStep(runner, battleManager().Other_Damage(attacker, holder(), amount), skip);
        Debug::Log(holder()->m_character_name, log, amount);
        co_await startStep(runner, dieCheck(*holder()), skip);
    }
};

struct Bleeding : Effect<Bleeding, HitEcho> {
    static constexpr Traits Rules{
        .gates = Evasion | Chance, .pace = Pace::DieCheckIfReached, .filedIn = Debuffs, .quirks = NextHitZero};

    void logPlaced(int64_t) const override { Debug::LogWarning("출혈!!! : ", Skill_ID); }
    void undo(Unit&, bool) override { Debug::LogWarning("출혈 해제"); }
    Routine Skill_Attack_Add(Runner runner, UnitPtr Attacker_, int64_t Damage_, bool IsSkip_) override {
        return echo(runner, Attacker_, Damage_, IsSkip_, "이(가) 출혈 피해를 입었다. : 대미지");
    }
};
REGISTER_EFFECT(Bleeding);

constexpr std::string_view FireproofMarker = "Ignition_resistance";

struct Ignition : Effect<Ignition, HitEcho> {
    static constexpr Traits Rules{
        .categories = Debuff, .gates = Evasion | Chance, .pace = Pace::DieCheck, .marker = "Ignition"};

    bool accepts(const Unit& target) const override { return !hasMarker(target.m_Dic_Buff, FireproofMarker); }
    Routine Skill_Attack_Add(Runner runner, UnitPtr Attacker_, int64_t Damage_, bool IsSkip_) override {
        return echo(runner, Attacker_, Damage_, IsSkip_, "이(가) 점화 피해를 입었다. : 대미지");
    }
};
REGISTER_EFFECT(Ignition);

/// Protects only as a buff.
struct Ignition_resistance : Effect<Ignition_resistance, PlacedEffect, Ignition> {
    static constexpr Traits Rules{
        .categories = Buff | Passive, .gates = Chance, .marker = FireproofMarker, .quirks = RemovedByTurns};
};
REGISTER_EFFECT(Ignition_resistance);

}  // namespace
}  // namespace effects
