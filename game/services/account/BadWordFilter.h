#pragma once

#include <string>
#include <string_view>

#include "engine/serial/Json.h"
#include "game/services/account/IBadWordFilter.h"

namespace game {

// The nickname filter over the word lists of "Config/bad_words": one section per language and "dflt"
// for all. Matching is ICU regex over UTF-16; lower-casing follows the language's locale. A list entry
// whose expression does not compile is skipped and logged. Main thread only.
class BadWordFilter : public IBadWordFilter {
public:
    static constexpr const char* BAD_WORDS_FILE_PATH = "Config/bad_words";
    static constexpr char delimeters = ' ';

    // Loads the resource; a missing or broken one leaves the filter empty (every name valid), logged.
    void Init() override;
    // Takes the word lists from text (the stand-in backend reads the same file this way).
    bool InitFromText(const std::string& text);
    bool IsWordValid(const std::string& word, const std::string& language) override;

    static bool IsStringValidForJsonNode(const std::string& sentence, const engine::Json& section);
    static std::string ReplaceWithRegexFakeLetters(std::string_view key);

private:
    engine::Json _wordListNode;
};

}  // namespace game
