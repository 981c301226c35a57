#include "content/load_save_mgr.h"

#include "app/constant.h"
#include "app/game_global.h"
#include "content/retry_box.h"
#include "content/rl.h"
#include "content/temp_string.h"
#include "data/data_manager.h"
#include "data/master_schema.h"
#include "engine/assets/bundle.h"
#include "engine/net/http.h"
#include "engine/platform/files.h"
#include "ui/texts.h"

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
/// from two versions by a host that swapped the file during the download. What is wrong with it, if anything.
std::optional<std::string> damage(const fs::path& path) {
    auto database = openDatabase(path);
    try {
        const auto verdict = database ? database->scalar<std::string>("pragma integrity_check") : std::nullopt;
        if (verdict == "ok") return std::nullopt;
        return "the download is damaged: " + verdict.value_or("no verdict");
    } catch (const DatabaseError& error) {
        return concat("the download is damaged: ", error.what());
    }
}

/// Whether the game can read what it reads of it: a host's mistake or a designer's typo that leaves out a table or a
/// column, or puts a word where a number belongs, would otherwise stop every start at the loading screen.
std::optional<std::string> unreadableDownload(const fs::path& path) {
    try {
        Database database(path);
        const auto fault = unreadableInMaster(database);
        return fault ? std::optional("the download is no master the game can read: " + *fault) : std::nullopt;
    } catch (const DatabaseError& error) {
        return concat("the download is no master the game can read: ", error.what());
    }
}

/// A download that the game cannot read, at the check or at a read of the start, as the player is told of it.
struct UnreadableMaster : std::runtime_error {
    using runtime_error::runtime_error;
};

/// The body is tested under another name, so that what lies at `path` is a database whenever the client is killed.
void storeDownload(const HttpResponse& response, const fs::path& path) {
    if (!response.ok()) throw std::runtime_error("download failed: " + response.error);
    const fs::path candidate = path.string() + ".new";
    // A run killed while it wrote the candidate left a draft of it, as large as the database.
    removeDrafts(path.parent_path(), {candidate.filename().string()});
    writeFile(candidate, response.body);
    if (auto fault = damage(candidate)) {
        fs::remove(candidate);
        throw std::runtime_error(*fault);
    }
    if (auto fault = unreadableDownload(candidate)) {
        fs::remove(candidate);
        throw UnreadableMaster(*fault);
    }
    fs::rename(candidate, path);
}

/// How the last download ended, for the box that asks to try again when there is no database at all.
struct DownloadOutcome {
    /// The master in use came with this start's download, and the previous copy lies beside it.
    bool fresh = false;
    /// The download was a master that the game cannot read, not a failed transfer.
    bool unreadable = false;
};

Routine download(fs::path path) {
    const bool hadCopy = fs::exists(path);
    DownloadOutcome& outcome = service<DownloadOutcome>();
    outcome = {};
    dataManager().setDatabase({});
    if (hadCopy) moveFile(path, previousCopyOf(path));
    rl::logformat("DB-file: {0} -> {1}", Constant::DBSQLITE_DOWNLOAD_URL(), path.string());
    const HttpCall call = sendHttp({.url = Constant::DBSQLITE_DOWNLOAD_URL()});
    co_await waitUntil([&] { return call.done(); });
    try {
        storeDownload(call.response(), path);
        outcome.fresh = fs::exists(previousCopyOf(path));
        rl::log(hadCopy ? "DB-file: DB.sqlite: update file done" : "DB-file: file update done");
    } catch (const std::exception& error) {
        outcome.unreadable = dynamic_cast<const UnreadableMaster*>(&error) != nullptr;
        // Also the copy that a run moved aside before it was killed.
        const bool kept = !fs::exists(path) && fs::exists(previousCopyOf(path));
        if (kept) moveFile(previousCopyOf(path), path);
        rl::warningformat("DB-file: {0}; {1}", error.what(),
                          kept || fs::exists(path) ? "the previous copy stays in use" : "there is no earlier copy");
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
        co_await askToRetry(service<DownloadOutcome>().unreadable ? unreadableMasterText()
                                                                  : TempString::RETRY_DOWNLOAD_ERR_MSG);
    }
    readVersion(*database);
    dataManager().setDatabase(std::move(database));
    co_await nextFrame();
    m_SuccessCallBack();
}

bool LoadSaveMgr::refuseMasterInUse(const std::string& fault) {
    const fs::path path = profileFolder() / Constant::DBSQLITE_FILENAME(), previous = previousCopyOf(path);
    DownloadOutcome& outcome = service<DownloadOutcome>();
    const bool goBack = std::exchange(outcome.fresh, false) && fs::exists(previous);
    dataManager().setDatabase({});
    std::error_code ignored;
    fs::remove(path, ignored);
    if (goBack) {
        moveFile(previous, path);
        if (auto database = openDatabase(path)) {
            readVersion(*database);
            dataManager().setDatabase(std::move(database));
        }
    }
    outcome.unreadable = true;
    const bool inUse = dataManager().DataBase.has_value();
    rl::warningformat("DB-file: the download is no master the game can read: {0}; {1}", fault,
                      inUse ? "the previous copy is in use" : "there is no earlier copy");
    return inUse;
}

std::string LoadSaveMgr::unreadableMasterText() {
    const auto file = builtinAsset<TextAsset>("title_words");
    return file ? textsInLanguage(Json::parse(file->text, file->name))["unreadable_master"].asString() : std::string();
}
