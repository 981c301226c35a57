#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/fwd.h"
#include "data/master_reads.h"

/// Builds skills from the master database.
struct SkillFactory {
    /// What is read of each table of skill parts that a skill slot names: a part's row, found by the table's own id
    /// column and, for its name, by `devide_skill_id`, and the option ids of its last row. The options' details are
    /// read of `devide_skill`, whatever table holds the part.
    static constexpr MasterRead PartTable{
        "{}",
        "{}_id devide_skill_id refernce_devide_skill_sid_skill_name_id devide_skill_sid_skill_name_id "
        "refernce_devide_skill_sid_skill_desc_id devide_skill_sid_skill_desc_id devide_skill_condition_target "
        "devide_skill_condition devide_skill_condition_value_1 devide_skill_condition_value_2 "
        "devide_skill_condition_time devide_skill_target_choice_array devide_skill_target_choice "
        "devide_skill_target_selection devide_skill_target_selection_value_1 devide_skill_target_selection_value_2 "
        "devide_skill_target_count refernce_devide_skill_type devide_skill_option_ID_1 devide_skill_option_ID_2 "
        "devide_skill_option_ID_3 devide_skill_option_ID_4 devide_skill_option_ID_5",
        "",
        "devide_skill_icon refernce_devide_skill_sid_skill_desc_id_value_1 "
        "refernce_devide_skill_sid_skill_desc_id_value_2 refernce_devide_skill_sid_skill_desc_id_value_3 "
        "refernce_devide_skill_sid_skill_desc_id_value_4 refernce_devide_skill_sid_skill_desc_id_value_5"};
    /// A skill's name: the text that a part's name reference gives, where it names a text table.
    static constexpr MasterReference NameReference{.table = "{}",
                                                   .column = "refernce_devide_skill_sid_skill_name_id",
                                                   .target = {"{}", "", "", "{text_id} language"},
                                                   .textsOnly = true};

    /// The skill `Key_` ("12/13": part ids) of `table_` for a character or, without one, a spirit card; with
    /// `allData_` its effect templates too. A skill that the owner already holds is returned, completed if need be.
    /// The caller files a new skill with its owner.
    static SkillPtr Create(int Index_, bool allData_, const std::string& table_, const std::string& Key_,
                           const UnitPtr& Unit_, const SpiritCardPtr& SpiritCard_);

    /// The part ids of a skill key; DatabaseError when it is none.
    static std::vector<int> partIds(std::string_view key);

    /// The name of the effect class that an option id stands for; empty when it stands for none.
    static std::string_view effectClassName(int optionId);
    /// A new effect of a registered class; empty for any other name.
    static EffectPtr createEffect(std::string_view className);
    static EffectPtr createEffect(int optionId) { return createEffect(effectClassName(optionId)); }

    /// See REGISTER_EFFECT.
    struct Registration {
        Registration(std::string_view className, EffectPtr (*create)());
    };
};

/// Written once, in the .cpp file of an effect class, so that the factory can create the class by its name.
#define REGISTER_EFFECT(Class)                                   \
    static const SkillFactory::Registration Class##Registration( \
        #Class, []() -> EffectPtr { return std::make_shared<Class>(); })
