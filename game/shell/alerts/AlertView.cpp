/*
 * Runs a toast from its sequence to its removal. Completion, an early stop and outside destruction
 * all reach Report, which hands the text on once.
 */
#include "game/shell/alerts/AlertView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

void AlertView::Play(engine::Sequence sequence) {
    _sequence = std::move(sequence);
    // A Ref, so a callback that comes after the toast is gone does nothing.
    engine::Ref<AlertView> self(this);
    _sequence.SetTarget(this).OnComplete([self] {
        if (auto* view = self.get()) {
            view->Recycle();
        }
    });
}

void AlertView::StopAnimation() {
    _sequence.Complete();
}

void AlertView::Recycle() {
    if (_recycled) {
        return;
    }
    Report();
    if (auto* engine = engine::Engine::Current(); engine && gameObject()) {
        engine->Destroy(gameObject());
    }
}

void AlertView::OnDestroy() {
    Report();
}

void AlertView::Report() {
    if (_recycled) {
        return;
    }
    // Set before the callback runs, so IsRunning() is already false inside it.
    _recycled = true;
    if (auto done = std::move(_onComplete)) {
        done(_text);
    }
}

}  // namespace game
