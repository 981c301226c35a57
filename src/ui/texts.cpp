/*
 * Looks up texts by id and puts them on labels, with the language's font where wanted. Both public
 * fillers run through fillTexts, which logs a missing row by way of textToShow and converts line
 * breaks before writing.
 */
#include "ui/texts.h"

#include "app/resource_manager.h"
#include "engine/core/strings.h"

// Korean has a font to itself; the other languages share the second.
Font languageFont() { return ResourceManager::fonts[currentLanguage() == Language::KO ? 0 : 1]; }

Json textsInLanguage(const Json& file) {
    constexpr std::array members{"ko", "jp", "en", "zh"};
    // The language's enum value is the index, so the names above must stay in the enum's order.
    const Json own = file[members.at(size_t(currentLanguage()))];
    return own ? own : file["jp"];
}

void useLanguageFont(std::initializer_list<Ref<Text>> labels) {
    for (const Ref<Text>& label : labels) label->setFont(languageFont());
}

void setText(const Ref<Text>& label, std::string_view text) {
    label->setFont(languageFont());
    label->setText(text);
}

std::string breakLines(std::string_view text, LineBreaks breaks) {
    if (breaks == LineBreaks::SlashN) return withLineBreaks(text);
    // Turns the two characters backslash and n into one line break.
    return breaks == LineBreaks::BackslashN ? replaceAll(text, "\\n", "\n") : std::string(text);
}

std::optional<std::string> textToShow(std::string_view table, const Cell& id, RepeatedRow keep) {
    auto text = findText(table, id, keep);
    if (!text) logWarning("missing text: {} {}", table, id.asString());
    return text;
}

namespace {

void fillTexts(std::string_view table, std::initializer_list<LabelText> labels, LineBreaks breaks, bool languageFont,
               RepeatedRow keep) {
    for (const auto& [id, label] : labels) {
        const auto text = textToShow(table, id, keep);
        if (languageFont)
            setText(label, text ? breakLines(*text, breaks) : std::string(label->text()));
        else if (text)
            label->setText(breakLines(*text, breaks));
    }
}

}  // namespace

void setTexts(std::string_view table, std::initializer_list<LabelText> labels, RepeatedRow keep, LineBreaks breaks) {
    fillTexts(table, labels, breaks, true, keep);
}

void setTextsInLayoutFont(std::string_view table, std::initializer_list<LabelText> labels, RepeatedRow keep) {
    fillTexts(table, labels, LineBreaks::None, false, keep);
}
