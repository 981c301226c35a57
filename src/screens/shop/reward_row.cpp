/*
 * Fills a reward row of a list: currencies first, then items, in a fixed set of cells, with button
 * labels read from the `string_ui` table. showReward turns a RewardBlock into one SetData call for
 * each cell it uses, and SetData opens the cell it fills. showReward closes nothing, so a row that
 * is filled again needs Init first, or cells of a longer earlier reward stay on show.
 */
#include "screens/shop/reward_row.h"

#include "app/art_registries.h"
#include "data/data_manager.h"
#include "engine/widgets/image.h"
#include "screens/shop/store_window.h"
#include "ui/texts.h"

REGISTER_COMPONENT(BonusItem_view, UI_base, m_Icon, m_Count, m_ItemName);
REGISTER_COMPONENT(RewardRow, UI_base, m_BonusItem_view, m_Dec, Btn, Btn_Text);

namespace {

struct RewardCurrency {
    const char* key;
    int nameId;
    int RewardBlock::* amount;
};

// The order here is the order of the cells. Each key serves twice: as the icon path given to
// SetData, and as the name by which SetData finds the entry again to get its `nameId`.
constexpr RewardCurrency Currencies[]{
    {"game_money", 111, &RewardBlock::game_money},
    {"game_cash", 110, &RewardBlock::game_cash},
    {"fame_point", 120, &RewardBlock::fame_point},
};

/// The ids and their texts in the order of `ids`, whatever the order of the `IN` list.
std::string orderedTextsQuery(std::string_view table, std::initializer_list<int> ids,
                              std::initializer_list<int> listed) {
    std::string ranks;
    // Ids 6220 and 6219 give " WHEN 6220 THEN 0 WHEN 6219 THEN 1". The leading blank of each part
    // is needed, as the query puts the ranks directly behind the column name.
    for (int rank = 0; const int id : ids) ranks += fmt::format(" WHEN {} THEN {}", id, rank++);
    return fmt::format("SELECT {0}, {1} FROM {2} WHERE {0} IN ({3}) ORDER BY CASE {0}{4} END",
                       sqlName(textIdColumn(table)), sqlName(languageColumn()), sqlName(table), fmt::join(listed, ","),
                       ranks);
}

}  // namespace

void BonusItem_view::SetData(const std::string& itemPath, int Count, const std::string& Name) {
    m_Icon->setActive(showArt(m_Icon, Art::Item, itemPath));
    // "game_cash" is a key, so its name is row 110 of `string_msg`; a name that matches no key is
    // itself taken as an id in `string_text`.
    if (const auto currency = std::ranges::find(Currencies, Name, &RewardCurrency::key);
        currency != std::end(Currencies)) {
        setLoggedText(m_ItemName, currency->nameId, "string_msg", RepeatedRow::Last);
    } else {
        setLoggedText(m_ItemName, Name, "string_text", RepeatedRow::Last);
    }
    setText(m_Count, concat("X", Count));
    Open();
    Debug::LogWarning("열었다.");
}

void RewardRow::Init() {
    for (const auto& cell : m_BonusItem_view) cell->Close();
}

void RewardRow::SetText() { setButtonTexts({6220, 6219, 6218}); }

void RewardRow::showReward(const RewardBlock& reward) {
    size_t used = 0;
    const auto add = [&](const std::string& icon, int count, const std::string& name) {
        // Entries beyond the last cell are dropped: with four cells, three currencies and two
        // items, the second item is not shown.
        if (used < m_BonusItem_view.size()) m_BonusItem_view[used++]->SetData(icon, count, name);
    };
    for (const RewardCurrency& currency : Currencies) {
        if (reward.*currency.amount > 0) add(currency.key, reward.*currency.amount, currency.key);
    }
    for (const auto& entry : reward.consume_item) {
        const ItemPtr item = dataManager().Get_ItemInfo(toText(entry.item_id), false, false);
        add(item->m_Icon_Image, entry.value, item->m_Name);
    }
}

void RewardRow::setButtonTexts(std::initializer_list<int> ids, size_t first, std::initializer_list<int> listed) {
    const std::string query = orderedTextsQuery("string_ui", ids, listed.size() != 0 ? listed : ids);
    writeLog(LogLevel::Warning, query);
    // Rows go to the labels of their ids, so a missing or repeated row moves no text onto another button. Of a
    // repeated id the first row counts: it is the one that the order of the rows gives that label.
    std::vector<bool> found(ids.size());
    for (const Row& row : masterDb().query(query)) {
        // An id that is not in `ids` gives the end position, which equals ids.size() and is
        // skipped below.
        const auto index = size_t(std::ranges::find(ids, row[0].asInt()) - ids.begin());
        if (index == ids.size() || found[index]) continue;
        Btn_Text.at(first + index)->setText(row[1].asString());
        found[index] = true;
    }
    for (size_t index = 0; const int id : ids) {
        if (!found[index++]) logWarning("missing text: string_ui {}", id);
    }
    for (const Ref<Text>& label : Btn_Text) useLanguageFont({label});
    useLanguageFont({m_Dec});
}
