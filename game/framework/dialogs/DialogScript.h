#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
}

namespace game {

// Base of every dialog and full-screen page. Whoever opens a dialog subscribes its OK and cancel
// handlers; the dialog manager installs the closer (CloseMethod) that animates the dialog away, runs
// the handlers it is given, and destroys the dialog. The one rule here: the first OK, cancel or close
// stops the dialog taking taps and hands the closer the dialog's object and the handlers of that
// moment; every later request does nothing (the buttons still play their sound).
class DialogScript : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::GameObject> ParentGO;
    engine::Ref<engine::Canvas> DialogCanvas;

    engine::Event<> OnOkButtonClickedEvents;
    engine::Event<> OnCancelButtonClickedEvents;
    engine::Event<engine::GameObject*, Action> CloseMethod;

    bool AlreadyCloseAndExecute() const;
    void AlreadyCloseAndExecute(bool value) { _alreadyCloseAndExecute = value; }
    // Unix seconds of the first call, the same on every later one.
    std::int32_t GetDialogId();
    std::int32_t RenewDialogId();

    void ResetEvents();
    // action none: the closer gets no handlers to run.
    void CloseAndExecute(Action action);
    void CloseDialog() { CloseAndExecute(nullptr); }
    virtual void OkClicked();
    virtual void CancelClicked();
    virtual void BackButtonClicked() { CancelClicked(); }
    // Once only: stops taps and runs the handlers; the dialog stays and the base closes no more.
    void OkClickedWithoutClosing();
    void CancelClickedWithoutClosing();

    void Start() override;
    virtual void ExecuteBeforeDestory() {}
    virtual void Translate() {}

private:
    void StopTaps();
    void RunWithoutClosing(const engine::Event<>& handlers);
    static Action Snapshot(const engine::Event<>& handlers);

    std::int32_t DialogId = 0;
    bool _alreadyCloseAndExecute = false;
};

}  // namespace game
