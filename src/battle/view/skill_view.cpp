/*
 * Runs the hit view, where copies of a skill's targets stand on anchors and take its hits.
 * faceCaster turns the sides, one of the two layout methods places the anchors, AddBattleUnit puts
 * a copy on the next anchor, showHit plays the hits and BattleUnit_Destroy clears up. The battle
 * unit itself carries the link between these steps: m_Skill_View_Unit leads showHit to the copy
 * and m_Hit_Sort to its anchor. Each hit also sends up a Damage number that removes itself.
 */
#include "battle/view/skill_view.h"

#include "app/art_registries.h"
#include "app/sounds.h"
#include "battle/view/battle_in_game.h"
#include "battle/view/battle_unit.h"
#include "battle/view/staging.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/render/sprite_renderer.h"
#include "ui/texts.h"

REGISTER_COMPONENT(Damage, UI_base, m_Damage);
REGISTER_COMPONENT(Skill_View, UI_base, m_Hit_Player, m_Hit_Enemy, m_Hit_Player_Pos, m_Hit_Enemy_Pos, m_Attack_Player,
                   m_Attack_Enemy, m_Skill_BackGround, m_PF_Damage);

namespace {

using Team = Unit::Team;

/// By the target's field slot.
constexpr std::array CopyOrders{24, 21, 23, 22, 25, 20};
constexpr int UiLayer = 5;
constexpr float NumberHeight = 2, NumberRise = 0.5f, NumberSeconds = 0.5f;

// `firstValue` is the number of the x value in the General row; y is the one after it. A skill
// index other than 1 selects the second picture and pivot. If the picture is missing, the sprite
// and its place stay as they were.
void showAttack(const Ref<SpriteRenderer>& target, int firstValue, int skillIndex, const CharacterRecord& source) {
    const bool first = skillIndex == 1;
    const SpritePtr picture =
        battleTextures().get(first ? source.character_activist_image_id_1 : source.character_activist_image_id_2);
    if (!picture) return;
    const Vec2 pivot{
        float(first ? source.character_skill_1_pivot_position_x : source.character_skill_2_pivot_position_x),
        float(first ? source.character_skill_1_pivot_position_y : source.character_skill_2_pivot_position_y)};
    // The pivot comes from the character's record, so a new sprite is made over the same texture
    // and rectangle.
    target->setSprite(Sprite::create(picture->texture, picture->rect, pivot, picture->pixelsPerUnit));
    const auto general = parameterRow(StageRow::General, RepeatedRow::Last);
    target->node()->setLocalPosition({general ? pointAt(*general, firstValue) : Vec2{}, 0});
}

// At least one of the two must be set, since the card is dereferenced unchecked when there is no
// unit.
const CharacterRecord& either(const UnitPtr& unit, const SpiritCardPtr& card) {
    return unit ? static_cast<const CharacterRecord&>(*unit) : *card;
}

}  // namespace

void Damage::SetDamage(int64_t damage) { m_Damage->setText(grouped(damage)); }

void Damage::SetLocalPostion(Vec3 position) { node()->setLocalPosition({position.x, position.y + NumberHeight, 0}); }

void Damage::Open() {
    UI_base::Open();
    // A number opened while its side is hidden is dropped instead of animated.
    activeInHierarchy() ? StartMove() : _Destroy();
}

// The number rises from where it stands, so by the same height on every window shape, whatever the scale and height
// of its side.
void Damage::StartMove() {
    const Vec3 start = node()->worldPosition();
    const Vec3 end{start.x, start.y + NumberRise, 0};
    sequence(this)
        .append(tweenMove(node(), end, NumberSeconds))
        .join(tweenFade(m_Damage, 0.5f, NumberSeconds))
        .onComplete([this] { _Destroy(); });
}

const std::vector<Ref<Node>>& Skill_View::anchorsOf(Team team) const {
    return team == Team::PLAYER ? m_Hit_Player_Pos : m_Hit_Enemy_Pos;
}

void Skill_View::faceCaster(Team team) {
    for (const Ref<Node>& part : {m_Hit_Player, m_Hit_Enemy, m_Skill_BackGround})
        mirrorInWorld(part, team == Team::ENEMY);
}

// Each side is laid out by its own number of targets, so two players and one enemy use the player
// layout for two and the enemy layout for one.
void Skill_View::Hit_pos_Init(const UnitList& targets) {
    m_PlayerCount = int(std::ranges::count(targets, Team::PLAYER, &Unit::m_Team));
    m_EnemyCount = int(std::ranges::count(targets, Team::ENEMY, &Unit::m_Team));
    Debug::Log("배틀: 피격 숫자 플레이어: ", m_PlayerCount);
    Debug::Log("배틀: 피격 숫자 에너미: ", m_EnemyCount);
    layOutSide(Team::PLAYER, m_PlayerCount);
    layOutSide(Team::ENEMY, m_EnemyCount);
}

