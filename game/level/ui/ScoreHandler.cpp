/*
 * Turns removed blocks into points, a score text, a progress bar and up to three stars.
 * UpdateScore raises the score and its text at once, then queues the new total; CoBar works
 * through the queue over the following frames, so the bar and stars trail behind the number. Init
 * starts from zero with new star thresholds, while SetUndoData and Undo save and restore one
 * earlier score. Both Init and Undo stop CoBar and empty the queue, since it shares the fill and
 * star count with them.
 */
#include "game/level/ui/ScoreHandler.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Yield.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/board/BoardManager.h"
#include "game/level/ui/PraisePhrase.h"
#include "game/level/ui/ScoreEffect.h"
#include "game/services/pool/ObjectPoolDicManager.h"

namespace game {

namespace {

constexpr float kPraiseRest = 0.6f;

// PraisePhrase divides the count by ten, so these four select its entries 0, 1, 2 and 3.
bool IsPraiseCount(int n) {
    return n == 5 || n == 19 || n == 29 || n == 39;
}

}  // namespace

// The rate applies to the whole count, not just to the part above a limit: 5 gives 50, 6 gives 66,
// 15 gives 180 and 16 gives 240.
int ScoreHandler::ComboPoints(int n) {
    if (n <= 5) {
        return n * 10;
    }
    if (n <= 10) {
        return n * 11;
    }
    if (n <= 15) {
        return n * 12;
    }
    return n * 15;
}

void ScoreHandler::Init(int s1, int s2, int s3) {
    // A bar routine left running would go on filling towards a total of the previous score.
    if (barRoutine != 0) {
        StopCoroutine(barRoutine);
        barRoutine = 0;
    }
    starCount_ = prevScore = currentScore = removeBlockCount = prevRemoveBlockCount = 0;
    fill_ = 0.f;
    if (progress) {
        progress->setFillAmount(0.f);
    }
    star1Score = s1;
    star2Score = s2;
    star3Score = s3;
    scoreQueue = {};
    ShowScore();
    for (auto& star : stars) {
        if (star) {
            engine::Tweens::Kill(star.get());
            star->SetActive(false);
        }
    }
}

void ScoreHandler::UpdateScore(engine::Vector3 pos) {
    const int n = ++removeBlockCount;
    BoardManager* board = BoardManager::Instance();
    ObjectPoolDicManager* effects = board ? board->EffectPool() : nullptr;
    if (IsPraiseCount(n) && !isShowing) {
        if (PraisePhrase* praise = effects ? effects->GetObject<PraisePhrase>("GoodText") : nullptr) {
            praise->Show(n);
            praise->transform()->setLocalPosition({0.f, 0.45f, 10.f});
        }
        // The rest begins even when the pool gave no picture; until it ends, a further praise
        // count passes without praise.
        if (isActiveAndEnabled()) {
            StartCoroutine(CoPraiseRest(), "ScoreHandler.Praise");
        }
    }
    const int points = ComboPoints(n);
    currentScore += points;
    ShowScore();
    if (ScoreEffect* effect = effects ? effects->GetObject<ScoreEffect>("ScoreEffect") : nullptr) {
        effect->Show(points, pos);
    }
    // The queue holds running totals, not single gains: after the first two blocks it has received
    // 10 and 30.
    scoreQueue.push(currentScore);
    // A routine already running picks up the new total by itself; a second one would move the same
    // fill twice as fast.
    if (scoreQueue.size() == 1 && barRoutine == 0 && isActiveAndEnabled()) {
        barRoutine = StartCoroutine(CoBar(), "ScoreHandler.Bar");
    }
}

engine::Routine ScoreHandler::CoPraiseRest() {
    isShowing = true;
    co_yield engine::WaitForSeconds{kPraiseRest};
    isShowing = false;
}

// Maps a score to a bar position, with the stars at 0.2, 0.8 and 1. With thresholds 100, 200 and
// 300, a score of 50 gives 0.1, 150 gives 0.6 * 0.75 + 0.2 = 0.65, and 240 gives 0.2 * 0.8 + 0.8 =
// 0.96.
float ScoreHandler::GoalFor(int a) const {
    // For a full bar the goal is 0, so CoBar skips its filling loop and goes straight to the
    // stars.
    if (fill_ >= 1.f) {
        return 0.f;
    }
    // A threshold of 0 or less is reached by any score: its segment counts as full.
    auto part = [](int value, int threshold) {
        return threshold <= 0 ? 1.f : static_cast<float>(value) / static_cast<float>(threshold);
    };
    if (a <= star1Score) {
        return 0.2f * part(a, star1Score);
    }
    if (a <= star2Score) {
        return 0.6f * part(a, star2Score) + 0.2f;
    }
    return 0.2f * part(a, star3Score) + 0.8f;
}

// Tests the highest threshold first, so the first hit is the best result: with 100, 200 and 300, a
// score of 240 fails the first test and gives 2.
int ScoreHandler::StarsForScore(int value) const {
    const int thresholds[3] = {star3Score, star2Score, star1Score};
    for (int i = 0; i < 3; ++i) {
        if (value >= thresholds[i]) {
            return 3 - i;
        }
    }
    return 0;
}

engine::Routine ScoreHandler::CoBar() {
    for (;;) {
        if (scoreQueue.empty()) {
            // Clearing the id lets the next UpdateScore start a new routine.
            barRoutine = 0;
            co_return;
        }
        const int a = scoreQueue.front();
        scoreQueue.pop();
        // Past the three-star line the goal lies beyond the bar's end; the bar stops full.
        const float goal = std::min(GoalFor(a), 1.f);
        while (fill_ < goal) {
            // The fill grows by the frame time, so a whole bar takes about one second and a step
            // from 0.1 to 0.65 about 0.55 s.
            fill_ += engine::Engine::Get().time().deltaTime();
            if (fill_ < 1.f && fill_ > goal) {
                fill_ = goal;
            }
            if (fill_ > 1.f) {
                fill_ = 1.f;
            }
            if (progress) {
                progress->setFillAmount(fill_);
            }
            co_yield engine::WaitForEndOfFrame{};
        }
        // Stars follow the bar rather than the score, so each appears only when the fill gets to
        // its mark. The limits 0.2 and 0.8 must match the segment ends in GoalFor.
        if (fill_ >= 1.f) {
            ShowStar(2);
            ShowStar(1);
            ShowStar(0);
            starCount_ = 3;
        } else if (fill_ >= 0.8f) {
            ShowStar(1);
            ShowStar(0);
            starCount_ = std::max(starCount_, 2);
        } else if (fill_ >= 0.2f) {
            ShowStar(0);
            starCount_ = std::max(starCount_, 1);
        }
        co_yield engine::WaitForEndOfFrame{};
    }
}

void ScoreHandler::ShowStar(int index) {
    auto& star = stars[static_cast<std::size_t>(index)];
    // CoBar asks for the lower stars again with each total; leaving an active star alone keeps its
    // pop from replaying.
    if (!star || star->activeSelf()) {
        return;
    }
    star->SetActive(true);
    auto seq = engine::Tweens::NewSequence();
    seq.Append(engine::Tweens::Scale(star->transform(), 1.5f, 0.1f))
        .Append(engine::Tweens::Scale(star->transform(), 1.f, 0.1f))
        .SetId(star.get())
        .SetTarget(star.get());
}

void ScoreHandler::SetUndoData() {
    prevScore = currentScore;
    prevRemoveBlockCount = removeBlockCount;
}

// Goes back to the last SetUndoData, or to zero if none followed Init. The saved values stay, so a
// second call restores the same score.
void ScoreHandler::Undo() {
    scoreQueue = {};
    if (barRoutine != 0) {
        StopCoroutine(barRoutine);
        barRoutine = 0;
    }
    currentScore = prevScore;
    removeBlockCount = prevRemoveBlockCount;
    ShowScore();
    // The bar, and the stars it counted, as the restored score has them (the goal of a full bar reads
    // as reached, so it is emptied first).
    fill_ = 0.f;
    fill_ = std::min(GoalFor(currentScore), 1.f);
    if (progress) {
        progress->setFillAmount(fill_);
    }
    starCount_ = StarsForScore(currentScore);
    const int thresholds[3] = {star1Score, star2Score, star3Score};
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) {
            continue;
        }
        // A pop cut short can leave the star at a scale of up to 1.5, hence the reset that
        // follows.
        engine::Tweens::Kill(stars[i].get());
        stars[i]->transform()->setLocalScale({1.f, 1.f, 1.f});
        stars[i]->SetActive(currentScore >= thresholds[i]);
    }
}

void ScoreHandler::ShowScore() {
    if (score) {
        score->setText(std::to_string(currentScore));
    }
}

}  // namespace game
