#pragma once

#include <map>

#include "app/prelude.h"

class SpiritSkill_Spirit;
namespace engine {
class Animator;
}

/// The templates of the skill cut-ins, by model name. It sits on the home screen, whose start routine builds it.
class Skill_Prefabs : public Component {
public:
    /// One for each cut-in that registries.json lists, each named after its model.
    std::vector<Ref<Animator>> m_OriginSkill;
    std::vector<Ref<SpiritSkill_Spirit>> m_SpiritSkill;
    std::map<std::string, Ref<Animator>> m_Dic_OriginSkill;
    std::map<std::string, Ref<SpiritSkill_Spirit>> m_Dic_SpiritSkill;

    Routine Create();

protected:
    void onCreate() override;
};

/// The registry whose tables were built last. Throws before the home screen has started.
Skill_Prefabs& skillPrefabs();
