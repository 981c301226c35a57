#pragma once

#include <optional>
#include <string>

#include "engine/core/database.h"

/// What in a master database the client cannot read: a table or column that it reads and the file lacks, also one that
/// a character's skill names, or a value that it reads as a number or as a skill key and that is none; nothing when it
/// can read all of it. `ver_log` is not asked for, as a master without it only shows no version.
std::optional<std::string> unreadableInMaster(engine::Database& database);
