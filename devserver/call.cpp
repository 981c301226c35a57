/*
 * Carries one request from opening its account to saving it, and gives routes their parameters,
 * events and random draws. open() must come before account(), and finish() writes the changes
 * back, so a request that never reaches finish() leaves the stored account as it was.
 */
#include "devserver/call.h"

#include "devserver/routes.h"

namespace devserver {

/// A key that is wrong in an operator command is refused with the command's form, as its declared keys are.
void Call::refuseKey(const std::string& why) const {
    if (!path.starts_with(operatorPrefix)) refuse(Code::Malformed, "{}", why);
    refuse(Code::Malformed, "{}, as in: {}", why, commandUsage(path.substr(operatorPrefix.size())));
}

const json::value& Call::param(std::string_view key) const {
    const json::value* value = params.if_contains(key);
    if (!value) refuseKey(fmt::format("The key \"{}\" is missing", key));
    return *value;
}

int Call::number(std::string_view key, int lowest, int highest) const {
    int value = number(key);
    if (value < lowest || value > highest) {
        refuseKey(fmt::format("The key \"{}\" must lie between {} and {}", key, lowest, highest));
    }
    return value;
}

Account& Call::account() {
    // A route that gets here without an account is a programming error, so this is not a refusal
    // to the client.
    if (!m_account) throw std::logic_error("The request has no account");
    return *m_account;
}

void Call::open(Account opened) {
    Account& account = m_account.emplace(std::move(opened));
    account.mail.remove_if([&](const Mail& mail) { return mail.expiresAt <= now; });
    // Calendar days are compared, not elapsed time: 23:59 to 00:01 is a new day, and a week's
    // absence runs the hooks once. The account is already in place, because the hooks reach it
    // through this call.
    if (dayOf(now) > dayOf(account.lastSeen)) {
        for (const auto& hook : Routes::all().newDayHooks) hook(*this);
    }
}

void Call::open(std::string_view id) {
    auto found = world.store.find(id);
    if (!found) refuse(Code::UnknownAccount, "There is no such account");
    open(std::move(*found));
}

void Call::finish() {
    if (!m_account) return;
    // A clock that steps back must not lower lastSeen, or the same day would start twice.
    m_account->lastSeen = std::max(m_account->lastSeen, now);
    world.store.save(*m_account);
}

void Call::report(std::string_view event, int64_t count) {
    if (!m_account) return;
    for (const auto& listener : Routes::all().eventListeners) listener(*this, event, count);
}

int64_t Call::roll(int64_t lowest, int64_t highest) {
    return std::uniform_int_distribution<int64_t>(lowest, highest)(world.random);
}

// The draw is below 100, so 100 percent always succeeds and 0 never does.
bool Call::chance(double percent) { return std::uniform_real_distribution<double>(0, 100)(world.random) < percent; }

}  // namespace devserver
