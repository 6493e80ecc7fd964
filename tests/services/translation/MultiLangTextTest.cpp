/*
 * Checks that a MultiLangText component writes the translation of its key into the labels on its
 * own object. The fixture writes a one-language file to a temporary folder and installs a front
 * over it, then Label builds objects whose components read that front as they are created. The
 * tests read the resulting text back from the Text, the TextMesh and the component itself.
 */
#include "game/services/translation/MultiLangText.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/locale/LanguageManager.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/framework/Constants.h"
#include "game/services/translation/TranslationHelper.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

namespace {

using game::MultiLangText;

class MultiLangTextTest : public testing::Test {
protected:
    MultiLangTextTest() {
        std::filesystem::create_directories(dir_.path() / "Localization");
        // In this raw string the JSON escape leaves a backslash and an n in the loaded text, so
        // the expected "Top\nScores" also proves that the front turned the pair into a line break.
        std::ofstream(dir_.path() / "Localization" / "en.json")
            << R"({"culture": "en", "name": "English", "texts": {"title": "Top\\nScores", "level": "Level {0}"}})";
        game::TranslationHelper::Install(std::make_unique<engine::LanguageManager>(
            engine::Resources(dir_.path()), "Localization", [](const char*) { return std::nullopt; }));
    }
    ~MultiLangTextTest() override {
        // The front and Constants::Language are static and outlive the fixture, so without this a
        // later test would start with this one's language.
        game::TranslationHelper::Reset();
        game::Constants::Language = "en";
    }

    // A label object built the way templates build it: fields set before the object wakes.
    engine::GameObject* Label(const std::string& key, std::vector<std::string> params, bool ui, bool scene) {
        engine::GameObject* object = nullptr;
        frames_.engine().Build([&] {
            object = engine::GameObject::CreateUI("Label");
            if (ui) {
                // The placeholder differs from every expected text, so a label that was never
                // localised fails the comparison.
                object->AddComponent<engine::Text>()->setText("editor text");
            }
            if (scene) {
                object->AddComponent<engine::TextMesh>()->setText("editor text");
            }
            auto* multi = object->AddComponent<MultiLangText>();
            multi->Key = key;
            multi->Params = std::move(params);
        });
        return object;
    }

    testing_support::TempDir dir_;
    testing_support::FrameStepper frames_;
};

TEST_F(MultiLangTextTest, LocalisesEveryLabelOnItsObjectWhenCreated) {
    engine::GameObject* both = Label("title", {}, true, true);
    EXPECT_EQ(both->GetComponent<engine::Text>()->text(), "Top\nScores");
    EXPECT_EQ(both->GetComponent<engine::TextMesh>()->text(), "Top\nScores");

    engine::GameObject* withParams = Label("level", {"12"}, true, false);
    EXPECT_EQ(withParams->GetComponent<engine::Text>()->text(), "Level 12");
    EXPECT_EQ(withParams->GetComponent<MultiLangText>()->GetTranslation(), "Level 12");

    // A key with no translation must still replace the editor text, with the key itself.
    engine::GameObject* missing = Label("no.such.key", {}, false, true);
    EXPECT_EQ(missing->GetComponent<engine::TextMesh>()->text(), "no.such.key");
}

TEST_F(MultiLangTextTest, NoLabelOnTheObjectIsFine) {
    engine::GameObject* bare = Label("title", {}, false, false);
    // Runs a frame with neither kind of label present, so an update that relied on one would show
    // up here.
    frames_.Step();
    EXPECT_EQ(bare->GetComponent<MultiLangText>()->GetTranslation(), "Top\nScores");
}

}  // namespace
