#pragma once

#include <atomic>
#include <optional>
#include <random>

#include "devserver/account.h"
#include "devserver/faults.h"
#include "devserver/master.h"
#include "devserver/refusal.h"
#include "devserver/store.h"

namespace devserver {

constexpr int64_t secondsPerDay = 24 * 60 * 60;

/// Days change at midnight UTC.
constexpr int64_t dayOf(int64_t time) { return time / secondsPerDay; }

/// What outlives a request.
struct World {
    Master master;
    Store store;
    std::mt19937_64 random;
    Faults faults;
    std::atomic<int> downloadBytesPerSecond = 0;  // 0 is unthrottled
    std::filesystem::path content;                // the packed content that the server serves
};

/// One request while it is handled. It works on its own copy of the account, which is saved only if it succeeds.
class Call {
public:
    Call(World& world, int64_t now, std::string origin)
        : world(world), master(world.master), now(now), origin(std::move(origin)) {}

    World& world;
    const Master& master;
    const int64_t now;
    const std::string origin;  // "http://127.0.0.1:8740"
    std::string path;          // without "/v1"
    json::object params;       // the declared keys, in their declared types

    bool has(std::string_view key) const { return params.contains(key); }
    int number(std::string_view key) const { return get<int>(key); }
    bool flag(std::string_view key) const { return get<bool>(key); }
    std::string text(std::string_view key) const { return get<std::string>(key); }
    std::vector<int> numbers(std::string_view key) const { return get<std::vector<int>>(key); }
    std::vector<std::string> texts(std::string_view key) const { return get<std::vector<std::string>>(key); }
    /// Refuses a number outside the range.
    int number(std::string_view key, int lowest, int highest) const;

    Account& account();
    Info& info() { return account().info; }
    /// Makes this the account of the request, and starts its new day if one has begun.
    void open(Account account);
    /// The same for a stored account; refuses an unknown id.
    void open(std::string_view id);
    /// Saves the account, if there is one.
    void finish();

    /// Tells the onEvent() listeners of something the player did.
    void report(std::string_view event, int64_t count = 1);

    /// Both ends included.
    int64_t roll(int64_t lowest, int64_t highest);
    bool chance(double percent);
    template <class T>
    T pick(const std::vector<T>& choices) {
        require(!choices.empty(), "There is nothing to draw from");
        return choices[size_t(roll(0, int64_t(choices.size()) - 1))];
    }

    int64_t secondsToNextDay() const { return (dayOf(now) + 1) * secondsPerDay - now; }

private:
    template <class T>
    T get(std::string_view key) const {
        T value{};
        fromJson(param(key), value);
        return value;
    }
    const json::value& param(std::string_view key) const;
    [[noreturn]] void refuseKey(const std::string& why) const;

    std::optional<Account> m_account;
};

}  // namespace devserver
