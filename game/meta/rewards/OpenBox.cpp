/*
 * Plays the chest as a chain in which each step starts the next. Init fills the hidden slots and
 * starts the flight, the flight's end plays the "show" animation, and its completion calls Opened,
 * which pops the slots out and at last sets AnimState. Only then does PropMove accept a tap, send
 * the rewards off and close the popup half a second later. Update runs beside the chain, drives
 * the mask's darkness through color1, color2 and isClick, and fires BlackAction at full dark.
 * CurReward and rewardData are matched by index throughout.
 */
#include "game/meta/rewards/OpenBox.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/services/events/EventCenter.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

using engine::Ease;
using engine::Tweens;
using engine::Vector3;

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// A point along straight segments at share t of the whole length.
Vector3 AlongPath(const std::vector<Vector3>& points, float t) {
    // The list must hold at least one point, because back() on an empty vector is undefined.
    float total = 0.f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        total += (points[i] - points[i - 1]).magnitude();
    }
    // A single point, or points that all coincide, have no length to share out, so the end point
    // is the answer.
    if (total <= 0.f) {
        return points.back();
    }
    // With segments of 30 and 10, t = 0.9 leaves 36 to walk: the first segment takes 30 and the
    // remaining 6 is 0.6 of the second.
    float left = Clamp01(t) * total;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float length = (points[i] - points[i - 1]).magnitude();
        // The last segment takes whatever is left, so a rounding error cannot run past the end. A
        // segment of zero length yields its end point instead of dividing by zero.
        if (left <= length || i + 1 == points.size()) {
            return Vector3::Lerp(points[i - 1], points[i], length > 0.f ? Clamp01(left / length) : 1.f);
        }
        left -= length;
    }
    return points.back();
}

}  // namespace

const char* OpenBox::SkinOf(int kind) {
    switch (kind) {
        case 0:
            return "blue_baoxiang";
        case 1:
        case 4:
            return "violet_baoxiang";
        case 2:
            return "yellow_baoxiang";
        default:
            return "";
    }
}

void OpenBox::Init(int index, Vector3 startPos, Rewards reward, Action ac, const GameImageResource* images) {
    rewardData = std::move(reward);
    engine::Ref<OpenBox> self(this);
    if (Box) {
        Box->setPosition(startPos);
        // The chest starts small; the scale tween at the end of Init grows it to full size.
        Box->setLocalScale({0.3f, 0.3f, 1.f});
    }
    if (BoxSpine) {
        BoxSpine->SetSkin(SkinOf(index));
        BoxSpine->SetAnimation(0, "standbytime", true);
    }
    if (ac) {
        // An action already set is kept and runs before the new one. It is moved out first because
        // the new function, which replaces it, has to own it.
        Action previous = std::move(BlackAction);
        BlackAction = [previous = std::move(previous), ac = std::move(ac)] {
            if (previous) {
                previous();
            }
            ac();
        };
    }
    // Two rewards have a slot layout of their own, and every other count uses Reward. The list is
    // copied, so cutting it down below leaves the two layouts whole.
    CurReward = rewardData.size() == 2 ? RewardCount2 : Reward;
    // A wrong count is only logged. Rewards beyond the slots are not shown, and with none the
    // chest still opens and can be tapped away.
    if (rewardData.empty() || rewardData.size() > CurReward.size()) {
        LogManager::Error(LogTags::DIALOG, "OpenBox > {0} rewards, the chest shows one to three",
                          static_cast<int>(rewardData.size()));
    }
    for (std::size_t i = 0; i < CurReward.size(); ++i) {
        engine::GameObject* slot = CurReward[i].get();
        if (!slot) {
            continue;
        }
        slot->SetActive(false);
        // A slot without a reward stays hidden, as Opened does not reach it after the list is cut.
        if (i >= rewardData.size()) {
            continue;
        }
        if (slot->transform()->childCount() > 0 && images) {
            if (auto* picture = slot->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()) {
                picture->setSprite(images->GetInventorySpriteByType(rewardData[i].first));
            }
        }
        if (slot->transform()->childCount() > 1) {
            if (auto* amount = slot->transform()->GetChild(1)->gameObject()->GetComponent<engine::Text>()) {
                amount->setText("+" + std::to_string(rewardData[i].second));
            }
        }
    }
    // Only the slots of real rewards come out.
    CurReward.resize(std::min(CurReward.size(), rewardData.size()));

    // With no chest there is no flight to wait for, so the rewards come out at once.
    if (!Box) {
        Opened();
        return;
    }
    // The path is in local coordinates and starts where the chest was just placed. The waypoints'
    // local positions are used as they are, so they fit only if they share the chest's parent.
    std::vector<Vector3> points{Box->localPosition()};
    for (const auto& waypoint : {path1, path2}) {
        if (waypoint) {
            points.push_back(waypoint->localPosition());
        }
    }
    engine::Ref<engine::Transform> box = Box;
    Tweens::Float(0.f, 1.f, 1.25f,
                  [box, points](float t) {
                      if (box) {
                          box->setLocalPosition(AlongPath(points, t));
                      }
                  })
        .SetTarget(Box.get())
        .SetEase(Ease::OutQuint)
        .OnComplete([self] {
            if (!self) {
                return;
            }
            // Without the skeleton no completion would ever arrive, so the chain goes on directly.
            if (!self->BoxSpine) {
                self->Opened();
                return;
            }
            self->BoxSpine->SetAnimation(0, "show", false);
            // The handler needs its own subscription id to unsubscribe, but the id exists only
            // after Subscribe returns. The shared pointer lets the handler read the value filled
            // in afterwards.
            auto id = std::make_shared<engine::SubscriptionId>();
            *id = self->BoxSpine->Complete.Subscribe(self.get(), [self, id](const engine::TrackEntry& entry) {
                // Other animations on the skeleton may complete too; only the end of "show" opens
                // the chest, and unsubscribing then keeps Opened from running twice.
                if (!self || entry.animation != "show") {
                    return;
                }
                self->BoxSpine->Complete.Unsubscribe(*id);
                self->Opened();
            });
        });
    // Runs alongside the flight, which takes 1.25 s, so the chest is still growing for the last
    // quarter second.
    Tweens::Scale(Box.get(), 1.f, 1.5f);
}