void Skill_View::layOutSide(Team team, int count) {
    const auto& anchors = anchorsOf(team);
    // A side without targets keeps its last layout, and so does one with more targets than
    // anchors, for which the loop below would run past the end.
    if (count < 1 || count > std::ssize(anchors)) return;
    // The rows follow one another by count: three player targets read row 8 + 3 - 1 = 10, three
    // enemies row 16.
    const auto row = parameterRow((team == Team::PLAYER ? StageRow::PlayerTargets : StageRow::EnemyTargets) + count - 1,
                                  RepeatedRow::Last);
    if (!row) return;
    for (int slot = 0; slot < count; ++slot) {
        // Value 1 is the scale shared by the row, to which the slot's own m_Hit_Scale is added.
        // Positions start at value 2, so slot 1 reads x and y from values 4 and 5.
        const float scale = valueAt(*row, 1) + m_Hit_Scale.at(size_t(slot));
        anchors[size_t(slot)]->setLocalPosition({pointAt(*row, 2 * slot + 2), 0});
        anchors[size_t(slot)]->setLocalScale({scale, scale, 0});
    }
}

// The number of targets plays no part here: all anchors of both sides get the fixed slot layout.
// With no scale in front, slot 2 takes its scale from value 3 and its position from values 5 and
// 6. A missing row leaves that property unchanged.
void Skill_View::Hit_PosSpirit_Init(const UnitList&) {
    const auto scales = parameterRow(StageRow::SlotScales, RepeatedRow::Last),
               positions = parameterRow(StageRow::EnemySlots, RepeatedRow::Last);
    for (const Team team : {Team::PLAYER, Team::ENEMY}) {
        for (int slot = 0; const Ref<Node>& anchor : anchorsOf(team)) {
            if (scales) anchor->setLocalScale(valueAt(*scales, slot + 1));
            if (positions) anchor->setLocalPosition({pointAt(*positions, 2 * slot + 1), 0});
            ++slot;
        }
    }
}

void Skill_View::AddBattleUnit(const UnitPtr& unit) {
    const float scale = tallScreenScale(HitViewRatio);
    node()->setLocalScale({scale, scale, 1});
    const size_t index = m_List_BattleUnit.size();
    const auto& anchors = anchorsOf(unit->m_Team);
    if (index >= anchors.size()) return;
    if (unit->m_Team == Team::ENEMY) Debug::Log(index);

    const Ref<BattleUnit> copy = instantiate(node()->getInParent<Battle_InGame>()->m_UnitObj, anchors[index]);
    copy->copyView(unit);
    // These two fields are what showHit finds the copy and its anchor by.
    unit->m_Skill_View_Unit = copy;
    unit->m_Hit_Sort = int(index);
    const Ref<Node> figure = copy->node();
    // Must follow the parenting above, because the turn depends on whether the anchor's side is
    // already mirrored.
    mirrorInWorld(figure, unit->m_Team == Team::ENEMY);
    figure->setLocalPosition({0, 0, 100});
    figure->setLocalScale(unit->m_BattleUnit->node()->localScale());
    figure->layer = UiLayer;
    // Slot 2 draws at order 23. A slot of 6 or more keeps the copy's own order, as does a negative
    // one, which the cast turns into a huge number.
    const auto slot = size_t(unit->m_Battle_SortOrder);
    copy->drawAt(SortingLayer::UI, slot < CopyOrders.size() ? CopyOrders[slot] : copy->m_MeshRenderer->sortingOrder());
    m_List_BattleUnit.push_back(copy);
    copy->setActive(true);
}

void Skill_View::BattleUnit_Destroy() {
    // Emptying the list first lets the next skill start again at anchor 0.
    for (const Ref<BattleUnit>& copy : std::exchange(m_List_BattleUnit, {})) {
        if (!copy) continue;
        // The copy lasts until the frame ends, and the next part of the skill may strike before that.
        copy->m_Unit->m_Skill_View_Unit = {};
        copy->node()->destroy();
    }
}

void Skill_View::SetAttack_Enemy(int skillIndex, const UnitPtr& unit, const SpiritCardPtr& card) {
    showAttack(m_Attack_Enemy, 8, skillIndex, either(unit, card));
}

void Skill_View::SetAttack_Player(int skillIndex, const UnitPtr& unit, const SpiritCardPtr& card) {
    showAttack(m_Attack_Player, 6, skillIndex, either(unit, card));
}

void Skill_View::showHit(const Unit& victim, int64_t damage) {
    const Ref<BattleUnit> copy = victim.m_Skill_View_Unit;
    // A unit without a copy on the stage, such as a target beyond the last anchor, gets no number,
    // sound or flinch here.
    if (!copy || !copy->onStage()) return;
    Sounds::inst()->playBattleFx(SFX::SE_Beaten);
    copy->Play_beHit();

    const bool onPlayer = victim.m_Team == Team::PLAYER;
    const Ref<Node> side = onPlayer ? m_Hit_Player : m_Hit_Enemy;
    const Ref<Node> anchor = anchorsOf(victim.m_Team).at(size_t(victim.m_Hit_Sort));
    // The number hangs on the side and not on the anchor, so the anchor's own scale does not
    // affect it.
    const Ref<Damage> number = instantiate(m_PF_Damage, side);
    number->SetDamage(damage);
    // The side may be mirrored for an enemy caster; this turns the digits back so that they stay
    // readable.
    mirrorInWorld(number->node(), false);
    number->SetLocalPostion(anchor->localPosition());
    // Comes last, since StartMove takes the current position as the start of the rise.
    number->Open();
}
