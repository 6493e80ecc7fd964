/*
 * Judges a nickname against JSON word lists. The name is lower-cased and stripped of punctuation,
 * then checked against the section of the player's language and the shared "dflt" section; a hit
 * in either rejects it. Within a section a whitelist hit ends the check in the name's favour, and
 * otherwise single words, the joined text and free expressions are tried in that order. Init or
 * InitFromText must have filled the list first, since an empty list accepts every name.
 */
#include "game/services/account/BadWordFilter.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <stdexcept>
#include <vector>

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/utils/RegexUtil.h"
#include "game/services/data/GameResources.h"

namespace game {

namespace {

std::string LowerCase(const std::string& text, const std::string& language) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    u.toLower(icu::Locale(language.c_str()));
    std::string out;
    u.toUTF8String(out);
    return out;
}

// Works byte by byte, which keeps UTF-8 intact: the removed characters are all ASCII, and no byte
// of a multi-byte character is. Blanks stay, because the word split needs them: "a.b c!" becomes
// "ab c".
std::string WithoutPunctuation(const std::string& text) {
    static constexpr std::string_view kRemoved = "_+,-.!@#$%^&*();\\/|<>\"'";
    std::string out;
    for (char c : text) {
        if (kRemoved.find(c) == std::string_view::npos) {
            out += c;
        }
    }
    return out;
}

// A missing key or a value that is no array counts as an empty list, and entries that are not text
// are passed over, so a section may leave out lists it does not need.
std::vector<std::string> Entries(const engine::Json& section, const char* key) {
    std::vector<std::string> out;
    auto it = section.find(key);
    if (it == section.end() || !it->is_array()) {
        return out;
    }
    for (const auto& entry : *it) {
        if (entry.is_string()) {
            out.push_back(entry.get<std::string>());
        }
    }
    return out;
}

// A list entry that is no valid expression is skipped: one bad entry must not let every name through
// or stop every name.
bool Matches(const std::string& text, const std::string& pattern) {
    try {
        return RegexUtil::IsMatch(text, pattern);
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::USER_INFO, "BadWordFilter > Skipping the entry {0}: {1}", pattern,
                          e.what());
        return false;
    }
}

}  // namespace

void BadWordFilter::Init() {
    std::string error;
    auto text = GameResources::LoadText(BAD_WORDS_FILE_PATH, &error);
    if (!text) {
        LogManager::Error(LogTags::USER_INFO, "BadWordFilter > No word list: {0}", error);
        _wordListNode = engine::Json();
        return;
    }
    InitFromText(*text);
}

// Replaces the whole list. On a failure the list loaded earlier is dropped too, so the filter then
// accepts every name.
bool BadWordFilter::InitFromText(const std::string& text) {
    auto parsed = engine::TryParseJson(text);
    if (!parsed || !parsed->is_object()) {
        LogManager::Error(LogTags::USER_INFO, "BadWordFilter > The word list is not a JSON object");
        _wordListNode = engine::Json();
        return false;
    }
    _wordListNode = std::move(*parsed);
    return true;
}

bool BadWordFilter::IsWordValid(const std::string& word, const std::string& language) {
    if (!_wordListNode.is_object() || _wordListNode.empty()) {
        return true;
    }
    const std::string cleaned = WithoutPunctuation(LowerCase(word, language));
    // The sections are judged apart: a whitelist hit in the language section does not spare the
    // name from "dflt". An absent section counts as passed.
    for (const std::string& key : {language, std::string("dflt")}) {
        auto it = _wordListNode.find(key);
        if (it != _wordListNode.end() && it->is_object() && !IsStringValidForJsonNode(cleaned, *it)) {
            return false;
        }
    }
    return true;
}

// Expects text already lower-cased and stripped, as IsWordValid prepares it; a direct caller must
// do the same.
bool BadWordFilter::IsStringValidForJsonNode(const std::string& sentence, const engine::Json& section) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Splits at each blank into at most 100 parts, the last holding the rest with its blanks. Two
    // blanks in a row give an empty part: "ab  c" yields "ab", "" and "c".
    while (parts.size() < 99) {
        const auto blank = sentence.find(delimeters, start);
        if (blank == std::string::npos) {
            break;
        }
        parts.push_back(sentence.substr(start, blank - start));
        start = blank + 1;
    }
    parts.push_back(sentence.substr(start));
    std::string compact;
    for (char c : sentence) {
        if (c != delimeters) {
            compact += c;
        }
    }

    // Must run before the reject lists, since it overrules them. The entry may sit anywhere in the
    // joined text, so a short one clears many names and an empty one would clear all.
    for (const auto& entry : Entries(section, "whitelist")) {
        if (compact.find(entry) != std::string::npos) {
            return true;
        }
    }
    for (const auto& entry : Entries(section, "justWord")) {
        const std::string pattern = ReplaceWithRegexFakeLetters(entry);
        for (const auto& part : parts) {
            if (Matches(part, pattern)) {
                return false;
            }
        }
    }
    // Compared as plain text with the blanks removed, so spacing a word out does not hide it: "x y
    // z" is searched as "xyz".
    for (const auto& entry : Entries(section, "wholeSentence")) {
        if (compact.find(entry) != std::string::npos) {
            return false;
        }
    }
    for (const auto& entry : Entries(section, "regex")) {
        if (Matches(compact, entry)) {
            return false;
        }
    }
    return true;
}

// Turns a list word into an expression that also accepts look-alike characters: "to" becomes "^[t
// 7][o 0]", which fits "to" and "70". Only the start is anchored. Blanks in the entry are dropped.
std::string BadWordFilter::ReplaceWithRegexFakeLetters(std::string_view key) {
    std::string out = "^";
    for (char c : key) {
        switch (c) {
            case ' ':
                break;
            case 'a':
                out += "[a @]";
                break;
            case 'b':
                out += "[b I3 l3]";
                break;
            case 'c':
                out += "(?:[c (]|[k])";
                break;
            case 'd':
                out += "[d]";
                break;
            case 'e':
                out += "[e 3]";
                break;
            case 'f':
                out += "(?:[f]|[ph])";
                break;
            case 'g':
                out += "[g 6]";
                break;
            case 'i':
                out += "[i I l 1]";
                break;
            case 'k':
                out += "(?:[c ( q]|[k])";
                break;
            case 'l':
                out += "[l 1]";
                break;
            case 'o':
                out += "[o 0]";
                break;
            case 's':
                out += "[s $ 5]";
                break;
            case 't':
                out += "[t 7]";
                break;
            case 'u':
                out += "[u v]";
                break;
            case 'v':
                out += "[v u]";
                break;
            case 'w':
                out += "[w vv]";
                break;
            case 'z':
                out += "[z 2]";
                break;
            // Other bytes pass unchanged, so accented letters survive, and an expression sign in
            // an entry keeps its special meaning.
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace game
