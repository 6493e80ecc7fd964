/*
 * Creates notices from templates, shows them and removes them. Preparing parks a new notice far
 * away at scale zero and remembers its scale; showing restores that scale, centres the notice and
 * turns on the dark layer. Only the internet notice is kept in a field, which lets it be hidden
 * later and blocks a duplicate.
 */
#include "game/shell/scenes/SplashDialogManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

engine::GameObject* SplashDialogManager::PrepareForShow(const std::string& prefab) {
    engine::Engine& engine = engine::Engine::Get();
    engine::GameObject* dialog =
        engine.HasTemplate(prefab) ? engine.Instantiate(prefab, transform()) : nullptr;
    if (!dialog) {
        LogManager::Error(LogTags::SCENE, "SplashDialogManager > No notice \"{0}\" to show", prefab);
        return nullptr;
    }
    dialog->transform()->setLocalPosition({});
    dialog->transform()->setLocalEulerAngles({});
    dialog->transform()->setPosition({kParkedAt, kParkedAt, kParkedAt});
    // Must be read before the scale is zeroed below. There is one field for all notices, so a
    // notice has to be shown before another is prepared, or it would get the other's scale.
    const engine::Vector3 scale = dialog->transform()->localScale();
    // Parked at scale 0; the template's own scale comes back when it is shown.
    parkedScale_ = scale;
    dialog->transform()->setLocalScale({});
    if (auto* canvas = dialog->GetComponent<engine::Canvas>()) {
        canvas->setWorldCamera(CurrentCamera.get());
        canvas->setSortingLayerName("VeryFront");
        canvas->setSortingOrder(kSortingOrder);
    }
    return dialog;
}

// A null notice returns before the dark layer is touched, so a failed preparation does not darken
// the screen.
void SplashDialogManager::ShowDialog(engine::GameObject* dialog) {
    if (!dialog) {
        return;
    }
    dialog->transform()->setLocalScale(parkedScale_);
    dialog->transform()->setPosition({});
    if (BlackBackground) {
        BlackBackground->SetActive(true);
    }
}

// Accepts null: nothing is destroyed then, but the dark layer is still turned off.
void SplashDialogManager::HideDialog(engine::GameObject* dialog) {
    if (dialog) {
        engine::Engine::Get().Destroy(dialog);
    }
    if (BlackBackground) {
        BlackBackground->SetActive(false);
    }
}

void SplashDialogManager::ShowInternetConnectionRequiredDialog() {
    // One notice at a time: a second request while it is up keeps the first.
    if (_internetConnectionDialog) {
        return;
    }
    // Stays null when the template is unknown, so the next request tries again.
    _internetConnectionDialog = PrepareForShow(InternetRequiredDialogPrefab);
    ShowDialog(_internetConnectionDialog.get());
}

void SplashDialogManager::HideInternetConnectionRequiredDialog() {
    HideDialog(_internetConnectionDialog.get());
    _internetConnectionDialog = nullptr;
}

void SplashDialogManager::ShowDeviceBannedDialog() {
    ShowDialog(PrepareForShow(DeviceBannedDialogPrefab));
}

}  // namespace game
