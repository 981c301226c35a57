/*
 * Sells random draws and fixed offers, with prices, chances and limits read from the master tables
 * and the account's progress kept in GachaRecord. A draw goes through a Banner, which takes
 * payment, adds gacha points, picks the prizes and grants them; the character and spirit handlers
 * then try to assemble characters from pieces. The exchange and the trade shop share buy, which
 * counts purchases against the weekly limit. The weekly counters are reached through record, which
 * resets them on the first access in a new week, so code reading the state directly could see last
 * week's numbers.
 */
#include "devserver/api.h"

// The draws, the exchange, the trade shop and the richness tree. Banners, stock and the tree renew every week.
namespace devserver {
namespace {

constexpr int64_t secondsPerWeek = 7 * secondsPerDay;
constexpr int drawCoupon = 50, multiDraw = 10, mostPurchasesAtOnce = 9999;
constexpr int exchangeGroup = 5, firstTradeGroup = 7, lastTradeGroup = 8;
constexpr int ownedOncePackage = 140;
constexpr double buffPercent = 10;

/// A `gacha_shop` group that is drawn from. Values 1 and 2 of its tuning row are the seconds between free draws and the
/// gacha points of a draw.
struct Pool {
    // guaranteeValue is the number of the tuning value that says how many draws lead to a
    // guaranteed prize; a 0 there means that the pool has no guarantee.
    int group, tuning, guaranteeValue = 4;
};
constexpr Pool spirits{2, 1501, 10}, basic{3, 1503}, premium{4, 1502}, equipment{6, 1504};
constexpr std::array sets{Pool{11, 1505}, Pool{12, 1506}, Pool{13, 1507}};

struct Progress {
    // The time from which a single draw is free. The initial 0 makes the first one free.
    int64_t nextFreeDraw = 0;
    int drawsSinceGuarantee = 0;
};
BOOST_DESCRIBE_STRUCT(Progress, (), (nextFreeDraw, drawsSinceGuarantee))

struct GachaRecord {
    static constexpr auto key = "gacha";
    // Left alone by the weekly reset, so guarantee counts and free draw times carry over.
    std::map<int, Progress> banners;  // by rowKey
    int64_t week = 0;
    std::map<int, int> purchases;  // this week's, by rowKey
    int treeClaims = 0;            // this week's
};
BOOST_DESCRIBE_STRUCT(GachaRecord, (), (banners, week, purchases, treeClaims))

int64_t weekOf(const Call& call) { return call.now / secondsPerWeek; }
// Runs from a full week down to 1 and never gives 0: at the first second of a week the whole of it
// remains.
int64_t secondsToNextWeek(const Call& call) { return (weekOf(call) + 1) * secondsPerWeek - call.now; }

GachaRecord& record(Call& call) {
    auto& state = call.account().state<GachaRecord>();
    // The exchange stores the current week and gives back the old one, so the reset runs once per
    // week. A new record holds week 0 and passes through here too, with nothing to clear.
    if (std::exchange(state.week, weekOf(call)) != weekOf(call)) {
        state.purchases.clear();
        state.treeClaims = 0;
    }
    return state;
}

// Group 11 with list number 2 gives 11002. Keys stay distinct while list numbers are below 1000.
// They are stored with the account, so another formula would lose the saved counts.
int rowKey(const Row& row) { return row.id("shop_group_ID") * 1000 + row.id("shop_list_no"); }

std::vector<Row> shopRows(const Call& call, int group) {
    return call.master.rows("select * from gacha_shop where shop_group_ID = ? order by shop_list_no", {group});
}

Row shopRow(const Call& call, int group, int number) {
    return call.master.row("select * from gacha_shop where shop_group_ID = ? and shop_list_no = ?", {group, number});
}

/// One row of a pool, as the account of a request stands with it.
class Banner {
public:
    // Looking up the progress creates a zeroed entry for a row not met before. The reference holds
    // while other entries are added, since std::map does not move its elements. m_row must stay
    // declared before m_progress, whose initialiser reads it.
    Banner(Call& call, Pool pool, int number = 1)
        : m_call(call),
          m_pool(pool),
          m_row(shopRow(call, pool.group, number)),
          m_progress(record(call).banners[rowKey(m_row)]) {}

    // The row's item_id_1 names a reward, and the first item of that reward is the featured piece.
    int featuredPiece() const {
        return m_call.master.row("select * from reward where reward_id = ?", {m_row["item_id_1"]})
            .id("refernce_reward_single_id_1");
    }

    // A result of 1 means that the next draw is the guaranteed one.
    int drawsToGuarantee() const { return guaranteeEvery() - m_progress.drawsSinceGuarantee; }

