#pragma once

// What the arena's tabs share: each asks for a short list and shows it in a fixed set of rows.

#include "net/answer_log.h"

template <class Part>
void showAll(const std::vector<Ref<Part>>& parts, bool shown) {
    for (const auto& part : parts) part->setActive(shown);
}

/// Row i shows entry i, and the rows that are left over are hidden.
template <class RowType, class Entry, class Fill>
void fillRows(const std::vector<Ref<RowType>>& rows, const std::vector<Entry>& entries, Fill fill) {
    if (entries.size() > rows.size()) Debug::LogWarning("only ", rows.size(), " of ", entries.size(), " entries fit");
    for (size_t index = 0; index < rows.size(); ++index) {
        if (index < entries.size()) fill(*rows[index], entries[index]);
        rows[index]->setActive(index < entries.size());
    }
}
