#include "devserver/api.h"
#include "devserver/text.h"
#include "devserver/vip.h"

namespace devserver {
namespace {

constexpr int largest = std::numeric_limits<int>::max();

int numberOr(const Call& call, std::string_view key, int fallback, int lowest = 0, int highest = largest) {
    return call.has(key) ? call.number(key, lowest, highest) : fallback;
}

json::object listAccounts(Call& call) {
    json::array accounts;
    for (const Account& account : call.world.store.all()) {
        const Info& info = account.info;
        accounts.push_back({{"id", info.user_id}, {"nickname", info.nickname}, {"level", info.user_level}});
    }
    return {{"accounts", std::move(accounts)}};
}

json::object grantGoods(Call& call) {
    require(call.has("goods") || call.has("exp") || call.has("board"), "Name goods, exp or a board type");
    if (call.has("goods")) grantAll(call, parseGoods(call.text("goods")));
    if (call.has("exp")) gainExperience(call, call.number("exp", 0, largest));
    if (call.has("board")) addBoard(call, call.number("board"));
    return answer(call, with::Info | with::CountMaps);
}

int vipLevelFor(const Master& master, int64_t paidEmeralds) {
    int level = 0;
    while (level < highestVipLevel) {
        auto needed = vipThreshold(master, level + 1);
        if (!needed || paidEmeralds < *needed) break;
        ++level;
    }
    return level;
}

/// Stands for the store, which no screen of the game reaches.
json::object purchase(Call& call) {
    int group = call.number("group");
    int number = call.number("number");
    Row product = call.master.row("select * from charge_shop where shop_group_ID = ? and shop_list_no = ?",  //
                                  {group, number});
    Account& account = call.account();
    int64_t paidBefore = account.info.first_cash;
    grantAll(call, parseGoods(product.text("goods")));
    account.purchases.push_back(
        {group, number, product["item_buy_value"], account.info.first_cash - paidBefore, call.now});
    account.info.vip_level = std::max(account.info.vip_level, vipLevelFor(call.master, account.paidEmeralds()));
    call.report("purchase");
    return answer(call, with::Info);
}

json::object moveClock(Call& call) {
    constexpr int mostDays = 3650;
    int64_t seconds = numberOr(call, "days", 0, 0, mostDays) * secondsPerDay + numberOr(call, "seconds", 0);
    call.world.store.moveClock(seconds);
    return {{"now", call.now + seconds}, {"date", dateText(call.now + seconds)}};
}

Fault::Type faultType(const std::string& name) {
    using enum Fault::Type;
    const std::map<std::string, Fault::Type> types{{"refuse", Refuse},    {"replace", Replace}, {"delay", Delay},
                                                   {"cut", Cut},          {"garble", Garble},   {"mistype", Mistype},
                                                   {"oversize", Oversize}};
    if (!types.contains(name)) {
        refuse(Code::Malformed, "A fault is refuse, replace, delay, cut, garble, mistype or oversize");
    }
    return types.at(name);
}

json::object injectFault(Call& call) {
    Fault fault{faultType(call.text("type")), numberOr(call, "times", 1)};
    Code usualStatus = fault.type == Fault::Type::Refuse ? Code::Unavailable : Code::Ok;
    fault.status = numberOr(call, "status", int(usualStatus), 200, 599);
    if (fault.type == Fault::Type::Replace) fault.body = call.text("body");
    if (fault.type == Fault::Type::Delay) fault.delay = std::chrono::milliseconds(call.number("ms", 0, largest));
    if (fault.type == Fault::Type::Oversize) fault.size = size_t(numberOr(call, "bytes", 1 << 24, 0, 1 << 28));
    call.world.faults.inject(call.text("path"), fault);
    return {};
}

json::object clearFaults(Call& call) {
    if (call.has("path")) {
        call.world.faults.clear(call.text("path"));
    } else {
        call.world.faults.clearAll();
    }
    return {};
}

json::object throttle(Call& call) {
    call.world.downloadBytesPerSecond = call.number("bytes_per_second", 0, largest);
    return {};
}

const Routes routes{
    command("accounts", {}, listAccounts),
    accountCommand("grant", {{"goods", Text, Optional}, {"exp", Int, Optional}, {"board", Int, Optional}}, grantGoods),
    accountCommand("purchase", {{"group", Int}, {"number", Int}}, purchase),
    command("clock", {{"days", Int, Optional}, {"seconds", Int, Optional}}, moveClock),
    command("fault",
            {{"path", Text},
             {"type", Text},
             {"times", Int, Optional},
             {"status", Int, Optional},
             {"body", Text, Optional},
             {"ms", Int, Optional},
             {"bytes", Int, Optional}},
            injectFault),
    command("clear-faults", {{"path", Text, Optional}}, clearFaults),
    command("throttle", {{"bytes_per_second", Int}}, throttle),
};

}  // namespace
}  // namespace devserver