void OpenBox::Opened() {
    engine::Ref<OpenBox> self(this);
    if (BoxSpine) {
        BoxSpine->SetAnimation(0, "daiji", true);
    }
    bool first = true;
    for (const auto& ref : CurReward) {
        engine::GameObject* slot = ref.get();
        if (!slot) {
            continue;
        }
        slot->SetActive(true);
        engine::Transform* t = slot->transform();
        // The slot's own place is read before it is moved to its parent's origin; afterwards it
        // would be lost. The slot then flies from the origin back to that place.
        const Vector3 at = t->position();
        t->setLocalPosition({0.f, 0.f, 0.f});
        t->setLocalScale({0.f, 0.f, 0.f});
        Tweens::Scale(t, 1.f, 0.5f);
        auto move = Tweens::Move(t, at, 0.5f).SetEase(Ease::OutBack);
        // All slots move for the same 0.5 s, so one completion is enough. It raises the tips once
        // and lets taps through 0.75 s after opening, or after 0.5 s without tips.
        if (first) {
            first = false;
            move.OnComplete([self] {
                if (!self) {
                    return;
                }
                if (!self->tips) {
                    self->AnimState = true;
                    return;
                }
                Tweens::LocalMoveY(self->tips.get(), self->tips->localPosition().y + 100.f, 0.25f)
                    .OnComplete([self] {
                        if (self) {
                            self->AnimState = true;
                        }
                    });
            });
        }
    }
    if (first) {
        AnimState = true;  // nothing to show: the tap closes at once
    }
}

void OpenBox::Update() {
    const float dt = engine::Engine::Get().time().deltaTime();
    if (!Mask) {
        return;
    }
    if (isClick) {
        _time -= dt * 2.f;
        value = Clamp01(_time);
    } else if (color1) {
        // Doubling the frame time makes the fade last half a second. The darkness goes from 0.1 to
        // 1, for example 0.55 when _time is 0.5.
        _time += dt * 2.f;
        value = 0.1f + 0.9f * Clamp01(_time);
        if (value >= 1.f) {
            color1 = false;
            color2 = true;
            // Moved into a local, so the member no longer holds the action while it runs.
            if (Action black = std::move(BlackAction)) {
                black();
            }
        }
    } else if (color2) {
        _time -= dt * 2.f;
        // Here _time falls back from about 1, and at 0.4 the darkness is 0.7. At 0.5 the phase
        // ends, and the value holds until the tap.
        value = 0.5f + 0.5f * Clamp01(_time);
        if (value <= 0.5f) {
            color2 = false;
        }
    }
    Mask->setColor(engine::Color::black().WithAlpha(value));
}

// Both kinds of lives share one counter. The result may be null, and then PropMove leaves that
// reward where it is.
engine::Transform* OpenBox::TargetOf(InventoryItemType type) const {
    switch (type) {
        case InventoryItemType::Life:
        case InventoryItemType::UnlimitedLives:
            return LifePos.get();
        case InventoryItemType::Coin:
            return DiamondPos.get();
        default:
            return PropPos.get();
    }
}

void OpenBox::PropMove() {
    if (!AnimState || isClick) {
        return;
    }
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    // Blocks further taps and also switches Update to its fade-out branch.
    isClick = true;
    if (Box) {
        Box->gameObject()->SetActive(false);
    }
    if (tips) {
        // Undoes the rise of 100 that Opened gave the tips.
        Tweens::LocalMoveY(tips.get(), tips->localPosition().y - 100.f, 0.25f);
    }
    // Init cut CurReward to at most the number of rewards, which keeps rewardData[i] in range.
    for (std::size_t i = 0; i < CurReward.size(); ++i) {
        engine::Transform* target = TargetOf(rewardData[i].first);
        if (CurReward[i] && target) {
            Tweens::Move(CurReward[i]->transform(), target->position(), 0.5f);
        }
    }
    engine::Ref<OpenBox> self(this);
    // The delay equals the duration of the moves above, so the popup goes as the rewards arrive.
    Tweens::DelayedCall(this, 0.5f, [self] {
        if (self) {
            self->Close();
        }
    });
}

void OpenBox::Close() {
    // The rewards were granted before the chest opened; the counters behind it refresh now.
    EventCenter::BroadCast(EventType::UpdateCoin);
    EventCenter::BroadCast(EventType::LifeUpdate);
    engine::Engine::Get().Destroy(gameObject());
}

}  // namespace game
