/*
 * Plays the reward popup as a chain of tweens, each step started by the completion of the one
 * before. Init and Init1 set the picture and its scale, then Appear, FlyOut and FlyToBag run in
 * turn; the count form goes on through BagBump, the sprite form straight to BagExit, and both end
 * in Close. With all parts present the count form lasts about 2.5 s (0.25 + 0.75 + 0.25 + 0.5 +
 * 0.5 + 0.25) and the sprite form about 2 s. The chain's callbacks hold a Ref and test it, because
 * the popup may be gone when they fire.
 */
#include "game/shell/dialogs/WindowGetProp.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

using engine::Ease;
using engine::RenderTweens;
using engine::Tweens;

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) {
        object->SetActive(on);
    }
}

// Changes only the alpha, so the graphic keeps its own tint.
void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) {
        graphic->setColor(graphic->color().WithAlpha(alpha));
    }
}

}  // namespace

void WindowGetProp::Init(InventoryItemType sp, int count, Action cancel, const GameImageResource* images) {
    if (cancel) {
        Action previous = std::move(Cancel);
        // Chains the new action behind one already set, so neither is lost: the earlier runs
        // first, then this one. An empty cancel leaves the existing action untouched.
        Cancel = [previous = std::move(previous), cancel = std::move(cancel)] {
            if (previous) {
                previous();
            }
            cancel();
        };
    }
    if (Prop) {
        engine::SpritePtr picture;
        if (images) {
            picture = sp == InventoryItemType::Coin ? images->GetDiamondSprite(count)
                                                    : images->GetInventorySpriteByType(sp);
        }
        if (!picture) {
            LogManager::Warning(LogTags::DIALOG, "WindowGetProp > no picture for item type {0}",
                                static_cast<int>(sp));
        }
        Prop->setSprite(picture);
        // Must come before the size is read: the scale below is worked out from the sprite's
        // native size, not from the size the template was laid out with.
        Prop->SetNativeSize();
        const engine::Vector2 size = static_cast<engine::RectTransform*>(Prop->transform())->sizeDelta();
        const float longer = std::max(size.x, size.y);
        // A 436 by 200 picture gets 218 / 436 = 0.5 and one of 109 by 50 gets 2, so small pictures
        // grow as well. A zero size keeps scale 1 and avoids dividing by zero.
        propScale_ = longer > 0.f ? PropSize / longer : 1.f;
    }
    const std::string plus = "+" + std::to_string(count);
    if (Count) {
        Count->setText(plus);
    }
    if (BagCount) {
        BagCount->setText(plus);
    }
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        canvas->setOverrideSorting(true);
        canvas->setSortingLayerName("VeryFront");
    }
    Appear(true);
}

void WindowGetProp::Init1(engine::SpritePtr sp) {
    if (Prop) {
        Prop->setSprite(std::move(sp));
    }
    // This form ignores PropSize and shows the sprite at scale 1.
    propScale_ = 1.f;
    Show(BagLight, true);
    if (Count) {
        engine::GameObject* count = Count->gameObject();
        count->SetActive(false);
        engine::Engine::Get().Destroy(count);
    }
    Appear(false);
}

void WindowGetProp::Appear(bool withCount) {
    // The count is faded in only after the picture has popped up; the 0.75 s wait starts at that
    // same moment, so the 0.5 s fade is over before FlyOut begins.
    engine::Ref<WindowGetProp> self(this);
    if (Mask) {
        Mask->setColor(engine::Color::black().WithAlpha(0.f));
        RenderTweens::Fade(Mask.get(), 0.6f, 0.5f);
    }
    Show(Light, true);
    if (!Prop) {
        return;
    }
    engine::Transform* picture = Prop->transform();
    picture->setLocalScale({0.f, 0.f, 0.f});
    Tweens::Scale(picture, propScale_, 0.25f).SetEase(Ease::OutBack).OnComplete([self, withCount] {
        if (!self) {
            return;
        }
        if (withCount && self->Count) {
            self->Count->gameObject()->SetActive(true);
            SetAlpha(self->Count.get(), 0.f);
            RenderTweens::Fade(self->Count.get(), 1.f, 0.5f);
        }
        Tweens::DelayedCall(self.get(), 0.75f, [self, withCount] {
            if (self) {
                self->FlyOut(withCount);
            }
        });
    });
}

