#pragma once

#include <algorithm>
#include <array>
#include <queue>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// The level's score, the combo of the current volley and the three-star bar.
class ScoreHandler : public engine::Component {
public:
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::Text> score;
    std::array<engine::Ref<engine::GameObject>, 3> stars;
    std::array<engine::Ref<engine::Image>, 3> starImages;

    void Init(int s1, int s2, int s3);
    void UpdateScore(engine::Vector3 pos);
    void Reset() { removeBlockCount = 0; }
    void SetUndoData();
    void Undo();

    // Points of the n-th brick of a combo.
    static int ComboPoints(int n);
    // Where the bar heads for a score, by the thresholds; a threshold of 0 or less counts as reached.
    float GoalFor(int value) const;
    // Stars a score earns by the thresholds, as the bar shows them once it has caught up.
    int StarsForScore(int value) const;
    // Stars of the result: the bar's, or the score's when the bar has not caught up yet (a booster
    // that ends the level is read before the bar moves).
    int ResultStars() const { return std::max(starCount_, StarsForScore(currentScore)); }

    int Star1Score() const { return star1Score; }
    int Star2Score() const { return star2Score; }
    int Star3Score() const { return star3Score; }
    int CurrentScore() const { return currentScore; }
    int starCount() const { return starCount_; }
    int Combo() const { return removeBlockCount; }
    float Fill() const { return fill_; }
    bool IsBarRunning() const { return barRoutine != 0; }

private:
    engine::Routine CoBar();
    engine::Routine CoPraiseRest();
    void ShowScore();
    void ShowStar(int index);

    int star1Score = 0;
    int star2Score = 0;
    int star3Score = 0;
    int removeBlockCount = 0;
    int prevRemoveBlockCount = 0;
    int prevScore = 0;
    int currentScore = 0;
    bool isShowing = false;
    engine::RoutineId barRoutine = 0;
    std::queue<int> scoreQueue;
    int starCount_ = 0;
    float fill_ = 0.f;
};

}  // namespace game
