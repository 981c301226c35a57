/*
 * Turns an option id into an effect object in two steps joined only by a class name.
 * effectClassName finds the name in the fixed OptionIds table, and createEffect looks it up in a
 * registry that Registration objects fill during static initialisation. Nothing ties the two lists
 * together, so a name from the table may have no class registered, and callers of createEffect
 * must expect null.
 */
#include <algorithm>
#include <map>

#include "battle/skill_factory.h"

namespace {

/// Option ids that are not listed create no effect.
const std::pair<std::string_view, std::vector<int>> OptionIds[]{
    {"Normal_Attck", {1}},
    {"Attck_UP", {2}},
    {"AttackSkill_Limit", {3, 61}},
    {"DEF_UP", {4}},
    {"DEF_DOWN", {5}},
    {"HP_UP", {6}},
    {"HP_DOWN", {7}},
    {"Piercing_UP", {8}},
    {"Piercing_DOWN",
     {9, 13, 15, 16, 17, 18, 20, 21, 22, 24, 25, 26, 27, 30, 31, 32, 33, 34, 36, 37, 38, 43, 44, 46, 47, 53, 54, 56}},
    {"Critical_UP", {10}},
    {"Critical_DOWN", {11}},
    {"Critical_Damage_UP", {12}},
    {"HP_Heal", {14}},
    {"Add_Attack", {19}},
    {"Damage_Dropped", {23}},
    {"Buff_Cure", {28}},
    {"Debuff_Cure", {29}},
    {"Attack_Drain", {35}},
    {"Faint", {39}},
    {"Stone", {40}},
    {"Rupture_Attack", {41}},
    {"Weak_Attack", {42}},
    {"Wedge", {45}},
    {"Shred_Attack", {48}},
    {"Ignition", {49}},
    {"Bleeding", {50}},
    {"Electric_Shock", {51}},
    {"Poisoning", {52}},
    {"Taunt", {55}},
    {"Vampire", {57}},
    {"Infection", {58}},
    {"Spirit_point_del", {59}},
    {"Shield", {60}},
    {"HP_Heal_62", {62}},
    {"Guard_Defence_UP", {63}},
    {"Spirit_Gauge_DOWN", {64}},
    {"Critical_Resistance_DOWN", {65, 71}},
    {"Def_per_Attect_UP", {72}},
    {"Perfect_Evasion", {78}},
    {"PoseSkill_Limit", {80}},
    {"Counter_Attack", {81}},
    {"Counter", {82}},
    {"Freezing", {83}},
    {"Bomb", {85}},
    {"Resilience_Up", {86}},
    {"CriticalDef_UP", {88}},
    {"Critical_def_level_UP", {90}},
    {"Def_Drain", {92}},
    {"Resilience_level_UP", {94}},
    {"Guard_probablility_UP", {97}},
    {"Guard_Percent_level_UP", {101}},
    {"Guard_Piercing_level_UP", {103}},
    {"Guard_Piercing_Percent_level_UP", {105}},
    {"Damage_Percent_UP", {107}},
    {"Damage_Percent_level_UP", {108}},
    {"Critical_Damage_Percent_level_UP", {114}},
    {"Guard_Defence_Percent_DOWN", {116}},
    {"Def_level_UP", {123}},
    {"Def_level_DOWN", {124}},
    {"Attack_Percent_level_UP", {125}},
    {"Attack_level_UP", {127}},
    {"DEF_UP_129", {129}},
    {"DEF_UP_131", {131}},
    {"HP_Heal_133", {133}},
    {"Attck_UP_135", {135}},
    {"HP_level_UP", {138}},
    {"Critical_140", {140}},
    {"Ignition_resistance", {144}},
    {"HP_Heal_145", {145}},
    {"DEF_UP_146", {146}},
    {"Imprisonment", {148}},
    {"Dark", {149}},
    {"Ignition_Cure", {150}},
    {"Atk_Def_Change", {152}},
    {"Debuff_resistance", {153}},
    {"Attack_155", {155}},
    {"Attack_156", {156}},
    {"Attack_157", {157}},
    {"Spirit_158", {158}},
};

/// Filled before main and only read afterwards.
std::map<std::string_view, EffectPtr (*)()>& registeredClasses() {
    // Built on the first call, so a Registration in another source file can run before this file's
    // own statics are set up. A map at namespace scope might not be constructed yet at that
    // moment.
    static std::map<std::string_view, EffectPtr (*)()> classes;
    return classes;
}

}  // namespace

// The map keeps the view and not the characters, so className must point to text that outlives the
// map, such as a string literal. A second registration under one name replaces the first.
SkillFactory::Registration::Registration(std::string_view className, EffectPtr (*create)()) {
    registeredClasses()[className] = create;
}

// Scans from the top, so an id listed twice would go to the upper entry. For example, 61 gives
// AttackSkill_Limit, while 70 is in no list and gives an empty view.
std::string_view SkillFactory::effectClassName(int optionId) {
    for (const auto& [className, ids] : OptionIds) {
        if (std::ranges::find(ids, optionId) != ids.end()) return className;
    }
    return {};
}

EffectPtr SkillFactory::createEffect(std::string_view className) {
    // Looked up with find because operator[] would insert a null function for an unknown name.
    const auto found = registeredClasses().find(className);
    return found == registeredClasses().end() ? nullptr : found->second();
}
