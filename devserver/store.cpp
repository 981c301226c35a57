#include "devserver/store.h"

namespace devserver {
namespace {

std::optional<Account> accountOf(const std::optional<Row>& row) {
    if (!row) return std::nullopt;
    return Account::parse(row->text("data"));
}

}  // namespace

Store::Store(const std::filesystem::path& file)
    : m_database(file.empty() ? ":memory:" : file, Database::Access::ReadWrite) {
    m_database.rows("pragma journal_mode = wal");
    m_database.rows("pragma synchronous = normal");
    m_database.rows(
        "create table if not exists account "
        "(user_id text primary key, open_id text unique, saved integer not null, data text not null)");
    m_database.rows("create table if not exists clock as select 0 as seconds");
}

void Store::transact(const std::function<void()>& action) {
    m_database.rows("begin immediate");
    try {
        action();
        m_database.rows("commit");
    } catch (...) {
        m_database.rows("rollback");
        throw;
    }
}

std::optional<Account> Store::find(std::string_view id) const {
    return accountOf(m_database.find("select data from account where user_id = ?1 or open_id = ?1", {id}));
}

std::optional<Account> Store::latest() const {
    return accountOf(m_database.find("select data from account order by saved desc limit 1"));
}

std::vector<Account> Store::all() const {
    std::vector<Account> accounts;
    for (const Row& row : m_database.rows("select data from account order by rowid")) {
        accounts.push_back(Account::parse(row.text("data")));
    }
    return accounts;
}

void Store::save(const Account& account) {
    m_database.rows(
        "insert into account values (?, nullif(?, '0'), (select coalesce(max(saved), 0) + 1 from account), ?) "
        "on conflict (user_id) do update set open_id = excluded.open_id, saved = excluded.saved, data = excluded.data",
        {account.info.user_id, account.info.open_id, account.serialize()});
}

int64_t Store::clockOffset() const { return (*m_database.find("select seconds from clock"))["seconds"]; }

void Store::moveClock(int64_t seconds) { m_database.rows("update clock set seconds = seconds + ?", {seconds}); }

}  // namespace devserver
