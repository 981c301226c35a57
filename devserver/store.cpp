/*
 * Keeps accounts, the clock's offset and sample sign-in ids in SQLite. Reads and writes go through
 * database(), which inside transact() begins the transaction at the first of them; transact() then
 * commits, or rolls back and rethrows. m_wanted and m_begun carry that state without a lock, so
 * callers must take turns.
 */
#include "devserver/store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <random>

#include "devserver/text.h"

namespace devserver {
namespace {

std::optional<Account> accountOf(const std::optional<Row>& row) {
    if (!row) return std::nullopt;
    return Account::parse(row->text("data"));
}

/// The database's own failures in words that say what to do.
[[noreturn]] void explain(const DatabaseError& error, const std::filesystem::path& file) {
    if (error.code == SQLITE_BUSY || error.code == SQLITE_LOCKED) {
        throw StoreTrouble(fmt::format(
            "Another program holds the accounts database {}: nothing was changed; try again once it lets go",
            file.filename().string()));
    }
    if (error.code == SQLITE_FULL) {
        throw StoreTrouble(fmt::format(
            "The disk that holds the accounts database {} is full: nothing was changed; the server goes on once there "
            "is room",
            file.filename().string()));
    }
    // Rethrows the DatabaseError being handled, so explain() may be called only from within a
    // catch block.
    throw;
}

}  // namespace

Store::Store(const std::filesystem::path& file)
    : m_database(file.empty() ? ":memory:" : file, Database::Access::ReadWrite), m_file(file) {
    m_database.rows("pragma journal_mode = wal");
    m_database.rows("pragma synchronous = normal");
    m_database.rows(
        "create table if not exists account "
        "(user_id text primary key, open_id text unique, saved integer not null, data text not null)");
    // Creates the table together with its single row; an existing table keeps its offset.
    m_database.rows("create table if not exists clock as select 0 as seconds");
    m_database.rows("create table if not exists sample_identity (name text primary key, open_id text not null)");
    m_clockOffset = (*m_database.find("select seconds from clock"))["seconds"];
    struct stat opened{};
    if (!file.empty() && ::stat(file.c_str(), &opened) == 0) {
        m_device = opened.st_dev;
        m_inode = opened.st_ino;
    }
}

void Store::checkFile() const {
    if (m_file.empty()) return;
    struct stat now{};
    // The path may exist and still lead to another file, so device and inode are compared as well.
    if (::stat(m_file.c_str(), &now) == 0 && now.st_dev == m_device && now.st_ino == m_inode) return;
    throw StoreTrouble(fmt::format(
        "The accounts database {} was deleted or replaced while the server ran: nothing was changed, as it would be "
        "lost; start the server again to make a new one",
        m_file.string()));
}

const Database& Store::database() const {
    if (m_wanted && !m_begun) {
        checkFile();
        // Takes the write lock before the first read, so that nobody else can write between what
        // the transaction reads and what it saves. The flag is set only on success, as a failed
        // begin leaves nothing to roll back.
        m_database.rows("begin immediate");
        m_begun = true;
    }
    return m_database;
}

// Calls must not nest: the inner one would commit the outer one's work and clear its flags.
void Store::transact(const std::function<void()>& action) {
    m_wanted = true;
    m_movedClock = 0;
    try {
        action();
        if (m_begun) m_database.rows("commit");
    } catch (...) {
        const bool begun = std::exchange(m_begun, false);
        m_wanted = false;
        // SQLite may already have rolled back by itself, for instance after a full disk.
        if (begun && m_database.inTransaction()) m_database.rows("rollback");
        // Rethrown to sort by type: database errors go to explain(), others such as a Refusal pass
        // unchanged.
        try {
            throw;
        } catch (const DatabaseError& error) {
            explain(error, m_file.empty() ? "in memory" : m_file);
        }
    }
    m_wanted = m_begun = false;
    // Moved only after the commit, so that the clock in memory agrees with the stored one.
    m_clockOffset += m_movedClock;
}

std::optional<Account> Store::find(std::string_view id) const {
    return accountOf(database().find("select data from account where user_id = ?1 or open_id = ?1", {id}));
}

std::optional<Account> Store::latest() const {
    return accountOf(database().find("select data from account order by saved desc limit 1"));
}

std::vector<Account> Store::all() const {
    std::vector<Account> accounts;
    for (const Row& row : database().rows("select data from account order by rowid")) {
        accounts.push_back(Account::parse(row.text("data")));
    }
    return accounts;
}

// The open id "0" is stored as null, which the unique column allows many times. `saved` counts on
// from the highest: after 1, 2 and 3 comes 4, so latest() depends on no clock. An update keeps its
// row, and with it the order of all().
void Store::save(const Account& account) {
    database().rows(
        "insert into account values (?, nullif(?, '0'), (select coalesce(max(saved), 0) + 1 from account), ?) "
        "on conflict (user_id) do update set open_id = excluded.open_id, saved = excluded.saved, data = excluded.data",
        {account.info.user_id, account.info.open_id, account.serialize()});
}

// The name is looked up as given, though the id holds it in lower case, as in "social-aster-"
// followed by 16 hex digits.
std::string Store::sampleIdentity(std::string_view name) {
    if (auto known = database().find("select open_id from sample_identity where name = ?", {name})) {
        return known->text("open_id");
    }
    std::random_device source;
    std::string openId = fmt::format("social-{}-{:08x}{:08x}", lowerCase(name), source(), source());
    database().rows("insert into sample_identity values (?, ?)", {name, openId});
    return openId;
}

// Must run within transact(), which adds the sum to the offset in memory.
void Store::moveClock(int64_t seconds) {
    database().rows("update clock set seconds = seconds + ?", {seconds});
    m_movedClock += seconds;
}

}  // namespace devserver
