/*
 * Counts power bricks into a gauge and turns a full gauge, a watched video or a pre-level booster
 * into an armed power ball. UpdateGauge queues bricks and CoFill works the queue off step by step
 * until hasBooster is set. OnClickBooster spends that and calls Arm, while the video path reaches
 * Arm without touching the gauge. ReleaseBooster disarms again. Init must come first, since it
 * sets totalCount, and Undo goes back to the count SetUndoData stored.
 */
#include "game/level/board/BoosterHandler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/routine/Yield.h"
#include "engine/ui/Image.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/level/board/Ball.h"
#include "game/level/board/BoardAudio.h"
#include "game/level/board/BoardManager.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/ui/TutorialHandler.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/alerts/AlertViewManager.h"

namespace game {

namespace {

// Lowest level with the free video offer; on level 2 and below the button stays hidden.
constexpr int kFirstOfferLevel = 3;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
}

TutorialHandler* Lessons() {
    BoardManager* board = BoardManager::Instance();
    return board && board->tutorialHandler ? board->tutorialHandler.get() : nullptr;
}

}  // namespace

void BoosterHandler::Init(int count, bool retry) {
    // A fill still running would go on raising the counters that are cleared below.
    StopFill();
    queueCount = 0;
    totalCount = count;
    SetFill(0.f);
    hasBooster = useBooster = false;
    prevCount = currentCount = 0;
    for (auto* effect :
         {&boosterGetParticle, &boosterCompleteParticle, &boosterIdleParticle, &boosterBallParticle}) {
        Show(*effect, false);
    }
    isRetry = retry;
    useVideoBooster = false;
    videoPlaying_ = false;
    // Reads isRetry, so it has to run after the assignment above.
    RefreshVideoOffer(true);
}

// The loaded event goes out before the level and retry checks, so it is sent even when the button
// then stays hidden. With no tutorial handler the level counts as 0, which also hides the offer.
void BoosterHandler::RefreshVideoOffer(bool reportLoaded) {
    VellGameSDK* sdk = VellGameSDK::Instance();
    hasVideoBooster = sdk && sdk->IsRewardedVideoLoaded();
    if (hasVideoBooster && reportLoaded) {
        sdk->Event("BoosterVideoLoaded", "1");
    }
    TutorialHandler* lessons = Lessons();
    const int level = lessons ? lessons->CurrentLevel() : 0;
    if (level < kFirstOfferLevel || !isRetry) {
        hasVideoBooster = false;
    }
    Show(btnVideo, hasVideoBooster);
}

void BoosterHandler::SetFill(float value) {
    fill_ = value;
    if (boosterGauge) {
        boosterGauge->setFillAmount(value);
    }
}

void BoosterHandler::StopFill() {
    if (fillRoutine_ != 0) {
        StopCoroutine(fillRoutine_);
        fillRoutine_ = 0;
    }
}

// Starts a fill only when none is running; a brick that comes while CoFill is still looping just
// raises queueCount and the loop picks it up.
void BoosterHandler::UpdateGauge() {
    const bool wasEmpty = queueCount <= 0;
    ++queueCount;
    if (wasEmpty && currentCount < totalCount && !hasBooster && fillRoutine_ == 0) {
        fillRoutine_ = StartCoroutine(CoFill(), "BoosterHandler.CoFill");
    }
}

// Each queued brick adds one to currentCount and lets the bar climb to the new share at a rate of
// one full gauge per second. With totalCount 4, the second brick moves the goal from 0.25 to 0.5,
// which takes about a quarter of a second. The entry leaves the queue after the bar arrives, so
// queueCount stays above zero during the climb.
engine::Routine BoosterHandler::CoFill() {
    while (queueCount > 0) {
        Show(boosterGetParticle, true);
        ++currentCount;
        const float goal =
            std::min(1.f, static_cast<float>(currentCount) / static_cast<float>(std::max(totalCount, 1)));
        while (fill_ < 1.f && fill_ < goal) {
            SetFill(std::min(goal, fill_ + engine::Engine::Get().time().deltaTime()));
            co_yield nullptr;
        }
        queueCount = std::max(0, queueCount - 1);
        co_yield engine::WaitForEndOfFrame{};
    }
    Show(boosterGetParticle, false);
    // Judged once the queue is empty, so bricks queued behind the filling one are counted first.
    hasBooster = currentCount >= totalCount;
    Show(boosterCompleteParticle, hasBooster);
    if (hasBooster) {
        Show(btnVideo, false);
        PlayBoardSound(AudioTag::PowerFinish, PlayMode::Frame);
        // fillRoutine_ stays set during this wait, so IsFilling reports true until the idle effect
        // is on.
        co_yield engine::WaitForSeconds{kIdleDelay};
        Show(boosterIdleParticle, true);
    }
    fillRoutine_ = 0;
}

// The alert area is this object's grandparent; null is passed when that is missing or not a
// RectTransform.
void BoosterHandler::Toast(const char* key) {
    engine::Transform* parent = transform()->parent();
    auto* area = parent ? dynamic_cast<engine::RectTransform*>(parent->parent()) : nullptr;
    AlertViewManager::ShowUIAlert(area, TranslationHelper::Instance().GetTextValue(key));
}

