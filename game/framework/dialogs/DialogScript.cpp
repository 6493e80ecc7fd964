/*
 * Routes each button press through one latch, _alreadyCloseAndExecute, so that only the first
 * request acts. The closing path copies the handlers and gives them to CloseMethod to run; the
 * other path runs them directly and leaves the dialog open. Both share the latch, so using one
 * shuts out the other until the setter clears it.
 */
#include "game/framework/dialogs/DialogScript.h"

#include <chrono>

#include "engine/ui/CanvasGroup.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

bool DialogScript::AlreadyCloseAndExecute() const {
    return _alreadyCloseAndExecute || !alive();
}

std::int32_t DialogScript::GetDialogId() {
    // 0 means no id yet.
    if (DialogId == 0) {
        RenewDialogId();
    }
    return DialogId;
}

std::int32_t DialogScript::RenewDialogId() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Whole seconds, so two dialogs numbered within the same second get equal ids.
    DialogId = static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    return DialogId;
}

void DialogScript::ResetEvents() {
    OnOkButtonClickedEvents.Clear();
    OnCancelButtonClickedEvents.Clear();
    CloseMethod.Clear();
}

void DialogScript::StopTaps() {
    // A dialog without a canvas group still ignores repeats, through the latch.
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->setInteractable(false);
    }
}

DialogScript::Action DialogScript::Snapshot(const engine::Event<>& handlers) {
    if (handlers.Empty()) {
        // An empty action lets the closer tell that there is nothing to run.
        return nullptr;
    }
    engine::Event<> copy = handlers;  // handlers subscribed after this press are not run by it
    return [copy] { copy.Invoke(); };
}

void DialogScript::CloseAndExecute(Action action) {
    if (AlreadyCloseAndExecute()) {
        return;
    }
    // Set before the closer is called, so a close request made from inside it returns at the check
    // above.
    _alreadyCloseAndExecute = true;
    LogManager::Debug(LogTags::DIALOG, "DialogScript > {0} : Close And Execute", name());
    StopTaps();
    if (!CloseMethod.Empty()) {
        CloseMethod.Invoke(gameObject(), action);
    }
}

void DialogScript::OkClicked() {
    LogManager::Debug(LogTags::DIALOG, "DialogScript > {0} : Ok Clicked ", name());
    AudioManager::Play(AudioTag::UiClose, PlayMode::Multiple, nullptr, 1.f);
    CloseAndExecute(Snapshot(OnOkButtonClickedEvents));
}

void DialogScript::CancelClicked() {
    LogManager::Debug(LogTags::DIALOG, "DialogScript > {0} : Cancel Clicked", name());
    AudioManager::Play(AudioTag::UiClose, PlayMode::Multiple, nullptr, 1.f);
    CloseAndExecute(Snapshot(OnCancelButtonClickedEvents));
}

void DialogScript::OkClickedWithoutClosing() {
    RunWithoutClosing(OnOkButtonClickedEvents);
}

void DialogScript::CancelClickedWithoutClosing() {
    RunWithoutClosing(OnCancelButtonClickedEvents);
}

void DialogScript::RunWithoutClosing(const engine::Event<>& handlers) {
    if (AlreadyCloseAndExecute()) {
        return;
    }
    // Latched before the handlers run, so a handler that calls CloseDialog has no effect.
    _alreadyCloseAndExecute = true;
    StopTaps();
    if (!handlers.Empty()) {
        handlers.Invoke();
    }
}

void DialogScript::Start() {
    LogManager::Debug(LogTags::DIALOG, "DialogScript > Started {0}", name());
    Translate();
}

}  // namespace game
