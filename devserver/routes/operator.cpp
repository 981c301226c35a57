/*
 * Gives whoever runs the server commands that act outside the game's own screens. Some change one
 * account, by granting goods or recording a store purchase; others act on what the whole server
 * shares: its clock, the faults placed on paths and the download speed. Much of the code checks
 * requests and, on many refusals, names the values that would have been accepted, read from the
 * tables or the registered routes. A fault passes two checks, of its path and of its keys, before
 * it is placed.
 */
#include <fmt/ranges.h>

#include "devserver/api.h"
#include "devserver/static_files.h"
#include "devserver/text.h"
#include "devserver/vip.h"

namespace devserver {
namespace {

constexpr int largest = std::numeric_limits<int>::max();

// The range applies to a number that is given; the fallback is returned unchecked.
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

/// The numbers in the column "n" of a query, as in "1, 4, 5, 6".
std::string listOf(const Call& call, std::string_view sql, Master::Arguments arguments = {}) {
    std::vector<int> numbers;
    for (const Row& row : call.master.rows(sql, arguments)) numbers.push_back(row.id("n"));
    return fmt::format("{}", fmt::join(numbers, ", "));
}

void requireBoardType(const Call& call, int type) {
    if (call.master.find("select 1 from spirit_base where spirit_base_id = ?", {type})) return;
    refuse(Code::NotFound, "There is no board type {}; the types are {}", type,
           listOf(call, "select spirit_base_id as n from spirit_base order by n"));
}

json::object grantGoods(Call& call) {
    require(call.has("goods") || call.has("exp") || call.has("board"), "Name goods, exp or a board type");
    // The goods and the board type are both checked before anything is granted, so a mistake in
    // either leaves the account as it was.
    if (call.has("goods") && parseGoods(call.text("goods")).empty()) {
        refuse(Code::Malformed, "The key \"goods\" names no goods; they are written as 301x5000,50x10, as in: {}",
               commandUsage("grant"));
    }
    if (call.has("board")) requireBoardType(call, call.number("board"));
    if (call.has("goods")) grantAll(call, parseGoods(call.text("goods")));
    if (call.has("exp")) gainExperience(call, call.number("exp", 0, largest));
    if (call.has("board")) addBoard(call, call.number("board"));
    return answer(call, with::Info | with::CountMaps);
}

// Climbs one level at a time and stops at the first threshold that is missing or not reached; an
// exact match reaches the level. With thresholds 100, 300 and 700, 350 gives level 2, and so does
// 300.
int vipLevelFor(const Master& master, int64_t paidEmeralds) {
    int level = 0;
    while (level < highestVipLevel) {
        auto needed = vipThreshold(master, level + 1);
        if (!needed || paidEmeralds < *needed) break;
        ++level;
    }
    return level;
}

/// The numbers of the products of a group that are sold for money, as in "1, 2, 3".
std::string productsOf(const Call& call, int group) {
    return listOf(call, "select shop_list_no as n from charge_shop where shop_group_ID = ? and goods <> '' order by n",
                  {group});
}

// It never returns, so a caller may use its product right after the call. The empty group is
// handled first; the two messages after it can then count on having numbers to list.
[[noreturn]] void refuseProduct(const Call& call, int group, std::optional<int> number) {
    const std::string numbers = productsOf(call, group);
    if (numbers.empty()) {
        refuse(Code::NotFound, "There is no product group {} sold for money; the groups are {}", group,
               listOf(call, "select distinct shop_group_ID as n from charge_shop where goods <> '' order by n"));
    }
    if (number) refuse(Code::NotFound, "Group {} has no product {}; its numbers are {}", group, *number, numbers);
    refuse(Code::Malformed, "Group {} holds the products {}: name one, as in: {}", group, numbers,
           commandUsage("purchase"));
}

/// Without a number, the group's only product.
int productNumber(const Call& call, int group) {
    if (call.has("number")) return call.number("number");
    // Two rows are enough to tell a single product from several, hence the limit. None or two both
    // end in refuseProduct, which tells the cases apart.
    const auto only = call.master.rows(
        "select shop_list_no as n from charge_shop where shop_group_ID = ? and goods <> '' limit 2", {group});
    if (only.size() != 1) refuseProduct(call, group, std::nullopt);
    return only.front().id("n");
}

/// Stands for the store, which no screen of the game reaches.
json::object purchase(Call& call) {
    int group = call.number("group");
    int number = productNumber(call, group);
    auto product = call.master.find(
        "select * from charge_shop where shop_group_ID = ? and shop_list_no = ? and goods <> ''", {group, number});
    if (!product) refuseProduct(call, group, number);
    Account& account = call.account();
    // Taken before the grant, so that the difference recorded below is what this product alone
    // added to first_cash: from 200 to 260 records 60.
    int64_t paidBefore = account.info.first_cash;
    grantAll(call, parseGoods(product->text("goods")));
    account.purchases.push_back(
        {group, number, (*product)["item_buy_value"], account.info.first_cash - paidBefore, call.now});
    // The maximum keeps a level that is already higher than the purchases would give.
    account.info.vip_level = std::max(account.info.vip_level, vipLevelFor(call.master, account.paidEmeralds()));
    call.report("purchase");
    return answer(call, with::Info);
}

json::object moveClock(Call& call) {
    constexpr int mostDays = 3650;
    // Neither number can be negative, so the clock moves only forwards. Both may be given, and
    // they add up.
    int64_t seconds = numberOr(call, "days", 0, 0, mostDays) * secondsPerDay + numberOr(call, "seconds", 0);
    call.world.store.moveClock(seconds);
    // call.now still holds the time before the move, so the shift is added for the answer.
    return {{"now", call.now + seconds}, {"date", dateText(call.now + seconds)}};
}

/// In the order of Fault::Type.
constexpr std::array faultTypeNames{"refuse", "replace", "delay", "cut", "garble", "mistype", "oversize"};

Fault::Type faultType(const std::string& name) {
    // The index among the names is cast to the type, so a new type needs its name at the matching
    // index, and in the message below.
    const auto found = std::ranges::find(faultTypeNames, name);
    if (found == faultTypeNames.end()) {
        refuse(Code::Malformed, "A fault is refuse, replace, delay, cut, garble, mistype or oversize");
    }
    return Fault::Type(found - faultTypeNames.begin());
}

bool changesJson(Fault::Type type) { return type == Fault::Type::Mistype || type == Fault::Type::Oversize; }

/// The endpoints whose path starts as `path` does, up to its second slash.
std::vector<std::string> endpointsBeside(std::string_view path) {
    // The search starts at 1 to pass over the leading slash: "/battle/reward" gives "/battle".
    // Without a second slash find gives npos and the whole path is the group.
    const std::string group(path.substr(0, path.find('/', 1)));
    std::vector<std::string> beside;
    for (const auto& [whole, route] : Routes::all().routes) {
        const std::string_view endpoint = std::string_view(whole).substr(apiPrefix.size());
        if (whole.starts_with(apiPrefix) && endpoint.starts_with(group + "/")) beside.emplace_back(endpoint);
    }
    return beside;
}

/// A fault stands on a path as requests name it: an endpoint without "/v1", a download or a page. Only a replacement,
/// which gives the whole answer, may stand where the server has nothing.
void requireServedPath(const Call& call, const std::string& path, Fault::Type type) {
    if (path.empty())
        refuse(Code::Malformed, "The key \"path\" is empty; a fault goes on a path such as /battle/reward");
    if (path.starts_with(std::string(apiPrefix) + "/")) {
        refuse(Code::NotFound, "A fault names an endpoint without \"{}\": path={}", apiPrefix,
               path.substr(apiPrefix.size()));
    }
    // The prefix is compared without its last character, so a path that stops just short of it is
    // caught as well.
    if (path.starts_with(operatorPrefix.substr(0, operatorPrefix.size() - 1))) {
        refuse(Code::Malformed, "No fault goes on the operator's own commands, so that clear-faults always works");
    }
    // Comes after the checks that hold for every type and before the lookups, which a replacement
    // does not need.
    if (type == Fault::Type::Replace && path.starts_with('/')) return;
    const auto& routes = Routes::all().routes;
    const Route* route = nullptr;
    // The name with the prefix is looked up first, so an endpoint is preferred to a page of the
    // same path.
    for (const std::string& whole : {std::string(apiPrefix) + path, path}) {
        if (routes.contains(whole) && !route) route = &routes.at(whole);
    }
    if (route && changesJson(type) && !route->answersJson) {
        refuse(Code::Malformed,
               "type={} changes a JSON answer, and {} answers a page: use refuse, replace, delay, cut "
               "or garble",
               faultTypeNames.at(size_t(type)), path);
    }
    if (route) return;
    if (servesFile(call.world.content, path)) {
        if (!changesJson(type)) return;
        refuse(Code::Malformed,
               "type={} changes a JSON answer, and {} answers a file: use refuse, replace, delay, cut "
               "or garble",
               faultTypeNames.at(size_t(type)), path);
    }
    // Reached only when neither a route nor a file answers. Neighbouring endpoints are offered
    // first, and the general advice is left for paths that have none.
    const auto beside = endpointsBeside(path);
    if (!beside.empty()) {
        refuse(Code::NotFound, "There is no endpoint {}; beside it are {}", path, fmt::join(beside, ", "));
    }
    refuse(Code::NotFound,
           "The server answers nothing at {}; a fault goes on an endpoint without \"{}\" (/battle/reward), a download "
           "(/content/DB.sqlite) or a page (/htmls/notice/list.html), or type=replace gives the whole answer",
           path, apiPrefix);
}

/// Each of these keys belongs to some types of fault only.
void requireKeysOfType(const Call& call, Fault::Type type) {
    using enum Fault::Type;
    // A key is refused when it is present and the chosen type is not in its list, as ms is with
    // type=cut. Keys that are not in this table, such as times, go with every type.
    const std::array<std::tuple<const char*, std::vector<Fault::Type>, const char*>, 4> belongings{{
        {"status", {Refuse, Replace}, "refuse and replace"},
        {"body", {Replace}, "replace"},
        {"ms", {Delay}, "delay"},
        {"bytes", {Oversize}, "oversize"},
    }};
    for (const auto& [key, types, names] : belongings) {
        if (call.has(key) && std::ranges::find(types, type) == types.end()) {
            refuse(Code::Malformed, "The key \"{}\" goes with type={} only", key, names);
        }
    }
}

json::object injectFault(Call& call) {
    requireServedPath(call, call.text("path"), faultType(call.text("type")));
    requireKeysOfType(call, faultType(call.text("type")));
    Fault fault{faultType(call.text("type")), numberOr(call, "times", 1)};
    // A refusal answers Unavailable and the other types Ok, unless refuse or replace comes with a
    // status of its own.
    Code usualStatus = fault.type == Fault::Type::Refuse ? Code::Unavailable : Code::Ok;
    fault.status = numberOr(call, "status", int(usualStatus), 200, 599);
    if (fault.type == Fault::Type::Replace) fault.body = call.text("body");
    if (fault.type == Fault::Type::Delay) fault.delay = std::chrono::milliseconds(call.number("ms", 0, largest));
    // Unlike ms, bytes has a fallback: 1 << 24 is 16777216, and the most allowed, 1 << 28, is
    // 268435456.
    if (fault.type == Fault::Type::Oversize) fault.size = size_t(numberOr(call, "bytes", 1 << 24, 0, 1 << 28));
    const std::optional<Fault> replaced = call.world.faults.inject(call.text("path"), fault);
    if (!replaced) return {};
    // A count of 0 stands for a fault that lasts until it is cleared, so it is not shown as
    // times=0.
    const std::string lasting = replaced->times == 0 ? "until cleared" : fmt::format("times={}", replaced->times);
    return {{"replaced", fmt::format("type={} {}", faultTypeNames.at(size_t(replaced->type)), lasting)}};
}

/// Clearing a path that has no fault is no error, so that a caller may clear what it is unsure of; the answer tells
/// how many were cleared.
json::object clearFaults(Call& call) {
    if (!call.has("path")) return {{"cleared", call.world.faults.clearAll()}};
    return {{"cleared", call.world.faults.clear(call.text("path"))}};
}

json::object throttle(Call& call) {
    call.world.downloadBytesPerSecond = call.number("bytes_per_second", 0, largest);
    return {};
}

// grant and purchase work on call.account(), so they are registered as account commands; the
// handlers of the others do not use it.
const Routes routes{
    command("accounts", {}, listAccounts),
    accountCommand("grant", {{"goods", Text, Optional}, {"exp", Int, Optional}, {"board", Int, Optional}}, grantGoods),
    accountCommand("purchase", {{"group", Int}, {"number", Int, Optional}}, purchase),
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
