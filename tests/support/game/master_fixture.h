#pragma once

#include "data/data_manager.h"
#include "data/master.h"

/// An engine with a data store on a master database in memory. It has the real tables, all empty but for `const` and
/// `index_column`, and the player reads English.
class MasterFixture {
public:
    MasterFixture();

    /// Columns that are not named take their defaults.
    static void insert(std::string_view table, const engine::JsonObject& row);
    /// What drops the tables' keys, so that rows may repeat an id as a downloaded table may. Columns lose their
    /// defaults too.
    static std::string keylessTables(std::initializer_list<std::string_view> tables);
    static void letRowsRepeat(std::initializer_list<std::string_view> tables);
    /// Parameter 52: weights in column order (attack, defence, HP, critical chance, ...), 100 being 1.
    static void setPowerWeights(const std::vector<int>& weights);

    engine::Engine engine;
};