    // Prefix and suffix let the list numbers and times of several banners stand side by side once
    // their views are merged into one object.
    json::object view(const std::string& prefix = "", const std::string& suffix = "") const {
        json::object view{{prefix + "shop_list_no" + suffix, m_row["shop_list_no"]},
                          {prefix + "remain_time" + suffix, secondsToNextWeek(m_call)},
                          {prefix + "today_free_gacha" + suffix, secondsToFreeDraw()}};
        if (guaranteeEvery() > 0) view[prefix + "remain_gacha_confirm_count"] = drawsToGuarantee();
        return view;
    }

    /// Takes the payment for the request's `count` and grants that many results.
    json::object draw() {
        int count = m_call.number("count");
        require(count == 1 || count == multiDraw, "A draw is one or {}", multiDraw);
        // Payment comes before any grant. The points below are given for free and coupon draws as
        // well.
        pay(count);
        grant(m_call, {currency::GachaPoints, count * tuning(2)});
        json::array results;
        for (int i = 0; i < count; ++i) results.push_back(drawOnce());
        json::object outcome{{"gacha_response_data", results}};
        if (guaranteeEvery() > 0) outcome["remain_gacha_confirm_count"] = drawsToGuarantee();
        return outcome;
    }

private:
    int64_t tuning(int n) const { return int64_t(m_call.master.parameter(m_pool.tuning, n)); }
    int guaranteeEvery() const { return int(tuning(m_pool.guaranteeValue)); }
    int64_t secondsToFreeDraw() const { return std::max<int64_t>(m_progress.nextFreeDraw - m_call.now, 0); }

    void pay(int count) {
        bool takesCoupons = m_pool.group == basic.group || m_pool.group == premium.group;
        // Only a single draw can be free. The wait starts from this draw and not from the moment
        // it became free, so unused free draws do not pile up.
        if (count == 1 && secondsToFreeDraw() == 0) {
            m_progress.nextFreeDraw = m_call.now + tuning(1);
        } else if (takesCoupons && balance(m_call, drawCoupon) >= count) {
            charge(m_call, {drawCoupon, count});
        } else {
            // Coupons have to cover the whole count: with nine of them a draw of ten is paid
            // entirely at the row's price. Price 1 is for a single draw and price 2 for all ten
            // together, so neither is multiplied.
            std::string slot = count == 1 ? "1" : "2";
            charge(m_call, {m_row.id("refernce_item_buy_const_id_" + slot), m_row["item_buy_value_" + slot]});
        }
    }

    Row nextPrize() {
        // Counts this draw before comparing: with a guarantee every 10, nine draws bring the
        // counter to 9, the tenth is guaranteed and the counter restarts at 0. Pools without a
        // guarantee do not count, as && stops first.
        bool guaranteed = guaranteeEvery() > 0 && ++m_progress.drawsSinceGuarantee >= guaranteeEvery();
        if (guaranteed) m_progress.drawsSinceGuarantee = 0;
        int64_t roll = m_call.roll(1, 100);
        for (const Row& prize : m_call.master.rows(
                 "select * from gacha_prize where shop_group_ID = ? order by prize_no", {m_pool.group})) {
            // The prize at which the roll reaches 0 wins: with percents of 0, 70 and 30, a roll of
            // 70 ends at the second and 71 at the third. A row of 0 percent cannot win this way,
            // as the roll is still above 0 there; only the guarantee gives it.
            roll -= prize["percent"];
            if (guaranteed ? prize["percent"] == 0 : roll <= 0) return prize;
        }
        // Reached when the percents add up to less than the roll, or when a guarantee is due in a
        // group without a row of 0 percent.
        refuse(Code::Failed, "The prizes of group {} are incomplete", m_pool.group);
    }

    json::object drawOnce() {
        Row prize = nextPrize();
        bool hasBuffs = m_pool.group == spirits.group;
        // A factor of 1 leaves the amount alone; a buff doubles or triples it, so 5 becomes 10 or
        // 15.
        int64_t buff = hasBuffs && m_call.chance(buffPercent) ? m_call.roll(2, 3) : 1;
        // Only the ID of the picked good is used, since the amount comes from the prize. An ID of
        // 0 stands for the banner's featured piece.
        int id = m_call.pick(parseGoods(prize.text("goods"))).id;
        Good good{id != 0 ? id : featuredPiece(), prize["amount"] * buff};
        grant(m_call, good);
        // A currency goes out as const_id and anything else as item_id, with 0 in the other
        // member.
        bool isCurrency = m_call.master.kindOf(good.id) == Kind::Currency;
        json::object result{
            {"item_id", isCurrency ? 0 : good.id}, {"const_id", isCurrency ? good.id : 0}, {"value", good.count}};
        if (hasBuffs) result["buff"] = buff;
        return result;
    }

