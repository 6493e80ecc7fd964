/*
 * Sets up one pooled node for the level its section gave it and keeps it in step with the player's
 * progress. Enabling starts a short wait, then Init draws number, stars, look, indicator and
 * avatar, registers the current node with the map group and plays the avatar's hop after progress.
 * From then on Update lets just the current node act: it brings in a return button when it leaves
 * the viewport and sends the buttons away when it is back. A click opens the pre-level window of
 * an unlocked level.
 */
#include "game/meta/map/MapsLevel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/level/ui/LevelManager.h"
#include "game/meta/map/MapGroup.h"
#include "game/meta/map/MapPopAnimation.h"
#include "game/services/events/EventCenter.h"
#include "game/services/pool/ObjectPoolDicManager.h"
#include "game/services/progress/UserLevelDataHelper.h"

namespace game {

namespace {

constexpr float kAvatarLow = 100.f;
constexpr float kAvatarHigh = 120.f;
constexpr float kAvatarBobSeconds = 2.f;
constexpr float kAvatarAnimSpeed = 0.7f;
constexpr float kIntroDelay = 0.4f;

// The instance id keeps the tweens apart, so stopping one node's avatar leaves the others moving.
engine::TweenId BobId(const engine::Object* avatar) {
    return engine::TweenId(std::string("MapAvatarBob") + std::to_string(avatar->instanceId()));
}

}  // namespace

void MapsLevel::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        button->onClick.Subscribe(this, [this] { OnClick(); });
    }
}

void MapsLevel::OnEnable() {
    EventCenter::AddListener(this, EventType::UpdateAvatar, CallBack::Of(this, &MapsLevel::UpdateAvatar));
    // Runs on every enabling, because a pooled copy comes back with another level; curLevel and
    // parent must be set before the node is made active.
    StartCoroutine(InitLater(), "MapsLevel.Init");
}

void MapsLevel::OnDisable() {
    EventCenter::RemoveListener(EventType::UpdateAvatar, CallBack::Of(this, &MapsLevel::UpdateAvatar));
    if (Avatar) {
        engine::Tweens::Kill(BobId(Avatar.get()));
    }
}

engine::Routine MapsLevel::InitLater() {
    co_yield engine::WaitForSeconds{0.01f};
    Init();
    UpdateBack();
}

bool MapsLevel::IsCurrentNode() const {
    // Once progress runs past the last level, the last node still counts as current.
    return curLevel == std::min(UserLevelDataHelper::GetCurrentLevelIndex(), kLastLevelIndex);
}

void MapsLevel::ShowStars(int won, bool slots) {
    for (std::size_t n = 0; n < starArr.size(); ++n) {
        if (starArr[n]) {
            // With won = 2 the stars at 0 and 1 are lit and the rest are hidden.
            starArr[n]->SetActive(static_cast<int>(n) < won);
        }
    }
    for (const auto& slot : grayStarArr) {
        if (slot) {
            slot->SetActive(slots);
        }
    }
}

// Callers use 0 for a level not passed, 1 for the current one and 2 for a passed one. An empty
// entry keeps the present sprite; the index itself is not checked.
void MapsLevel::SetLook(int index) {
    if (auto* image = gameObject()->GetComponent<engine::Image>(); image && type[index]) {
        image->setSprite(type[index]);
    }
}

void MapsLevel::PlayAvatar(std::string_view clip) {
    if (!Avatar) {
        return;
    }
    // Init hides the avatar on nodes that are not current, so it has to be shown before even the
    // outro can be seen.
    Avatar->gameObject()->SetActive(true);
    if (auto* anim = Avatar->gameObject()->GetComponent<MapPopAnimation>()) {
        anim->Play(clip, kAvatarAnimSpeed);
    }
}

