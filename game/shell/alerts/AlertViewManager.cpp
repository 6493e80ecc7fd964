/*
 * Spawns toasts from their templates and tracks them by text. The static calls go to the manager
 * that woke last; it finishes any toast with the same text, spawns and starts the new one, then
 * stores it in the map. When a toast reports its end, the callback from EndAction removes the
 * entry, unless a newer toast with that text is still running.
 */
#include "game/shell/alerts/AlertViewManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/StaticReset.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/services/pool/GenericObjectPool.h"
#include "game/shell/alerts/AlertViewCamera.h"
#include "game/shell/alerts/AlertViewUI.h"

namespace game {

const bool AlertViewManager::registered_ = engine::StaticReset::Register(
    ResetLayer::Shell, "AlertViewManager", [] { AlertViewManager::_currentAlertViewManager.reset(); });

float AlertViewManager::DefaultMoveCurve(float t) {
    // Quick start, soft landing.
    const float u = 1.f - t;
    // Halfway through, u is 0.5 and the result is 1 - 0.125 = 0.875, so most of the rise is done
    // early.
    return 1.f - u * u * u;
}

void AlertViewManager::Awake() {
    _currentAlertViewManager = this;
}

void AlertViewManager::OnDestroy() {
    // An older manager destroyed after a newer one woke must not clear the newer one.
    if (_currentAlertViewManager == this) {
        _currentAlertViewManager.reset();
    }
}

void AlertViewManager::ShowAlert(const std::string& text, const engine::Camera* cam,
                                 engine::Vector3 position) {
    if (auto* manager = _currentAlertViewManager.get()) {
        manager->ShowNewAlertCamera(text, cam, position);
    }
}

void AlertViewManager::ShowUIAlert(engine::RectTransform* rectTransform, const std::string& text) {
    if (auto* manager = _currentAlertViewManager.get()) {
        manager->ShowNewAlertUI(rectTransform, text);
    }
}

void AlertViewManager::AlertCompleted(const std::string& key) {
    _alertMap.erase(key);
}

AlertView* AlertViewManager::Current(const std::string& text) const {
    const auto it = _alertMap.find(text);
    // Null both when the text has no entry and when its toast has already been destroyed.
    return it == _alertMap.end() ? nullptr : it->second.get();
}

void AlertViewManager::FinishSameText(const std::string& text) {
    const auto it = _alertMap.find(text);
    if (it == _alertMap.end()) {
        return;
    }
    // A toast destroyed with its parent is only forgotten.
    if (AlertView* running = it->second.get()) {
        running->StopAnimation();
    }
    // Erased by key, because stopping the toast runs its completion, which may already have
    // removed the entry and left the iterator invalid.
    _alertMap.erase(text);
}

AlertView::Completion AlertViewManager::EndAction() {
    // Held as a Ref because a toast can end after its manager is gone.
    engine::Ref<AlertViewManager> self(this);
    return [self](const std::string& text) {
        auto* manager = self.get();
        if (!manager) {
            return;
        }
        // Only the toast the map holds may clear its entry; a finished older one has been replaced.
        const auto it = manager->_alertMap.find(text);
        // The toast that reports has already marked itself recycled, so its own entry reads as not
        // running here and is removed.
        if (it != manager->_alertMap.end() && (!it->second || !it->second->IsRunning())) {
            manager->AlertCompleted(text);
        }
    };
}

void AlertViewManager::ShowNewAlertCamera(const std::string& text, const engine::Camera* cam,
                                          engine::Vector3 position) {
    FinishSameText(text);
    engine::GameObject* object = GenericObjectPool::Spawn(AlertViewPrefab);
    auto* view = object ? object->GetComponent<AlertViewCamera>() : nullptr;
    if (!view) {
        LogManager::Error(LogTags::GENERAL, "AlertViewManager > No world toast template \"{0}\"",
                          AlertViewPrefab);
        // A template without the right component would otherwise leave a stray object in the
        // scene.
        if (object) {
            engine::Engine::Get().Destroy(object);
        }
        return;
    }
    view->Init(cam, text, position, EndAction(), MoveCurve);
    // Stored only once the toast has started, so a failed spawn leaves no entry for the text.
    _alertMap[text] = view;
}

void AlertViewManager::ShowNewAlertUI(engine::RectTransform* rectTransform, const std::string& text) {
    // Comes before the rectangle check, so a call with no rectangle still ends the running toast
    // of this text.
    FinishSameText(text);
    if (!rectTransform) {
        LogManager::Warning(LogTags::GENERAL, "AlertViewManager > No rectangle for the toast \"{0}\"", text);
        return;
    }
    // Spawned under the rectangle, so the toast goes when that parent is destroyed; it still
    // reports its text through OnDestroy.
    engine::GameObject* object = GenericObjectPool::Spawn(AlertViewUIPrefab, rectTransform);
    auto* view = object ? object->GetComponent<AlertViewUI>() : nullptr;
    if (!view) {
        LogManager::Error(LogTags::GENERAL, "AlertViewManager > No canvas toast template \"{0}\"",
                          AlertViewUIPrefab);
        if (object) {
            engine::Engine::Get().Destroy(object);
        }
        return;
    }
    view->Init(rectTransform, text, EndAction(), MoveCurve);
    _alertMap[text] = view;
}

}  // namespace game
