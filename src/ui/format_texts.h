#pragma once

#include "ui/texts.h"

#include <map>
#include <set>

/// A screen's formats by text id. Each is read on first need and then kept, even when the language changes. Each
/// screen names the row that a repeated id gives.
class FormatTexts {
public:
    FormatTexts(std::string_view table, RepeatedRow keep) : m_table(table), m_keep(keep) {}
    explicit FormatTexts(RepeatedRow keep) : FormatTexts("string_ui", keep) {}

    /// Empty when the id has no row.
    const std::string& operator[](int id) {
        if (!m_texts.contains(id)) {
            const auto text = textToShow(m_table, id, m_keep);
            if (!text) m_missing.insert(id);
            m_texts[id] = text.value_or("");
        }
        return m_texts[id];
    }
    /// Reads those of `ids` not yet held, so that texts needed together are read in the same language.
    void read(std::initializer_list<int> ids) {
        for (const int id : ids) (*this)[id];
    }
    template <class... Args>
    std::string fill(int id, const Args&... args) {
        return formatText((*this)[id], args...);
    }
    /// Whether the id had a row when it was read; a label whose format has none keeps what it shows.
    bool has(int id) {
        (*this)[id];
        return !m_missing.contains(id);
    }

private:
    std::string m_table;
    RepeatedRow m_keep;
    std::map<int, std::string> m_texts;
    std::set<int> m_missing;
};
