/*
 * Builds the figures of the cut-ins in two steps and publishes them. Creation makes one source
 * figure for each registered skeleton, and Create copies these into tables keyed by node name, so
 * it has to run after onCreate and before anyone calls skillPrefabs().
 */
#include "battle/view/skill_prefabs.h"

#include "app/art_registries.h"
#include "battle/view/cut_ins.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "engine/assets/bundle.h"
#include "engine/assets/layout.h"
#include "engine/core/engine.h"

REGISTER_COMPONENT(Skill_Prefabs, Component);

namespace {

constexpr std::string_view AssetPrefix = "cutin_";

struct BuiltPrefabs {
    Ref<Skill_Prefabs> registry;
};

/// A hidden copy of the layout for each skeleton of a source array.
template <class T>
std::vector<Ref<T>> templatesOf(std::string_view array, const std::string& layout, const Ref<Node>& holder) {
    std::vector<Ref<T>> templates;
    for (const std::string& asset : registeredNames(array)) {
        const Ref<Node> figure = instantiate(Layout::named(layout)->prefab(), holder);
        // The prefix is cut by length, unchecked: "cutin_knight" becomes "knight", which tableOf
        // uses as the key.
        figure->name = asset.substr(AssetPrefix.size());
        figure->get<Skeleton>()->setData(builtinAsset<SkeletonData>(asset));
        templates.push_back(figure->get<T>());
    }
    return templates;
}

template <class T>
std::map<std::string, Ref<T>> tableOf(const std::vector<Ref<T>>& templates, const Ref<Node>& holder) {
    std::map<std::string, Ref<T>> table;
    // Should two templates share a name, the table keeps the later copy.
    for (const Ref<T>& original : templates) table[original->node()->name] = instantiate(original, holder);
    return table;
}

}  // namespace

void Skill_Prefabs::onCreate() {
    const Ref<Node> sources = Node::create("Sources", node());
    m_OriginSkill = templatesOf<Animator>("m_OriginSkill", "character_cut_in", sources);
    m_SpiritSkill = templatesOf<SpiritSkill_Spirit>("m_SpiritSkill", "spirit_cut_in", sources);
}

Routine Skill_Prefabs::Create() {
    m_Dic_OriginSkill = tableOf(m_OriginSkill, node());
    m_Dic_SpiritSkill = tableOf(m_SpiritSkill, node());
    // Set once both tables are full. There is a single slot, so another component's Create
    // replaces this one.
    service<BuiltPrefabs>().registry = this;
    co_await nextFrame();
}

Skill_Prefabs& skillPrefabs() { return *service<BuiltPrefabs>().registry; }
