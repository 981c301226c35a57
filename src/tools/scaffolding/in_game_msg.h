#pragma once

#include <array>
#include <string_view>

/// The texts of a dungeon mode's prototype. The game's own texts come from the master database.
struct InGameMsg {
    enum class which {
        modTitle_GoingDown,
        modTitle_EnemyKill,
        modTitle_TimeAttack,
        modTitle_Survival,
        modDesc_GoingDown,
        modDesc_EnemyKill,
        modDesc_TimeAttack,
        modDesc_Survival,
        intro_Synopsis1,
        intro_Synopsis2,
        intro_Synopsis3,
        intro_Synopsis4,
    };
    using Table = std::array<std::string_view, 12>;

    /// Until `setLang` is called, the table of the device's language.
    static const Table& Msg();
    /// "Korean" and "Japanese" have tables of their own.
    static void setLang(std::string_view lang_);
    /// Throws for a value that is no key.
    static std::string_view get(which type_) { return Msg().at(static_cast<size_t>(type_)); }
};