void MapsLevel::Init() {
    if (!parent) {
        return;  // an idle copy in the pool
    }
    const int i = UserLevelDataHelper::GetCurrentLevelIndex();
    if (text) {
        text->setText(std::to_string(curLevel + 1));
    }
    const UserLevelData data = UserLevelDataHelper::GetDataOfLevel(curLevel + 1);

    // The indicator stands on the node of the current level only.
    if (ParticleParent) {
        engine::Transform* holder = ParticleParent->transform();
        LevelManager* manager = LevelManager::Instance();
        ObjectPoolDicManager* effects = manager ? manager->EffectPoolDicManager.get() : nullptr;
        // Compared with the unclamped index, unlike IsCurrentNode, so past the last level no node
        // carries the indicator.
        if (curLevel == i) {
            ParticleParent->SetActive(true);
            // A holder that already has a child gets no second effect when Init runs again.
            if (holder->childCount() == 0 && effects) {
                if (engine::GameObject* fx = effects->GetObject(kIndicator)) {
                    fx->transform()->SetParent(holder, false);
                    fx->transform()->setLocalPosition({0.f, 0.f, 0.f});
                    fx->transform()->setLocalScale({1.f, 1.f, 1.f});
                }
            }
        } else {
            ParticleParent->SetActive(false);
            if (holder->childCount() > 0 && effects) {
                effects->Release(holder->GetChild(0)->gameObject());
            }
        }
    }

    if (Avatar) {
        // Clears what an earlier use of this copy left behind; the current node turns its avatar
        // on again below.
        engine::Tweens::Kill(BobId(Avatar.get()));
        Avatar->gameObject()->SetActive(false);
    }
    if (data.IsPassed) {
        SetLook(2);
        ShowStars(data.StarsWon, true);
    } else {
        SetLook(0);
        ShowStars(0, false);
    }

    if (IsCurrentNode()) {
        if (Avatar) {
            Avatar->gameObject()->SetActive(true);
            auto* rect = static_cast<engine::RectTransform*>(Avatar->transform());
            // The bob starts at the low point and swings between 100 and 120 without end, until
            // the kill in Init or OnDisable.
            rect->setAnchoredPosition({rect->anchoredPosition().x, kAvatarLow});
            engine::Tweens::AnchorPosY(rect, kAvatarHigh, kAvatarBobSeconds, true)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetId(BobId(Avatar.get()));
        }
        // The last node takes the passed look even while it is current, with its won stars or
        // none.
        if (i >= kLastLevelIndex) {
            SetLook(2);
            ShowStars(data.IsPassed ? data.StarsWon : 0, true);
        } else {
            SetLook(1);
            ShowStars(0, false);
        }
        UpdateAvatar();
        if (MapGroup* group = MapGroup::Instance()) {
            group->curGuide = this;
            group->curLevel = curLevel;
        }
    }

    // After a first win the avatar hops from the old node to the new one. The target is at most the
    // last node, so the first clear of level 200 leaves the avatar where it is.
    if (MapGroup* group = MapGroup::Instance()) {
        const int target = std::min(group->CurLevel, kLastLevelIndex);
        // With OldLevel 11 and CurLevel 12, node 11 plays the outro, while node 12 hides its
        // avatar and pops it in 0.4 s later. Node 12 then makes both values equal, which ends the
        // hop; an old node set up after that plays no outro.
        if (group->OldLevel != target) {
            if (curLevel == group->OldLevel) {
                StartCoroutine(AvatarAnim(false), "MapsLevel.AvatarOut");
            } else if (curLevel == target) {
                if (Avatar) {
                    Avatar->gameObject()->SetActive(false);
                }
                StartCoroutine(AvatarAnim(true), "MapsLevel.AvatarIn");
                group->OldLevel = group->CurLevel = std::min(i, kLastLevelIndex);
            }
        }
    }
    // True stands for "a return button is called for". On the first level it starts true, so no
    // button pops in until the node has been in view once.
    isScreen = i == 0;
}

engine::Routine MapsLevel::AvatarAnim(bool show) {
    if (show) {
        co_yield engine::WaitForSeconds{kIntroDelay};
        PlayAvatar(MapPopAnimation::kIntro);
    } else {
        PlayAvatar(MapPopAnimation::kOutro);
    }
}

void MapsLevel::Update() {
    UpdateBack();
}

// Runs every frame but acts only when isScreen flips, so the clips are not restarted while the
// node stays inside or outside the view.
void MapsLevel::UpdateBack() {
    MapGroup* group = MapGroup::Instance();
    if (!group || !group->viewport || !parent || !IsCurrentNode()) {
        return;
    }
    const engine::Rect view = group->viewport->worldRect();
    const float y = transform()->position().y;
    if (y > view.y && y < view.y + view.height) {
        if (isScreen) {
            isScreen = false;
            for (const auto& button : {group->BackBtn, group->TopBackBtn}) {
                // A hidden button, or one already shrunk to 0, gets no outro.
                if (button && button->activeSelf() && button->transform()->localScale().x != 0.f) {
                    if (auto* anim = button->GetComponent<MapPopAnimation>()) {
                        anim->Play(MapPopAnimation::kOutro);
                    }
                }
            }
        }
        return;
    }
    if (isScreen) {
        return;
    }
    isScreen = true;
    // A node higher than the viewport's position calls for the top button, a lower one for the
    // bottom button.
    const bool above = y >= group->viewport->position().y;
    const engine::Ref<engine::GameObject>& button = above ? group->TopBackBtn : group->BackBtn;
    if (!button) {
        return;
    }
    auto* rect = static_cast<engine::RectTransform*>(button->transform());
    // Stops the earlier bob before the position is reset, so two never pull on one button. The pop
    // clip has its own id and runs alongside.
    engine::Tweens::Kill(engine::TweenId(rect));
    rect->setAnchoredPosition({rect->anchoredPosition().x, 0.f});
    engine::Tweens::AnchorPosY(rect, above ? -15.f : 15.f, 1.f, true)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetId(engine::TweenId(rect));
    if (auto* anim = button->GetComponent<MapPopAnimation>()) {
        anim->Play(MapPopAnimation::kIntro);
    }
}

void MapsLevel::UpdateAvatar() {
    if (!Avatar) {
        return;
    }
    // Without a sprite the avatar keeps the picture it has.
    if (engine::SpritePtr sprite = MapGroup::UserAvatarSprite()) {
        Avatar->setSprite(sprite);
    }
}

void MapsLevel::OnClick() {
    // With current index 10, nodes 0 to 10 open and 11 is locked.
    if (UserLevelDataHelper::GetCurrentLevelIndex() < curLevel) {
        return;  // locked
    }
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    // The window takes the level number, which is one more than the index. The result is not used:
    // LifeUpdate goes out even when no window opened.
    MapGroup::OpenPrelevel(curLevel + 1, currentLevelData);
    EventCenter::BroadCast(EventType::LifeUpdate);
}

}  // namespace game
