/*
 * Dresses a battle figure in the art of its unit's model and controls how it is drawn and
 * animated. `dress` reads `m_Unit`, so the unit has to be set first, as `copyView` does.
 */
#include "app/art_registries.h"
#include "battle/view/battle_unit.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"

REGISTER_COMPONENT(BattleUnit, Component, m_Skeleton, m_MyAnimator, m_MeshRenderer, m_Sd_Visual, m_markings);

namespace {

// Indexed by slot: slot 2 gets the highest order, 15, and slot 3 the lowest, 10.
constexpr std::array SlotOrders{13, 12, 15, 10, 11, 14};
constexpr const char* FallbackModel = "zorvek_chan";

template <class Asset>
std::shared_ptr<Asset> entryOf(const AssetTable<Asset>& table, const std::string& name) {
    // A missing name gives null instead of an exception or a new entry.
    const auto found = table.find(name);
    return found == table.end() ? nullptr : found->second;
}

std::string skeletonName(const std::string& model) { return concat("sd_", model, "_SkeletonData"); }

}  // namespace

void BattleUnit::dress() {
    const Spine_Resources& registry = skeletonResources();
    std::string model = m_Unit->m_character_model_name;
    // Only the skeleton decides on the fallback, but the controller is then looked up under the
    // same model name, so the two stay a pair.
    if (!registry.m_Dic_Sd_Spine_Skel.contains(skeletonName(model))) model = FallbackModel;
    m_Skeleton->setData(entryOf(registry.m_Dic_Sd_Spine_Skel, skeletonName(model)));
    m_MyAnimator->setController(entryOf(registry.m_Dic_Sd_Spine_Ani, concat("sd_", model, "_Controller")));
}

void BattleUnit::copyView(const UnitPtr& unit) {
    m_Unit = unit;
    m_Team = unit->m_Team;
    // The unit must already have a figure on the field, whose place and sprite are taken over.
    Create_Location = unit->m_BattleUnit->Create_Location;
    m_Sd_Visual->setSprite(unit->m_BattleUnit->m_Sd_Visual->sprite());
    dress();
}

void BattleUnit::showFigure(bool shown) {
    m_MeshRenderer->setEnabled(shown);
    m_markings->setActive(shown);
}

void BattleUnit::SetSortingOrder(int slot) {
    // A slot outside the table leaves the drawing order as it was.
    if (slot >= 0 && slot < std::ssize(SlotOrders)) drawAt(SortingLayer::Default, SlotOrders[size_t(slot)]);
}

void BattleUnit::drawAt(SortingLayer layer, int order) {
    for (const Ref<Renderer>& part : node()->getAllInChildren<Renderer>(true)) {
        part->setSortingLayer(layer);
        part->setSortingOrder(order);
    }
}

void BattleUnit::Play_beHit() { m_MyAnimator->setTrigger("behit"); }

void BattleUnit::Play_Idle() { m_MyAnimator->setTrigger("idle"); }

void BattleUnit::onUpdate() {
    // Updates can come before a unit is set. Afterwards the stats flow one way, so a value written
    // to the figure itself is overwritten at the next update.
    if (!m_Unit) return;
#define MIRROR_STAT(name) name = m_Unit->name;
    MIRRORED_STATS(MIRROR_STAT)
#undef MIRROR_STAT
}
