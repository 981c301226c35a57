#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/database.h"

/// What in a master database the client cannot read: a table or column that it reads and the file lacks, also one that
/// a character's skill names, or a value that it reads as a number or as a skill key and that is none; nothing when it
/// can read all of it. `ver_log` is not asked for, as a master without it only shows no version.
std::optional<std::string> unreadableInMaster(engine::Database& database);

/// What the readers declare of one master's tables, each read written out as the check writes it out for that file: the
/// tables named by its references, the counted columns it has. Names in lower case.
struct DeclaredColumns {
    std::map<std::string, std::set<std::string>> byTable;

    /// Also the rows of a declared table without a column, as `count(*)` reads them.
    bool allows(std::string_view table, std::string_view column) const;
};

/// Nothing where the master fails the check, whose walk then stops short.
std::optional<DeclaredColumns> declaredInMaster(engine::Database& database);
