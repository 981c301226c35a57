#include "content/load_save_mgr.h"

#include "app/constant.h"
#include "app/game_global.h"
#include "content/retry_box.h"
#include "content/rl.h"
#include "content/temp_string.h"
#include "data/data_manager.h"
#include "data/master_schema.h"
#include "engine/net/http.h"
#include "engine/platform/files.h"

namespace {

namespace fs = std::filesystem;

fs::path previousCopyOf(const fs::path& path) { return path.string() + ".prev"; }

void moveFile(const fs::path& from, const fs::path& to) {
    std::error_code failure;
    fs::rename(from, to, failure);
    if (failure) rl::warningformat("DB-file: cannot move {0}: {1}", from.string(), failure.message());
}

/// Nothing unless SQLite can read a table of it: an empty file opens too.
std::optional<Database> openDatabase(const fs::path& path) {
    try {
        Database database(path);
        const auto table = database.scalar<std::string>("select name from sqlite_master where type = 'table'");
        if (table) return database;
    } catch (const DatabaseError& error) {
        rl::warning(error.what());
    }
    return std::nullopt;
}

/// Every page of it: a body of the right length whose first pages are sound may be damaged further on, or be joined
/// from two versions by a host that swapped the file during the download.
bool isWhole(const fs::path& path) {
    auto database = openDatabase(path);
    try {
        const auto verdict = database ? database->scalar<std::string>("pragma integrity_check") : std::nullopt;
        if (verdict == "ok") return true;
        rl::warningformat("DB-file: the download is damaged: {0}", verdict.value_or("no verdict"));
    } catch (const DatabaseError& error) {
        rl::warningformat("DB-file: the download is damaged: {0}", error.what());
    }
    return false;
}

/// Whether the game can read what it reads of it: a host's mistake or a designer's typo that leaves out a table or a
/// column, or puts a word where a number belongs, would otherwise stop every start at the loading screen.
bool isReadable(const fs::path& path) {
    try {
        Database database(path);
        const auto fault = unreadableInMaster(database);
        if (!fault) return true;
        rl::warningformat("DB-file: the download is no master the game can read: {0}", *fault);
    } catch (const DatabaseError& error) {
        rl::warningformat("DB-file: the download is no master the game can read: {0}", error.what());
    }
    return false;
}

/// The body is tested under another name, so that what lies at `path` is a database whenever the client is killed.
void storeDownload(const HttpResponse& response, const fs::path& path) {
    if (!response.ok()) throw std::runtime_error(response.error);
    const fs::path candidate = path.string() + ".new";
    // A run killed while it wrote the candidate left a draft of it, as large as the database.
    removeDrafts(path.parent_path(), {candidate.filename().string()});
    writeFile(candidate, response.body);
    if (!isWhole(candidate) || !isReadable(candidate)) {
        fs::remove(candidate);
        throw std::runtime_error("the answer is not a database");
    }
    fs::rename(candidate, path);
}

Routine download(fs::path path) {
    const bool hadCopy = fs::exists(path);
    dataManager().setDatabase({});
    if (hadCopy) moveFile(path, previousCopyOf(path));
    rl::logformat("DB-file: {0} -> {1}", Constant::DBSQLITE_DOWNLOAD_URL(), path.string());
    const HttpCall call = sendHttp({.url = Constant::DBSQLITE_DOWNLOAD_URL()});
    co_await waitUntil([&] { return call.done(); });
    try {
        storeDownload(call.response(), path);
        rl::log(hadCopy ? "DB-file: DB.sqlite: update file done" : "DB-file: file update done");
    } catch (const std::exception& error) {
        rl::warningformat("DB-file: download failed: {0}", error.what());
        // Also the copy that a run moved aside before it was killed.
        if (!fs::exists(path) && fs::exists(previousCopyOf(path))) moveFile(previousCopyOf(path), path);
    }
}

void readVersion(Database& database) {
    std::string& version = gameGlobal().dbsqlite_version;
    try {
        const auto row = database.first("select ver_log from ver_log limit 1;");
        if (!row) return;
        version = toText(parseInt((*row)[0].asString()));
        rl::log("DB-file: VERSION: " + version);
    } catch (const std::exception&) {
        version.clear();
        rl::log("DB-file: ver: no column");
    }
}

}  // namespace

void LoadSaveMgr::Create(const Ref<Component>& behaviour, DataHandler handler) {
    behaviour->startRoutine(DbParsing(Constant::DBSQLITE_FILENAME(), std::move(handler)));
}

Routine LoadSaveMgr::DbParsing(std::string fileName, DataHandler m_SuccessCallBack) {
    const fs::path path = profileFolder() / fileName;
    std::optional<Database> database;
    while (true) {
        co_await download(path);
        database = openDatabase(path);
        if (database) break;
        co_await askToRetry(TempString::RETRY_DOWNLOAD_ERR_MSG);
    }
    readVersion(*database);
    dataManager().setDatabase(std::move(database));
    co_await nextFrame();
    m_SuccessCallBack();
}
