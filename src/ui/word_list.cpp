/*
 * Decides whether a typed nickname may be used. Its spaces are dropped first, then an empty rest
 * is refused, and what remains must contain no blocked entry and consist of permitted letters
 * alone. The list is loaded at each check, and a missing one has its own result, apart from a
 * refusal.
 */
#include "ui/word_list.h"

#include "content/assetbundle_mgr.h"
#include "engine/core/strings.h"

#include <boost/locale/utf.hpp>

namespace {

bool isNicknameLetter(char32_t letter) {
    const auto within = [letter](char32_t first, char32_t last) { return letter >= first && letter <= last; };
    return within('a', 'z') || within('A', 'Z') || within('0', '9') || within(0x3040, 0x30FC) || within(0x4E00, 0x9FFF);
}

bool hasOnlyNicknameLetters(std::string_view text) {
    for (auto next = text.begin(); next != text.end();) {
        // Decoding moves next past one whole letter. Malformed UTF-8 yields a marker value above
        // all the permitted ranges, so it is refused like a wrong letter.
        if (!isNicknameLetter(boost::locale::utf::utf_traits<char>::decode(next, text.end()))) return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::string>> blockedWords() {
    const auto list = assetbundleMgr::inst()->LoadFrom<TextAsset>("data", "japaneseng");
    if (!list) return std::nullopt;
    std::vector<std::string> words = split(replaceAll(list->text, "\r", ""), '\n');
    // An empty entry is contained in every text and would refuse every nickname.
    std::erase(words, "");
    return words;
}

bool containsAnyOf(std::string_view text, const std::vector<std::string>& words) {
    return std::ranges::any_of(words, [text](const std::string& word) { return contains(text, word); });
}

std::string withoutSpaces(std::string_view typed) { return replaceAll(typed, " ", ""); }

NicknameCheck checkNickname(std::string_view typed) {
    const std::string nickname = withoutSpaces(typed);
    if (nickname.empty()) return NicknameCheck::Refused;
    const auto words = blockedWords();
    if (!words) return NicknameCheck::NoWordList;
    const bool acceptable = !containsAnyOf(nickname, *words) && hasOnlyNicknameLetters(nickname);
    return acceptable ? NicknameCheck::Accepted : NicknameCheck::Refused;
}
