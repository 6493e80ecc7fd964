#pragma once

#include "engine/core/Event.h"

namespace game {

class IDialogManager;

// One job of the dialog queue: Execute shows its dialog, and the job raises JobComplete once when the
// dialog is done; until then the queue starts no other job.
class BasicJob {
public:
    explicit BasicJob(IDialogManager* dialogManager) : CurrentDialogManager(dialogManager) {}
    virtual ~BasicJob() = default;

    IDialogManager* CurrentDialogManager;
    engine::Event<> JobComplete;

    void OnJobComplete() { Raise(); }
    virtual void OnOkAction() { Raise(); }
    virtual void OnCancelAction() { Raise(); }
    virtual void Execute() = 0;

private:
    void Raise() {
        if (!JobComplete.Empty()) {
            JobComplete.Invoke();
        }
    }
};

}  // namespace game
