#pragma once

#include "engine/core/database.h"

/// Makes the declarations of data/master_reads.h hold for a master connection: a query that reads a table or column
/// which no reader declares, and which the check of a downloaded master therefore never asked for, is refused with
/// an error that names both, where ZORVEK_MASTER_READS is "refuse", as in the tests. Elsewhere, as in the game a
/// player runs, the read goes on, since a player must never be stopped by it. Either way the log says once what it
/// read. A master that fails the check, and a connection that can write, are not guarded.
void guardMasterReads(engine::Database& database);
