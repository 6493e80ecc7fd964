#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace game {

// Locks the rotation when the first scene starts and keeps the lock across scene loads.
class AutoRotateManager : public engine::Component {
public:
    engine::Ref<engine::Camera> LoadingCamera;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Logs and answers whether automatic rotation is on.
    static bool IsAutorotateEnabled();
    static bool IsAutoRotateEnabled() { return false; }
    // "portrait" or "landscape" for the current manager's camera, "null" without a manager.
    static std::string GetOrientationStr();

    static inline bool _autoRotateEnabled = true;
    static inline bool RotateAllowed = false;
    static inline engine::Ref<AutoRotateManager> _currentAutoRotateManager;
};

}  // namespace game
