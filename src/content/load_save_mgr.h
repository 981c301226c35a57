#pragma once

#include "app/prelude.h"

/// Downloads the master database and opens it as the data store's. A failed download never replaces a good database,
/// nor does one that the game cannot read: refused by the check, or by a read of the start (`refuseMasterInUse`).
class LoadSaveMgr {
public:
    using DataHandler = Action;

    /// `handler` runs a frame after the database is open. The download goes on when this object is gone.
    void Create(const Ref<Component>& behaviour, DataHandler handler);

    /// A read of the start failed on the master in use: when it came with this start's download, the previous copy
    /// is put back and opened, and the refusal is one line of the log. False when no master is open afterwards:
    /// there was no earlier copy, and the refused one is gone, so that the next download starts afresh.
    static bool refuseMasterInUse(const std::string& fault);
    /// What the player is told, in their language, when no master the game can read has come.
    static std::string unreadableMasterText();

private:
    static Routine DbParsing(std::string fileName, DataHandler m_SuccessCallBack);
};
