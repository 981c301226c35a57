#include "battle/effects/effect.h"
#include "data/spirit.h"

// The spirits' side of a character. A change of the board's gauge takes effect at the countdown's next refill.

namespace effects {
namespace {

void addToGauge(const Unit& unit, int64_t amount) {
    if (unit.m_SpiritBoard) unit.m_SpiritBoard->m_Basic_Spirit_Gauge += int(amount);
}

struct Spirit_Gauge_DOWN : Effect<Spirit_Gauge_DOWN> {
    static constexpr Traits Rules{
        .categories = Passive, .gates = Evasion, .amount = flat, .log = "스피릿 게이지 감소 : "};

    void change(Unit& unit, int64_t amount) const override { addToGauge(unit, -amount); }
};
REGISTER_EFFECT(Spirit_Gauge_DOWN);

/// Slows the spirits for the rest of the battle, again at every cast.
struct Spirit_point_del : Effect<Spirit_point_del, TargetedEffect> {
    static constexpr Traits Rules{.categories = Debuff | Offence | Unnamed, .pace = Pace::DieCheck};

    void apply(const UnitPtr& target) override { addToGauge(*target, value().whole()); }
};
REGISTER_EFFECT(Spirit_point_del);

/// The value is "n/share": every n-th application raises the critical chance, without limit.
struct Spirit_158 : Effect<Spirit_158> {
    static constexpr Traits Rules{.categories = Passive,
                                  .gates = Evasion,
                                  .pace = Pace::DieCheck,
                                  .raises = CriticalChance,
                                  .quirks = UntimedPassive};

    void apply(const UnitPtr& target) override {
        const int period = value().piece(0).divisor();
        const int64_t raise = percent(value().piece(1), (*target).*CriticalChance);
        auto* held = entryOn(*target, Passives);
        PlacedEffect& entry = held ? *held : file(target, Passives);
        target->m_Dic_Spirit_ActiveDel.set(Skill_ID, entry.shared_from_this());
        if (++entry.Temp_Value % period == 0) entry.add(raise);
    }

    void undo(Unit& unit, bool IsArtificial) override {
        Effect::undo(unit, IsArtificial);
        unit.m_Dic_Spirit_ActiveDel.erase(Skill_ID);
    }
};
REGISTER_EFFECT(Spirit_158);

}  // namespace
}  // namespace effects