// No board, an armed ball or a running tutorial ends the click silently, while an active laser or
// double ball, or a board not ready for input, shows a tip. Only then does the gauge matter:
// without a full one the click plays the video or opens the booster lesson.
void BoosterHandler::OnClickBooster() {
    BoardManager* board = BoardManager::Instance();
    if (!board || useBooster ||
        board->Boosters().AnyTutorial({BoardBoosters::Hammer, BoardBoosters::DoubleBall})) {
        return;
    }
    if (board->Boosters().LaserOn() || board->Boosters().DoubleOn()) {
        Toast("BoosterUseTips");
        return;
    }
    if (board->State() != STATE::CAN_INPUT) {
        Toast("BallMovingTips");
        return;
    }
    if (!hasBooster) {
        // hasVideoBooster stays true after a watched video, so the visible button is what tells
        // whether the offer is still open.
        if (hasVideoBooster && Shown(btnVideo)) {
            PlayVideo();
        } else if (TutorialHandler* lessons = Lessons()) {
            lessons->Tutorial_Booster();
        }
        return;
    }
    if (AudioManager::Instance()) {
        AudioManager::PlayAudioLater(AudioTag::PowerUse, 0.5f, PlayMode::Frame);
    }
    LevelManager::UpdateUsedSkillCount();
    // Spends the gauge but keeps totalCount, so filling can start over.
    hasBooster = false;
    currentCount = 0;
    SetFill(0.f);
    Arm();
}

void BoosterHandler::PlayVideo() {
    VellGameSDK* sdk = VellGameSDK::Instance();
    // One video at a time, and only one that is ready.
    if (videoPlaying_) {
        return;
    }
    if (!sdk || !sdk->IsRewardedVideoLoaded()) {
        Toast("NoAds");
        return;
    }
    sdk->Event("BoosterVideoShow", "1");
    sdk->Event("boostervideo");
    videoPlaying_ = true;
    // The callback can come after this component is gone, so it holds a Ref and tests it before
    // use.
    engine::Ref<BoosterHandler> self = this;
    sdk->ShowRewardedVideo(kVideoPlacement, [self](bool watched) {
        if (!self) {
            return;
        }
        // Cleared before the watched check, so a video that was closed early can be started again.
        self->videoPlaying_ = false;
        if (!watched) {
            return;
        }
        if (VellGameSDK* s = VellGameSDK::Instance()) {
            s->Event("BoosterVideoComplete", "1");
        }
        self->Arm();
        // Keeps ReleaseBooster from refreshing the offer, so the button stays hidden until the
        // next Init.
        self->useVideoBooster = true;
        Show(self->btnVideo, false);
    });
}

void BoosterHandler::Arm() {
    // Set before ReskinBalls, so a sprite choice that reads the flag sees the armed state.
    useBooster = true;
    BoardManager* board = BoardManager::Instance();
    if (boosterBallParticle && board && !board->BallList().empty() && board->BallList().front()) {
        boosterBallParticle->transform()->setPosition(board->BallList().front()->transform()->position());
        boosterBallParticle->SetActive(true);
    }
    Show(boosterIdleParticle, false);
    ReskinBalls();
}

void BoosterHandler::ReskinBalls() {
    if (BoardManager* board = BoardManager::Instance()) {
        for (const auto& ball : board->BallList()) {
            if (ball) {
                ball->SetSprite();
            }
        }
    }
}

// Hides just the effect; the ball stays armed until ReleaseBooster.
void BoosterHandler::ReleaseBoosterBallEffect() {
    if (useBooster) {
        Show(boosterBallParticle, false);
    }
}

void BoosterHandler::ReleaseBooster() {
    // A full, unspent gauge triggers the lesson check whether or not a power ball was armed.
    if (hasBooster) {
        if (TutorialHandler* lessons = Lessons()) {
            lessons->CheckBooster2Tutorial();
        }
    }
    if (!useBooster) {
        return;
    }
    useBooster = false;
    ReskinBalls();
    Show(boosterGetParticle, false);
    Show(boosterCompleteParticle, false);
    Show(boosterBallParticle, false);
    Show(boosterIdleParticle, currentCount > 0);
    if (!useVideoBooster) {
        RefreshVideoOffer(false);
    }
}

// Returns to the stored count at once, without animation: prevCount 3 of totalCount 5 sets the bar
// to 0.6. The early return keeps that division away from zero.
void BoosterHandler::Undo() {
    if (totalCount <= 0) {
        return;
    }
    // A running fill would go on counting on top of the restored value.
    StopFill();
    queueCount = 0;
    currentCount = prevCount;
    SetFill(static_cast<float>(prevCount) / static_cast<float>(totalCount));
    hasBooster = currentCount >= totalCount;
    Show(boosterGetParticle, false);
    Show(boosterCompleteParticle, hasBooster);
    Show(boosterIdleParticle, hasBooster);
    Show(boosterBallParticle, hasBooster);
}

}  // namespace game
