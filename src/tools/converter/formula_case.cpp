// Texts as both spreadsheet programs change their case and compare them, by the Unicode library.
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/strings.h"
#include "tools/converter/formula_values.h"

namespace WorkbookToJson {
namespace {

bool plainLetters(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return uint8_t(c) < 0x80; });
}

// Neither program folds the case of Cherokee letters, whose small letters came late to the tables.
bool isCherokee(UChar32 code) { return (code >= 0x13A0 && code <= 0x13FF) || (code >= 0xAB70 && code <= 0xABBF); }

std::string utf8Of(const icu::UnicodeString& text) {
    std::string bytes;
    text.toUTF8String(bytes);
    return bytes;
}

/// Texts are ordered as the office suite orders them, by the collation of its language, English, without their case:
/// "ǅ" as its two letters, "a" before "á" before "b".
const icu::Collator& collation() {
    static const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(icu::Locale("en", "US"), status));
        if (U_FAILURE(status) || !made) throw std::runtime_error("the Unicode library has no collation of English");
        made->setStrength(icu::Collator::SECONDARY);
        return made;
    }();
    return *collator;
}

}  // namespace

// Lower case as both programs give it: a "Σ" that ends a word is "ς".
std::string lowerCase(const std::string& text) {
    if (plainLetters(text)) return engine::toLower(text);
    icu::UnicodeString changed = icu::UnicodeString::fromUTF8(text);
    changed.toLower(icu::Locale::getRoot());
    return utf8Of(changed);
}

// A letter whose upper case is several letters becomes all of them: "ﬀ" is "FF", "ß" "SS", "ᾳ" "ΑΙ".
std::string upperCase(const std::string& text) {
    if (plainLetters(text)) return engine::toUpper(text);
    icu::UnicodeString changed = icu::UnicodeString::fromUTF8(text);
    changed.toUpper(icu::Locale::getRoot());
    return utf8Of(changed);
}

// Unicode's full folding: "ß" is "ss", "ς" "σ", "ﬀ" "ff", "İ" "i" with a dot above, which is not "i".
std::string foldedCase(const std::string& text) {
    if (plainLetters(text)) return engine::toLower(text);
    icu::UnicodeString source = icu::UnicodeString::fromUTF8(text);
    bool cherokee = false;
    for (int32_t at = 0; at < source.length() && !cherokee; at = source.moveIndex32(at, 1))
        cherokee = isCherokee(source.char32At(at));
    if (!cherokee) return utf8Of(source.foldCase(U_FOLD_CASE_DEFAULT));
    icu::UnicodeString folded;
    for (int32_t at = 0; at < source.length(); at = source.moveIndex32(at, 1)) {
        const UChar32 code = source.char32At(at);
        icu::UnicodeString letter(code);
        if (!isCherokee(code)) letter.foldCase(U_FOLD_CASE_DEFAULT);
        folded += letter;
    }
    return utf8Of(folded);
}

bool sameTexts(const std::string& left, const std::string& right) { return foldedCase(left) == foldedCase(right); }

// Each letter folded to one letter: "ẞ" meets "ß" but neither meets "ss", as in both programs' conditions; a
// Cherokee letter meets only itself, as in their comparisons.
bool sameTextsInCondition(const std::string& left, const std::string& right) {
    if (plainLetters(left) && plainLetters(right)) return engine::equalsIgnoringCase(left, right);
    const auto folded = [](const std::string& text) {
        const icu::UnicodeString source = icu::UnicodeString::fromUTF8(text);
        icu::UnicodeString letters;
        for (int32_t at = 0; at < source.length(); at = source.moveIndex32(at, 1)) {
            const UChar32 code = source.char32At(at);
            letters += isCherokee(code) ? code : u_foldCase(code, U_FOLD_CASE_DEFAULT);
        }
        return letters;
    };
    return folded(left) == folded(right);
}

// Texts that fold alike are equal; others go by the collation, which can hold two texts level that are not equal
// ("ǅ" and "dž"), as both programs hold them: neither comes before the other.
int orderOfTexts(const std::string& left, const std::string& right) {
    if (sameTexts(left, right)) return 0;
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult order = collation().compareUTF8(left, right, status);
    if (U_FAILURE(status)) return foldedCase(left) < foldedCase(right) ? -1 : 1;
    return order == UCOL_LESS ? -1 : order == UCOL_GREATER ? 1 : 0;
}

}  // namespace WorkbookToJson
