#pragma once

// For screens whose layout holds a fixed set of rows, slots or marks.

#include "app/prelude.h"

template <class Part>
void setAllActive(const std::vector<Ref<Part>>& parts, bool active) {
    for (const auto& part : parts) part->setActive(active);
}

/// Row i shows entry i. Rows that are left over are hidden; entries that are left over are dropped with a warning.
template <class RowType, class Entry, class Fill>
void fillRows(const std::vector<Ref<RowType>>& rows, const std::vector<Entry>& entries, Fill fill) {
    if (entries.size() > rows.size()) Debug::LogWarning("only ", rows.size(), " of ", entries.size(), " entries fit");
    for (size_t index = 0; index < rows.size(); ++index) {
        rows[index]->setActive(index < entries.size());
        if (index < entries.size()) fill(*rows[index], entries[index]);
    }
}
