#pragma once

#include <functional>

#include "devserver/account.h"
#include "devserver/database.h"

namespace devserver {

/// The accounts on disk.
class Store {
public:
    /// An empty path keeps everything in memory.
    explicit Store(const std::filesystem::path& file);

    /// Keeps all that the action wrote or, when it throws, none of it.
    void transact(const std::function<void()>& action);

    /// By user id or by linked sign-in id.
    std::optional<Account> find(std::string_view id) const;
    /// The account that was saved last.
    std::optional<Account> latest() const;
    std::vector<Account> all() const;
    void save(const Account& account);

    /// Seconds that the operator has moved the clock. Stored, because accounts hold times of the moved clock.
    int64_t clockOffset() const;
    void moveClock(int64_t seconds);

private:
    Database m_database;
};

}  // namespace devserver
