#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "game/shell/alerts/AlertView.h"

namespace engine {
class RectTransform;
}

namespace game {

// Shows toasts: short texts that pop up, rise and fade out. The same text is never on screen twice:
// asked again while it shows, the running toast is finished first.
class AlertViewManager : public engine::Component {
public:
    static constexpr const char* kWorldTemplate = "AlertViewPrefab";
    static constexpr const char* kCanvasTemplate = "AlertViewUIPrefab";

    std::string AlertViewPrefab = kWorldTemplate;
    std::string AlertViewUIPrefab = kCanvasTemplate;
    // The rise's ease; the world-space toast fades by it too.
    engine::EaseFunction MoveCurve = DefaultMoveCurve;
    engine::Ref<engine::Camera> MyCamera;

    void Awake() override;
    void OnDestroy() override;

    // A toast in world space at position, sized for cam. Does nothing when the scene has no manager.
    static void ShowAlert(const std::string& text, const engine::Camera* cam, engine::Vector3 position);
    // A toast inside rectTransform of a UI canvas. Does nothing when the scene has no manager.
    static void ShowUIAlert(engine::RectTransform* rectTransform, const std::string& text);

    void AlertCompleted(const std::string& key);
    // The toast showing text, or null.
    AlertView* Current(const std::string& text) const;
    static AlertViewManager* Instance() { return _currentAlertViewManager.get(); }

    static float DefaultMoveCurve(float t);

private:
    void ShowNewAlertCamera(const std::string& text, const engine::Camera* cam, engine::Vector3 position);
    void ShowNewAlertUI(engine::RectTransform* rectTransform, const std::string& text);
    // Finishes the toast of the same text, if one still runs.
    void FinishSameText(const std::string& text);
    AlertView::Completion EndAction();

    static inline engine::Ref<AlertViewManager> _currentAlertViewManager;
    static const bool registered_;
    std::map<std::string, engine::Ref<AlertView>> _alertMap;
};

}  // namespace game
