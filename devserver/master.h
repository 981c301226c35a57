#pragma once

#include "devserver/database.h"
#include "devserver/good.h"

namespace devserver {

/// Where an account keeps a good.
enum class Kind { Currency, Consumable, CharacterPiece, SpiritPiece, EquipPiece, Equipment, Jewel, Character };

/// The master database: the same file that the client downloads.
class Master : public Database {
public:
    explicit Master(const std::filesystem::path& file) : Database(file, Access::ReadOnly) {}

    /// The first row; refuses the request when there is none.
    Row row(std::string_view sql, Arguments arguments = {}) const;
    Row item(int id) const;
    Row equipment(int id) const;
    Row character(int id) const;

    /// Value n of a `parameter` row, counted from 1.
    double parameter(int id, int n) const;
    /// Pair n of a `parameter` row as a currency and an amount; past the last filled pair, that one.
    Good price(int id, int n) const;

    /// Refuses an id that names nothing.
    Kind kindOf(int id) const;

    static bool isSpirit(int characterId) { return characterId > 20000 && characterId < 30000; }
    static bool isHero(int characterId) { return characterId < 20000; }
};

}  // namespace devserver
