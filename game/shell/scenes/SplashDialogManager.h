#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

// Full-screen notices of the splash layer, in front of everything while the main scene loads: the
// internet-required notice (the scene transition shows it and takes it down) and the device-banned one.
// A notice is held weakly: once hidden, nothing touches it again.
class SplashDialogManager : public engine::Component {
public:
    static constexpr float kParkedAt = 1000.f;
    static constexpr int kSortingOrder = 32765;

    engine::Ref<engine::Camera> CurrentCamera;
    std::string DeviceBannedDialogPrefab;
    std::string InternetRequiredDialogPrefab;
    // The dark layer behind a shown notice.
    engine::Ref<engine::GameObject> BlackBackground;

    // A new notice from the template, parked out of sight; null (and logged) for an unknown template.
    engine::GameObject* PrepareForShow(const std::string& prefab);
    void ShowDialog(engine::GameObject* dialog);
    void HideDialog(engine::GameObject* dialog);
    void ShowInternetConnectionRequiredDialog();
    void HideInternetConnectionRequiredDialog();
    void ShowDeviceBannedDialog();

    engine::GameObject* InternetConnectionDialog() const { return _internetConnectionDialog.get(); }

private:
    engine::Ref<engine::GameObject> _internetConnectionDialog;
    engine::Vector3 parkedScale_{1.f, 1.f, 1.f};
};

}  // namespace game
