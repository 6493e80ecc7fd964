/*
 * Raises the global time scale in two steps while a volley goes on. StartFastForword starts a
 * coroutine that adds up game time, except while paused, and compares it with the two thresholds.
 * The coroutine ends by itself at the second step, but the raised scale stays until
 * ReleaseFastForward resets it together with the overlay and the flags.
 */
#include "game/level/boosters/FastForwardHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Yield.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void FastForwardHandler::Init() {
    ReleaseFastForward();
    SetImageAlpha(0.f);
    ShowImage(false);
    if (info) {
        info->SetActive(false);
    }
    isDone = isPause = false;
}

void FastForwardHandler::ReleaseFastForward() {
    engine::Engine::Get().time().setTimeScale(1.f);
    isDone = false;
    if (routine_ != 0) {
        StopCoroutine(routine_);
        routine_ = 0;
    }
    SetImageAlpha(0.f);
    engine::Tweens::Complete(kTweenId);
    if (info) {
        info->SetActive(false);
    }
    ShowImage(false);
    isPause = false;
}

// Does not clear isDone. After a ramp that reached its second step, ReleaseFastForward has to run
// first, or the new coroutine ends at once.
void FastForwardHandler::StartFastForword() {
    if (routine_ != 0) {
        StopCoroutine(routine_);
    }
    routine_ = StartCoroutine(CoRamp(), "FastForwardHandler.CoRamp");
}

engine::Routine FastForwardHandler::CoRamp() {
    float elapsed = 0.f;
    bool first = false;
    while (!isDone) {
        if (!isPause) {
            // Game time: once sped up, the ramp itself runs faster.
            elapsed += engine::Engine::Get().time().deltaTime();
        }
        // Tested first, so a frame that jumps past both thresholds goes straight to the second
        // factor without the flash. With the default values and no pause, x2 comes after 4 s; the
        // next 6 s of game time then take 3 real seconds, so x3 comes about 7 real seconds in.
        if (elapsed >= secondCondition) {
            engine::Engine::Get().time().setTimeScale(secondFactor);
            if (infoText) {
                infoText->setText("x3");
            }
            isDone = true;
        } else if (elapsed >= firstCondition && !first) {
            // Without this flag each later frame would restart the flash.
            first = true;
            engine::Engine::Get().time().setTimeScale(firstFactor);
            ShowImage(true);
            Flash();
            if (infoText) {
                infoText->setText("x2");
            }
        }
        co_yield nullptr;
    }
    routine_ = 0;
}

void FastForwardHandler::Flash() {
    engine::Tweens::Complete(kTweenId);
    if (!image) {
        return;
    }
    // One pass takes 1 s, up to alpha 0.8 and down to 0; the second pass runs it backwards, so the
    // image flashes twice in 2 s.
    engine::Tweens::NewSequence()
        .Append(engine::RenderTweens::Color(image.get(), engine::Color(1.f, 1.f, 1.f, 0.8f), 0.5f))
        .Append(engine::RenderTweens::Fade(image.get(), 0.f, 0.5f))
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetId(kTweenId);
}

void FastForwardHandler::SetImageAlpha(float alpha) {
    if (image) {
        image->setColor(image->color().WithAlpha(alpha));
    }
}

void FastForwardHandler::ShowImage(bool shown) {
    if (image) {
        image->gameObject()->SetActive(shown);
    }
}

}  // namespace game