    Call& m_call;
    Pool m_pool;
    Row m_row;
    Progress& m_progress;
};

// insert leaves members that are already there as they are, so on a clash the earlier value stays.
void merge(json::object& into, const json::object& members) { into.insert(members.begin(), members.end()); }

/// Turns these pieces into characters where there are enough, and says which.
json::object assembleCharacters(Call& call, const std::vector<int>& pieces) {
    json::array made;
    for (int piece : pieces) {
        // exchangePoints passes whatever item was bought, so other kinds are skipped here.
        if (call.master.kindOf(piece) != Kind::CharacterPiece) continue;
        if (int id = assemble(call, piece)) made.emplace_back(id);
    }
    return {{"make_character", !made.empty()}, {"make_character_list", made}};
}

constexpr unsigned withRoster = with::Info | with::CountMaps | with::Characters | with::Boards;

json::object characterView(Call& call) {
    json::object view = Banner(call, basic).view("r_grade_");
    merge(view, Banner(call, premium).view("sr_grade_"));
    return {{"character_gacha", view}};
}

json::object drawCharacters(Call& call) {
    std::string grade = call.text("gacha_grade");
    require(grade == "r" || grade == "sr", "There is no grade \"{}\"", grade);
    Banner banner(call, grade == "r" ? basic : premium);
    json::object outcome = banner.draw();

    // Pieces from elsewhere count too. The client presents the first character, so the featured one leads.
    std::vector<int> pieces;
    if (grade == "sr") pieces.push_back(banner.featuredPiece());
    // Collected into a list first, so that assembling cannot alter characterPieces while it is
    // being walked.
    for (auto [piece, count] : call.account().characterPieces) pieces.push_back(piece);
    merge(outcome, assembleCharacters(call, pieces));
    return answer(call, withRoster, {{"character_gacha", outcome}});
}

// A spirit banner's event id is its list number.
json::object spiritView(Call& call) {
    json::array banners;
    for (const Row& row : shopRows(call, spirits.group)) {
        json::object view = Banner(call, spirits, row.id("shop_list_no")).view();
        merge(view, {{"shop_group_ID", spirits.group}, {"id", row["shop_list_no"]}});
        banners.push_back(view);
    }
    return {{"spirit_character_gacha", banners}};
}

json::object drawSpirits(Call& call) {
    Banner banner(call, spirits, call.number("event_id"));
    json::object outcome = banner.draw();
    // Only the featured piece is tried, and the answer says whether a character was made, not
    // which.
    outcome["make_character"] = assemble(call, banner.featuredPiece()) != 0;
    return answer(call, withRoster, {{"spirit_character_gacha", outcome}});
}

json::object equipmentView(Call& call) { return {{"weapon_gacha", Banner(call, equipment).view()}}; }

json::object drawEquipment(Call& call) {
    return answer(call, with::Info | with::CountMaps, {{"weapon_gacha", Banner(call, equipment).draw()}});
}

json::object setView(Call& call) {
    json::object view;
    for (size_t i = 0; i < sets.size(); ++i) merge(view, Banner(call, sets[i]).view("", fmt::format("_{}", i + 1)));
    return {{"set_equip_gacha", view}};
}

json::object drawSet(Call& call) {
    // gacha_type counts from 1, like the suffixes in setView, so type 2 draws from sets[1].
    Banner banner(call, sets[size_t(call.number("gacha_type", 1, sets.size()) - 1)]);
    return answer(call, with::Info | with::CountMaps, {{"set_equip_gacha", banner.draw()}});
}

int purchasesLeft(Call& call, const Row& offer) {
    // An offer not yet bought this week gets a count of 0 here. The result stays at 0 if the limit
    // is lower than what was already bought.
    return std::max(offer.id("purchase_limit") - record(call).purchases[rowKey(offer)], 0);
}

json::array offersOf(Call& call, int group) {
    json::array offers;
    for (const Row& offer : shopRows(call, group)) {
        offers.push_back(json::object{{"shop_list_no", offer["shop_list_no"]},
                                      {"item_id", offer["offer_item_id"]},
                                      {"value", purchasesLeft(call, offer)}});
    }
    return offers;
}

json::object buy(Call& call, const Row& offer) {
    // The exchange may leave out count, which then means one purchase.
    int count = call.has("count") ? call.number("count", 1, mostPurchasesAtOnce) : 1;
    // A limit of 0 means no limit. Such offers must skip purchasesLeft, which gives 0 for them,
    // and their purchases are not counted.
    if (offer["purchase_limit"] > 0) {
        require(count <= purchasesLeft(call, offer), "Only {} are left", purchasesLeft(call, offer));
        record(call).purchases[rowKey(offer)] += count;
    }
    int constId = offer.id("refernce_item_buy_const_id_1");
    // Pays with the constant's currency where one is set, otherwise with the item in
    // item_buy_id_1. Price and amount both scale with count: 5 pieces for 20, bought three times,
    // cost 60 and give 15.
    charge(call, {constId > 0 ? constId : offer.id("item_buy_id_1"), offer["item_buy_value_1"] * count});
    Good good{offer.id("offer_item_id"), offer["item_sell_value_1"] * count};
    grant(call, good);
    return {{"new_item", good.id}, {"new_item_value", good.count}};
}

json::object exchangeList(Call& call) {
    return {{"exchange_list", json::object{{"shop", offersOf(call, exchangeGroup)}}}};
}

json::object exchangePoints(Call& call) {
    int item = call.number("item_id");
    json::object result = buy(call, call.master.row("select * from gacha_shop where shop_group_ID = ? and "
                                                    "offer_item_id = ?",
                                                    {exchangeGroup, item}));
    // Comes after buy, so the pieces just granted count towards the character.
    merge(result, assembleCharacters(call, {item}));
    return answer(call, withRoster, {{"exchange_result", result}});
}

// The bounds keep trade requests away from the other groups in gacha_shop, such as the draw pools
// and the exchange.
int tradeGroup(const Call& call) { return call.number("shop_group_ID", firstTradeGroup, lastTradeGroup); }

json::object tradeList(Call& call) {
    json::object list{{"remain_time", secondsToNextWeek(call)}, {"shop", offersOf(call, tradeGroup(call))}};
    return {{"sale_list", list}};
}

// The client takes no character from this answer, so character pieces wait for the next character draw.
json::object trade(Call& call) {
    Row offer = shopRow(call, tradeGroup(call), call.number("shop_list_no"));
    int item = offer.id("offer_item_id");
    json::object result = buy(call, offer);
    Kind kind = call.master.kindOf(item);
    if (kind == Kind::Equipment) {
        // Checked after buy, when the new pieces are already in the bag: 0 means that the last
        // place has just been filled, and only a negative number is too many.
        require(call.account().bagRoom() >= 0, "The bag is full");
        // This count includes the new piece as well, so exactly 1 means that none was owned
        // before. Buying two at once is refused too.
        require(call.master.item(item)["item_type_package_id"] != ownedOncePackage ||
                    std::ranges::count(call.account().equipment, item, &Equipment::itemId) == 1,
                "{} can be owned only once", item);
    }
    // One purchase can bring enough pieces to assemble more than once, so this repeats until
    // assemble gives 0.
    while (kind == Kind::SpiritPiece && assemble(call, item) != 0) {
    }
    return answer(call, with::Info | with::CountMaps | with::Boards | with::Equipment, {{"purcharse_result", result}});
}

Row treeLevel(Call& call) {
    // Takes the highest level that is not above the number of the coming claim, so the last level
    // repeats once the claims pass the table: with five levels, the eighth claim still gets level
    // 5.
    return call.master.row("select * from gacha_tree where level <= ? order by level desc",
                           {record(call).treeClaims + 1});
}

json::object richness(const Call& call, const Row& level) {
    return {{"richness", json::object{{"shop_list_no", level["level"]},
                                      {"money_type", currency::Emeralds},
                                      {"need_money", level["price"]},
                                      {"remain_time", secondsToNextWeek(call)}}}};
}

json::object treeView(Call& call) { return richness(call, treeLevel(call)); }

json::object claimTree(Call& call) {
    // Read before the claim is counted, so the price, the range of the roll and the answer belong
    // to the same level.
    Row level = treeLevel(call);
    charge(call, {currency::Emeralds, level["price"]});
    grant(call, {currency::FreeEmeralds, call.roll(level["least"], level["most"])});
    ++record(call).treeClaims;
    return answer(call, with::Info, richness(call, level));
}

const Routes routes{
    get("/gacha/characterview", {}, characterView),
    post("/gacha/characterprocess", {{"count", Int}, {"gacha_grade", Text}}, drawCharacters),
    get("/gacha/spiritview", {}, spiritView),
    post("/gacha/spiritprocess", {{"count", Int}, {"event_id", Int}}, drawSpirits),
    get("/gacha/weaponview", {}, equipmentView),
    post("/gacha/weaponprocess", {{"count", Int}}, drawEquipment),
    get("/gacha/setequipview", {}, setView),
    post("/gacha/setequipprocess", {{"count", Int}, {"gacha_type", Int}}, drawSet),
    get("/gacha/exchangelist", {}, exchangeList),
    post("/gacha/exchangeprocess", {{"item_id", Int}, {"count", Int, Optional}}, exchangePoints),
    get("/gacha/gachaShopList", {{"shop_group_ID", Int}}, tradeList),
    post("/gacha/purchaseGachaShop", {{"shop_group_ID", Int}, {"shop_list_no", Int}, {"count", Int}}, trade),
    get("/gacha/richnessview", {}, treeView),
    post("/gacha/richnessprocess", {}, claimTree),
};

}  // namespace
}  // namespace devserver
