#pragma once

// Labels in the player's language. The lookups themselves (uiText, msgText, withLineBreaks) are in data/master.h.

#include "app/prelude.h"
#include "data/master.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/widgets/text.h"

Font languageFont();
/// Of a file of the game's own texts, the member of the player's language ("ko", "jp", "en" or "zh"), else "jp".
Json textsInLanguage(const Json& file);
void useLanguageFont(std::initializer_list<Ref<Text>> labels);
/// Also gives the label the language's font.
void setText(const Ref<Text>& label, std::string_view text);

struct LabelText {
    Cell id;
    Ref<Text> label;
};

/// How a text table writes a line break; it differs from screen to screen.
enum class LineBreaks { None, SlashN, BackslashN };
std::string breakLines(std::string_view text, LineBreaks breaks);

/// A row's text, as findText gives it; a missing row is logged as a missing text.
std::optional<std::string> textToShow(std::string_view table, const Cell& id, RepeatedRow keep);

/// Fills labels from a text table: setTexts("string_ui", {{2100, m_Title}, {"880_a", m_Hint}}).
/// A label whose id has no row keeps its text. Captions read as one row of sub-queries keep an id's first row.
void setTexts(std::string_view table, std::initializer_list<LabelText> labels, RepeatedRow keep,
              LineBreaks breaks = LineBreaks::None);
/// As setTexts, for labels that keep the layout's font.
void setTextsInLayoutFont(std::string_view table, std::initializer_list<LabelText> labels, RepeatedRow keep);

/// The text of an id with its "{0}" and so on filled.
template <class... Args>
std::string uiFormat(const Cell& id, RepeatedRow keep, const Args&... args) {
    return formatText(uiText(id, keep), args...);
}
template <class... Args>
std::string msgFormat(const Cell& id, RepeatedRow keep, const Args&... args) {
    return formatText(msgText(id, keep), args...);
}
