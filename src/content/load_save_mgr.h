#pragma once

#include "app/prelude.h"

/// Downloads the master database and opens it as the data store's. A failed download never replaces a good database.
class LoadSaveMgr {
public:
    using DataHandler = Action;

    /// `handler` runs a frame after the database is open. The download goes on when this object is gone.
    void Create(const Ref<Component>& behaviour, DataHandler handler);

private:
    static Routine DbParsing(std::string fileName, DataHandler m_SuccessCallBack);
};
