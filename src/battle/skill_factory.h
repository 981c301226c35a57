#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/fwd.h"

/// Builds skills from the master database.
struct SkillFactory {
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
