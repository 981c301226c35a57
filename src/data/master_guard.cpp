/*
 * Sets up a callback that the database asks about the tables and columns of its queries. The check
 * of the master runs once, here, and the declarations it collects move into the callback, which
 * compares each name with them. A fault in the master or an exception from the check is logged and
 * leaves the connection without a guard.
 */
#include "data/master_guard.h"

#include <cstdlib>
#include <set>

#include "data/master_schema.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

bool refusing() {
    const char* mode = std::getenv("ZORVEK_MASTER_READS");
    return mode && std::string_view(mode) == "refuse";
}

// An empty column stands for a read of the table's rows alone, so the text then names only the
// table.
std::string undeclared(std::string_view table, std::string_view column) {
    if (column.empty()) return fmt::format("no reader declares the table {}", table);
    return fmt::format("no reader declares the column {} of the table {}", column, table);
}

}  // namespace

void guardMasterReads(Database& database) {
    if (!database.isReadOnly()) return;
    std::optional<DeclaredColumns> declared;
    try {
        declared = declaredInMaster(database);
        if (!declared) logInfo("master reads: not guarded, as the master fails its check");
    } catch (const std::exception& error) {
        logInfo("master reads: not guarded: {}", error.what());
    }
    if (!declared) return database.guardReads({});
    // The callback owns all it needs, so it can outlive this call. The environment variable is
    // read once, here, and a later change has no effect on this connection.
    database.guardReads([declared = std::move(*declared), refuse = refusing(), logged = std::set<std::string>()](
                            std::string_view table, std::string_view column) mutable -> std::optional<std::string> {
        if (declared.allows(table, column)) return std::nullopt;
        std::string why = undeclared(table, column);
        // Also where it is refused, as the reader may pass over the error.
        if (logged.insert(fmt::format("{}.{}", table, column)).second) logWarning("master reads: {}", why);
        if (!refuse) return std::nullopt;
        return why;
    });
}
