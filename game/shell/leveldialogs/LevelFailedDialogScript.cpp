/*
 * Fills a level dialog with its title, level number and score, and follows the screen orientation
 * while the dialog is in view. ArrangePopup is the entry point: it stores the level and camera,
 * sets the texts through the virtual UpdateText and then subscribes the button handlers. Score is
 * read during that call, so it has to be set beforehand.
 */
#include "game/shell/leveldialogs/LevelFailedDialogScript.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/screen/OrientationManager.h"

namespace game {

namespace {

// Where the dialog manager parks a dialog until its turn.
constexpr float kParkedHeight = 1000.f;

}  // namespace

// Static so that the pre-level dialog can use the same wording. A league level joins the
// translated word and the number with a space, while other levels let the translation place the
// number.
std::string LevelFailedDialogScript::LevelNumberText(const LevelData& level) {
    auto& tr = TranslationHelper::Instance();
    if (level.IsLeagueLevel()) {
        return tr.GetTextValue("strStage") + " " + std::to_string(level.LevelNo());
    }
    return tr.GetTextValueWithParams("strLevelNo", std::to_string(level.LevelNo()));
}

void LevelFailedDialogScript::ArrangePopup(const LevelData& currentLevel, const std::string& message,
                                           engine::Camera* uiCamera, Action okButtonClicked,
                                           Action onCancelButtonClicked) {
    CurrentLevel = currentLevel;
    UiCamera = uiCamera;
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
    // Needs UiCamera, so it comes after the assignment above.
    ArrangeForOrientation();
    // Virtual: a derived dialog does its own work here, so its state must be ready before
    // ArrangePopup is called.
    UpdateText(message, currentLevel);
    if (okButtonClicked) {
        OnOkButtonClickedEvents.Subscribe(std::move(okButtonClicked));
    }
    if (onCancelButtonClicked) {
        OnCancelButtonClickedEvents.Subscribe(std::move(onCancelButtonClicked));
    }
}

void LevelFailedDialogScript::ArrangeForOrientation() {
    _isPortrait = OrientationManager::IsPortrait(UiCamera.get());
}

void LevelFailedDialogScript::Update() {
    // A parked dialog sits at exactly this height, so the exact float comparison skips the
    // orientation check until it is moved into view.
    if (transform()->position().y != kParkedHeight) {
        ArrangeForOrientation();
    }
}

void LevelFailedDialogScript::UpdateText(const std::string& title, const LevelData& currentLevel) {
    if (auto* t = LevelFailedText.get()) {
        t->setText(title);
    }
    if (auto* t = LevelNoText.get()) {
        t->setText(LevelNumberText(currentLevel));
    }
    if (auto* t = ScoreText.get()) {
        // Without rich text the colour tags below would show up as plain characters.
        t->setSupportRichText(true);
        t->setText("<color=#3E2320>" + TranslationHelper::Instance().GetTextValue("strScore") +
                   ": </color> <color=#BD000E>" + std::to_string(Score) + "</color>");
    }
}

}  // namespace game
