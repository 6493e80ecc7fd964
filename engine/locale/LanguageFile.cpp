/*
 * Turns the JSON text of a translation file into a LanguageFile. Parse checks the document from
 * the outside in, and the first structural problem ends it through Fail; only then are the texts
 * copied, where a bad entry costs just a warning.
 */
#include "engine/locale/LanguageFile.h"

#include "engine/serial/Json.h"

namespace engine {

namespace {

// Lets Parse refuse in one statement, whether or not the caller wants the reason.
std::optional<LanguageFile> Fail(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
    return std::nullopt;
}

}  // namespace

std::optional<LanguageFile> LanguageFile::Parse(std::string_view json, std::string* error) {
    std::string parseError;
    auto parsed = ParseJson(json, &parseError);
    if (!parsed) {
        return Fail(error, parseError);
    }
    nlohmann::json& doc = *parsed;
    if (!doc.is_object()) {
        return Fail(error, "the top level is not an object");
    }
    const auto culture = doc.find("culture");
    // The order matters: get_ref throws on a value that is not a string, so the type is tested
    // first. An empty code is refused, while an empty "name" passes.
    if (culture == doc.end() || !culture->is_string() || culture->get_ref<const std::string&>().empty()) {
        return Fail(error, "\"culture\" is missing or not a text");
    }
    const auto name = doc.find("name");
    if (name == doc.end() || !name->is_string()) {
        return Fail(error, "\"name\" is missing or not a text");
    }
    const auto texts = doc.find("texts");
    if (texts == doc.end() || !texts->is_object()) {
        return Fail(error, "\"texts\" is missing or not an object");
    }

    LanguageFile file;
    file.culture = {culture->get<std::string>(), name->get<std::string>()};
    for (const auto& [key, value] : texts->items()) {
        if (!value.is_string()) {
            file.warnings.push_back("text of \"" + key + "\" is not a string");
            continue;
        }
        file.texts.emplace(key, value.get<std::string>());
    }
    return file;
}

}  // namespace engine