void WindowGetProp::FlyOut(bool withCount) {
    engine::Ref<WindowGetProp> self(this);
    if (Light) {
        if (auto* glow = Light->GetComponent<engine::CanvasGroup>()) {
            glow->setAlpha(1.f);
            RenderTweens::Fade(glow, 0.f, 0.25f);
        }
    }
    Show(Particle, false);
    if (withCount && Count) {
        RenderTweens::Fade(Count.get(), 0.f, 0.5f);
    }
    // Without a bag there is nowhere to fly to, so the popup ends here and the close action still
    // runs.
    if (!Bag) {
        Close();
        return;
    }
    Bag->gameObject()->SetActive(true);
    Bag->setLocalScale({0.f, 0.f, 0.f});
    Tweens::Scale(Bag.get(), 1.f, 0.25f).SetEase(Ease::OutBack).OnComplete([self, withCount] {
        if (!self) {
            return;
        }
        // With a count the bag bumps and shows it; the sprite form's bag leaves at once.
        self->FlyToBag([self, withCount] {
            if (!self) {
                return;
            }
            if (withCount) {
                self->BagBump();
            } else {
                self->BagExit();
            }
        });
    });
}

void WindowGetProp::BagExit() {
    engine::Ref<WindowGetProp> self(this);
    if (!Bag) {
        Close();
        return;
    }
    Tweens::Scale(Bag.get(), 0.f, 0.25f).SetEase(Ease::OutExpo).OnComplete([self] {
        if (self) {
            self->Close();
        }
    });
}

void WindowGetProp::FlyToBag(Action arrived) {
    // With either end of the flight missing, arrived runs at once, so the chain carries on instead
    // of stalling.
    if (!Prop || !Bag) {
        arrived();
        return;
    }
    engine::Transform* picture = Prop->transform();
    // Shrink and move both take 0.5 s, so the picture vanishes as it reaches the bag; only the
    // move reports arrival, which keeps arrived to a single call.
    Tweens::Scale(picture, 0.f, 0.5f).SetEase(Ease::InQuart);
    Tweens::Move(picture, Bag->position(), 0.5f).SetEase(Ease::InCirc).OnComplete(std::move(arrived));
}

void WindowGetProp::BagBump() {
    engine::Ref<WindowGetProp> self(this);
    Show(BagLight, true);
    if (BagCount) {
        BagCount->gameObject()->SetActive(true);
        Tweens::LocalMoveY(BagCount->transform(), 200.f, 0.5f);
        // The rising count's fade is what leads to BagExit. It takes 0.5 s while the bump below is
        // done after 0.2 s, so the two don't scale the bag at the same time.
        RenderTweens::Color(BagCount.get(), engine::Color::black().WithAlpha(0.f), 0.5f)
            .SetEase(Ease::InQuint)
            .OnComplete([self] {
                if (self) {
                    self->BagExit();
                }
            });
    }
    Tweens::Scale(Bag.get(), engine::Vector3{1.2f, 1.2f, 1.f}, 0.1f).SetEase(Ease::Linear).OnComplete([self] {
        if (!self) {
            return;
        }
        Show(self->BagLight, false);
        if (self->Bag) {
            Tweens::Scale(self->Bag.get(), 1.f, 0.1f).SetEase(Ease::Linear);
        }
    });
    // With no count text there is no fade to end the chain, so a timer of the same length closes
    // the popup, without the shrinking exit.
    if (!BagCount) {
        Tweens::DelayedCall(this, 0.5f, [self] {
            if (self) {
                self->Close();
            }
        });
    }
}

void WindowGetProp::Close() {
    if (closed_) {
        return;
    }
    // Set before the action runs, so a second Close, even one made from inside that action, does
    // nothing and the action runs at most once.
    closed_ = true;
    LogManager::Debug(LogTags::DIALOG, "WindowGetProp > Close");
    engine::Engine::Get().Destroy(gameObject());
    // Moved into a local first, so the call doesn't run a function stored in the popup being
    // destroyed.
    if (Action cancel = std::move(Cancel)) {
        cancel();
    }
}

void WindowGetProp::DoColorA(float EndNum, Action ac) {
    if (!Mask) {
        // Without a mask there is nothing to fade, but ac still runs, at once, so a caller waiting
        // on it goes on.
        if (ac) {
            ac();
        }
        return;
    }
    Mask->setColor(Mask->color().WithAlpha(0.f));
    RenderTweens::Fade(Mask.get(), EndNum, 2.f).OnComplete(std::move(ac));
}

}  // namespace game
