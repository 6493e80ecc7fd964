/*
 * Translates one key and writes the result to the labels on the same object. This happens once, in
 * Awake, so Key and Params must be set before then, and a later change to them does not reach the
 * labels.
 */
#include "game/services/translation/MultiLangText.h"

#include "engine/render/TextMesh.h"
#include "engine/text/FormatArg.h"
#include "engine/ui/Text.h"
#include "game/services/translation/TranslationHelper.h"

namespace game {

std::string MultiLangText::GetTranslation() const {
    LanguageManagerWrapper& front = TranslationHelper::Instance();
    // Without Params the text skips the formatter, so braces in it stay as written.
    if (Params.empty()) {
        return front.GetTextValue(Key);
    }
    const std::vector<engine::FormatArg> values(Params.begin(), Params.end());
    return front.GetTextValueWithParams(Key, std::span<const engine::FormatArg>(values));
}

void MultiLangText::Awake() {
    const std::string text = GetTranslation();
    for (engine::Text* label : gameObject()->GetComponents<engine::Text>()) {
        label->setText(text);
    }
    for (engine::TextMesh* label : gameObject()->GetComponents<engine::TextMesh>()) {
        label->setText(text);
    }
}

}  // namespace game
