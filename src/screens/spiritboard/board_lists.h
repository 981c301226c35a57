#pragma once

// What the board screen, its panel and its change popup share.

#include "app/prelude.h"
#include "data/spirit.h"

/// The board that a character comes with. It is never offered for unmounting.
inline bool isBasicBoard(const SpiritBoard& board) { return board.m_Type == "1"; }

/// The keys of a request to mount or unmount a board.
inline JsonObject wearerKeys(const std::string& boardServerId, int characterId) {
    return {{"spirit_server_id", boardServerId}, {"character_id", characterId}};
}

/// Stores a choice among tabs, and moves their mark to it.
inline void chooseTab(const std::vector<Ref<Node>>& marks, int& chosen, int index) {
    marks.at(chosen)->setActive(false);
    marks.at(index)->setActive(true);
    chosen = index;
}

/// Order 0 is descending, any other ascending. Equal keys keep their order.
template <class Record, class Key>
std::vector<Record> orderedBy(const std::vector<Record>& records, Key key, int order) {
    std::vector<Record> sorted;
    const auto before = [&](const Record& left, const Record& right) {
        return order == 0 ? (*right).*key < (*left).*key : (*left).*key < (*right).*key;
    };
    for (const Record& record : records) sorted.insert(std::ranges::upper_bound(sorted, record, before), record);
    return sorted;
}
