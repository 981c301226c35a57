#pragma once

#include <sys/types.h>

#include <atomic>
#include <functional>

#include "devserver/account.h"
#include "devserver/database.h"
#include "devserver/refusal.h"

namespace devserver {

/// The accounts database could not be reached or written: held by another program, on a full disk, or gone. Nothing
/// of the request is kept, and the server goes on once the trouble ends.
struct StoreTrouble : Refusal {
    explicit StoreTrouble(const std::string& message) : Refusal(Code::Unavailable, message) {}
};

/// The accounts on disk. A transaction begins with the first statement that it runs, so that a request that reads
/// no account never waits for another program that holds the database.
class Store {
public:
    /// An empty path keeps everything in memory.
    explicit Store(const std::filesystem::path& file);

    /// Keeps all that the action wrote or, when it throws, none of it. Throws a StoreTrouble when the database
    /// cannot be reached or written.
    void transact(const std::function<void()>& action);

    /// By user id or by linked sign-in id.
    std::optional<Account> find(std::string_view id) const;
    /// The account that was saved last.
    std::optional<Account> latest() const;
    std::vector<Account> all() const;
    void save(const Account& account);

    /// The sign-in id that the sign-in page gives one of its sample identities. It is made once, from the system's
    /// random source, so that a page that knows the sample names cannot name the account.
    std::string sampleIdentity(std::string_view name);

    /// Seconds that the operator has moved the clock. Stored, because accounts hold times of the moved clock. It may
    /// be read from any thread.
    int64_t clockOffset() const { return m_clockOffset; }
    void moveClock(int64_t seconds);

private:
    /// The database, with the transaction begun if one is wanted.
    const Database& database() const;
    /// Refuses to write into a file that is no longer where it was.
    void checkFile() const;

    Database m_database;
    std::filesystem::path m_file;  // empty in memory
    dev_t m_device = 0;
    ino_t m_inode = 0;
    mutable bool m_wanted = false;  // within transact(), before its first statement
    mutable bool m_begun = false;
    std::atomic<int64_t> m_clockOffset = 0;
    int64_t m_movedClock = 0;  // by the transaction, until it is kept
};

}  // namespace devserver
