#pragma once

#include <span>

#include "data/master.h"
#include "engine/core/database.h"
#include "engine/core/log.h"

// For the builders whose queries show in the log viewer.

inline constexpr std::string_view IndexColumnQuery =
    "SELECT _index_name, table_index_column_name FROM index_column WHERE table_index_id = ?";
/// The query that `constText` runs.
inline constexpr std::string_view ConstTextQuery = "SELECT const FROM const WHERE const_id = ?";
/// The query that `findText` runs.
std::string textQuery(std::string_view table, std::string_view idColumn = {});

/// Texts of a table read as one row of sub-selects (of `string_ui`, limited to one row), as the log shows that query.
std::string textsRowQuery(std::string_view table, std::span<const int> ids);

/// The query with its value in place of the "?".
std::string filledQuery(std::string_view query, const engine::Cell& value);
/// Logs a query with its value in place of the "?". Nothing is run.
void logQuery(engine::LogLevel level, std::string_view query, const engine::Cell& value);
/// Logs the queries of `referencedText`: the reference's, then the text's once the table is known.
void logReferencedText(engine::LogLevel level, const engine::Cell& reference, const engine::Cell& id, RepeatedRow keep);
