/*
 * Shows a savings offer and plays its star sequence. Init writes the texts and sets progress,
 * which Update then approaches frame by frame. PlayStars starts a chain driven by tween callbacks:
 * ShowStar brings in a star, FlyCoin sends that star's coins one after another, then GroupDone
 * runs and the next star follows. starCount, set by InitProgress, ends the chain.
 */
#include "game/meta/shop/SavingPot.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

namespace {

void Say(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) {
        text->setText(value);
    }
}

}  // namespace

void SavingPot::Start() {
    Init(100, 500, 0.5f, 2, "$1.99", 3);
}

void SavingPot::Update() {
    // Adds 0.01 a frame until progress is reached, so 0.2 takes about 20 frames from empty, and
    // the bar may end up to one step past it. A lower progress does not shrink the bar.
    if (growFill_ && Bar && Bar->fillAmount() < progress) {
        Bar->setFillAmount(Bar->fillAmount() + kFillStep);
    }
}

void SavingPot::InitProgress(int current, int target, int stars) {
    // 100 of 500 gives 0.2; a target of 0 or less gives an empty bar instead of a division by
    // zero.
    progress = target > 0 ? static_cast<float>(current) / static_cast<float>(target) : 0.f;
    Say(ProgressText, std::to_string(current) + "/" + std::to_string(target));
    Say(CoinText, std::to_string(current));
    starCount = stars;
}

void SavingPot::Init(int current, int target, float sale, int level, const std::string& price, int stars) {
    InitProgress(current, target, stars);
    char factor[32];
    std::snprintf(factor, sizeof factor, "%g", sale);
    Say(SaleText, std::string("x") + factor);
    Say(PriceText, price);
    Say(LevelText, "LV" + std::to_string(level));
    for (std::size_t i = 0; i < Stars.size(); ++i) {
        if (Stars[i]) {
            Stars[i]->SetActive(static_cast<int>(i) < stars);
        }
    }
}

// Hides all stars first, so each can appear in its turn.
void SavingPot::PlayStars() {
    for (auto& star : Stars) {
        if (star) {
            star->SetActive(false);
        }
    }
    ShowStar(0);
}

void SavingPot::ShowStar(int n) {
    // The normal end of the chain: with a starCount of 3, stars 0 to 2 play and the call for 3
    // returns.
    if (n >= starCount) {
        return;
    }
    if (n >= static_cast<int>(Stars.size()) || !Stars[n]) {
        LogManager::Warning(LogTags::ANIMATION, "SavingPot > There is no star {0}", n);
        return;
    }
    engine::Transform* star = Stars[n]->transform();
    Stars[n]->SetActive(true);
    star->setLocalScale({kStarStartScale, kStarStartScale, 1.f});
    star->setLocalEulerAngles({0.f, 0.f, kStarStartAngle});
    engine::Tweens::LocalRotate(star, 0.f, kStarTime);
    engine::Ref<SavingPot> self = this;
    // Turning and shrinking take the same time, so the end of the scale tween stands for both.
    engine::Tweens::Scale(star, 1.f, kStarTime).OnComplete([self, n] {
        if (self) {
            self->FlyCoin(n, 0);
        }
    });
}

void SavingPot::FlyCoin(int group, int coin) {
    engine::GameObject* coins =
        group < static_cast<int>(CoinGroups.size()) ? CoinGroups[group].get() : nullptr;
    // Reached after the last coin, and at once when the group is missing or empty, so a star
    // without coins does not stop the chain.
    if (!coins || coin >= coins->transform()->childCount()) {
        if (coins) {
            coins->SetActive(false);
        }
        GroupDone(group);
        ShowStar(group + 1);
        return;
    }
    engine::Transform* flying = coins->transform()->GetChild(coin);
    // Without a gift picture the coin stays in place, but the tween still runs and its end moves
    // the chain on.
    const engine::Vector3 to = GiftSp ? GiftSp->position() : flying->position();
    engine::Ref<SavingPot> self = this;
    engine::Ref<engine::GameObject> coinObject = flying->gameObject();
    engine::Tweens::Move(flying, to, kCoinTime).OnComplete([self, coinObject, group, coin] {
        if (!self) {
            return;
        }
        if (coinObject) {
            coinObject->SetActive(false);
        }
        // The gift jumps to 1.3 and shrinks back in the time the next coin takes to fly.
        if (engine::Transform* gift = self->GiftSp.get()) {
            gift->setLocalScale({kGiftPopScale, kGiftPopScale, 1.f});
            engine::Tweens::Scale(gift, 1.f, kCoinTime);
        }
        self->FlyCoin(group, coin + 1);
    });
}

// Hook for derived classes, called before the next star; SavingPotStar shows its bubble here.
void SavingPot::GroupDone(int) {}

}  // namespace game
