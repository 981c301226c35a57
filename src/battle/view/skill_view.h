#pragma once

#include <array>

#include "data/spirit.h"
#include "data/unit.h"
#include "ui/ui_base.h"

class BattleUnit;
namespace engine {
class SpriteRenderer;
}

/// A floating number. It rises, fades and removes itself, and does not outlive being hidden.
class Damage : public UI_base {
public:
    Ref<Text> m_Damage;

    void SetDamage(int64_t damage);
    /// Two units above this point.
    void SetLocalPostion(Vec3 position);
    void Open() override;
    void StartMove();
    void _Destroy() { node()->destroy(); }

protected:
    void onDisable() override { _Destroy(); }
};

/// The hit view: copies of a skill's targets stand in front of its caster, and take its hits there.
class Skill_View : public UI_base {
public:
    /// Each side's anchors and floating numbers.
    Ref<Node> m_Hit_Player, m_Hit_Enemy;
    std::vector<Ref<Node>> m_Hit_Player_Pos, m_Hit_Enemy_Pos;
    /// Shown when that side casts.
    Ref<SpriteRenderer> m_Attack_Player, m_Attack_Enemy;
    Ref<Node> m_Skill_BackGround;
    Ref<Damage> m_PF_Damage;

    std::vector<Ref<BattleUnit>> m_List_BattleUnit;
    int m_EnemyCount = 0, m_PlayerCount = 0;
    std::array<float, 6> m_Hit_Scale{};

    /// The tuning rows put all anchors on the right, before a player's caster; this mirrors them for an enemy.
    void faceCaster(Unit::Team team);
    void Hit_pos_Init(const UnitList& targets);
    void Hit_PosSpirit_Init(const UnitList& targets);
    /// The anchors are counted over both sides together. A target beyond the last one gets no copy.
    void AddBattleUnit(const UnitPtr& unit);
    /// Goes with the closing of a character's cut-in, under which the stage comes back.
    void BattleUnit_Destroy();

    /// The attack picture of skill 1 or 2: the unit's, or without one the card's.
    void SetAttack_Enemy(int skillIndex, const UnitPtr& unit, const SpiritCardPtr& card);
    void SetAttack_Player(int skillIndex, const UnitPtr& unit, const SpiritCardPtr& card);

    /// The number, sound and flinch of a hit on a unit that has a copy here.
    void showHit(const Unit& victim, int64_t damage);

private:
    const std::vector<Ref<Node>>& anchorsOf(Unit::Team team) const;
    void layOutSide(Unit::Team team, int count);
};
