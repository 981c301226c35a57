#pragma once

#include "app/prelude.h"
#include "data/unit.h"

class BattleUnitInfo;
namespace engine {
class Animator;
class Renderer;
class Skeleton;
class SpriteRenderer;
enum class SortingLayer;
}  // namespace engine

/// The stats that a view repeats from its unit each frame, for a look at a fighter in the debugger.
// clang-format off
#define MIRRORED_STATS(X) \
    X(m_character_base_strength) X(m_character_base_hardness) X(m_character_base_vitality) \
    X(m_character_base_agility) X(m_character_base_attack) X(m_character_base_defense) X(m_character_base_hp) \
    X(m_character_final_attack) X(m_character_final_defense) X(m_character_final_hp) \
    X(m_character_final_critical_attack) X(m_character_final_Shield) X(m_character_final_strength) \
    X(m_character_final_hardness) X(m_character_final_vitality) X(m_character_final_agility) \
    X(m_character_final_critical_probablility) X(m_character_final_critical_probablility_resistance) \
    X(m_character_final_critical_attack_defense) X(m_character_final_guard_probablility) \
    X(m_character_final_guard_piercing) X(m_character_final_guard_defence)
// clang-format on

/// A fighter's view. It owns the battle copy and the counters that rotate its skills. Without a scene it is a bare
/// component with no figure and no widget.
class BattleUnit : public Component {
public:
    /// The place of the views that the battle makes.
    static constexpr std::string_view StagePlace = "BATTLE";

    bool onStage() const { return Create_Location == StagePlace; }

    void Init();
    void SetUnit(const UnitPtr& unit, std::string_view place);
    /// Empties the lists of who hit whom, as the unit's action begins.
    void Active_Init();

    void SetSpiritCnt();
    void SetSkill_CurrentCnt();
    void SetSpiritSkill_CurrentCnt(int boardSlot);
    void SetAttackType_CurrentCnt();
    void SetSpirit_Gauge();

    // The figure (battle_figure.cpp). These need a view that was made from the stage's template.
    /// Makes this view the hit view's copy of a fighter. It does not become the unit's `m_BattleUnit`.
    void copyView(const UnitPtr& unit);
    void showFigure(bool shown);
    void SetSortingOrder(int slot);
    void drawAt(SortingLayer layer, int order);
    void Play_beHit();
    void Play_Idle();

    Ref<Skeleton> m_Skeleton;
    Ref<Animator> m_MyAnimator;
    Ref<Renderer> m_MeshRenderer;
    /// The ring under the feet.
    Ref<SpriteRenderer> m_Sd_Visual;
    /// Holds the ring; it shows with the figure.
    Ref<Node> m_markings;

    UnitPtr m_Unit;
    Ref<BattleUnitInfo> m_BattleUnitInfo;
    Unit::Team m_Team = Unit::Team::PLAYER;
    std::string Create_Location;
    std::string m_character_name;

    // By board slot, which counts from 1: how many active skills the card has, and which is next.
    std::vector<int> m_Array_Spirit_Cnt, m_Array_Spirit_CurrentCnt;
    int m_Skill_CurrentCnt = 0;
    int m_AttackType_CurrentCnt = 0;  // 0 is a skill action, 1 a spirit action
    int m_Spirit_Gauge = 0;           // skill actions left before the spirits act

#define DECLARE_STAT(name) decltype(Unit::name) name = 0;
    MIRRORED_STATS(DECLARE_STAT)
#undef DECLARE_STAT

protected:
    void onUpdate() override;

private:
    void dress();
};
