#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/services/data/LevelData.h"
#include "game/services/progress/GameRules.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class TextMesh;
class Transform;
}  // namespace engine

namespace game {

class BoardManager;
class DialogManager;
struct SaveData;

// The in-level page: builds the level on the board, keeps the HUD (title, coins, balls, undo price),
// answers the page's buttons and the back key, and runs the road from the board's result to revive,
// lose or win and back home. Sends the level analytics; one start report pairs with one end report.
class PlayPage : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr const char* kSucceedIndexKey = GameRules::SucceedIndexKey;
    static constexpr float kWarningLineScale = 188.f;
    // With a result window missing from the game, the board's last picture stays this long before home.
    static constexpr float kMissingWindowDelay = 1.f;

    engine::Ref<engine::TextMesh> ballText;
    engine::Ref<engine::Text> levelInfo;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Transform> transCoinIcon;
    engine::Ref<engine::Button> btnUndo;
    engine::Ref<engine::Text> textUndoCost;
    engine::Ref<engine::Transform> warningLineTransform;
    engine::Ref<engine::GameObject> GameDebugPanel;
    // The debug win button; shown and hidden with the debug panel.
    engine::Ref<engine::GameObject> cheatButton;
    // The level's own overlay canvas (gauge, speed overlay, lessons), shown only with the page.
    engine::Ref<engine::GameObject> LevelHud;
    engine::Ref<BoardManager> board;

    void Start() override;
    void Update() override;

    void EnterPlayPage();
    void LeavePlayPage();

    // Board event handlers.
    void UpdateBallCount(int count, int bonusCount);
    void OnGameResult(bool isClear, int starCount);
    void OnUpdateCoin();
    void CoinAnimation(engine::Vector3 startPos, std::function<void()> callBack);

    // Buttons.
    void OnClickStopAllBall();
    void OnClickPuase();
    void OnClickBall();
    void OnClickStore();
    void OnClickUndo();
    void OnEscape();
    // Debug builds: the older level-completed dialog; OK goes on to level 1, cancel leaves the level.
    void OnClickCheat();

    // The result road.
    void ShowWinPopup(int starCount);
    void ShowContinue();
    void ShowLosePopup();
    void GameCompleted();
    void LevelExitConfirmed();

    void StartStageEvent(const LevelData& level);
    void EndStageEvent(bool state, const LevelData& level);
    // The analytics name of a level: its type, "_" and its number.
    static std::string LevelName(const LevelData& level);
    // The coins a revive costs after `bought` coin revives in this level (clamped to the table).
    static int RevivePrice(int bought);
    // The figure of "LevelQuality": 100, negated for a loss.
    static int LevelQuality(bool isClear, int score, int star3Score, int leftMustClear, int totalMustClear);
    // The coins of every tenth level (first pass or replay alike), credited and stored with the win's
    // stars, before an advertisement or the won window can come; the window only shows them.
    static void GrantTenthLevelReward(int levelIndex);

    // A toast of the translation of key over the page area.
    void Toast(const std::string& key);

    bool StageLogged() const { return stageLog; }
    const std::optional<LevelData>& CurrentLevel() const { return currentLevelData; }

private:
    BoardManager* Board() const;
    DialogManager* Dialogs() const;
    void ClearBoardEvents();
    // Stores a won level's result (stars, best score, next level unlocked) and sends its finish report;
    // runs before any advertisement, so a kill during the advertisement loses nothing.
    void StoreWinResult(int starCount);
    void OpenWinWindow();
    void NextLevel();
    // The end-of-level interstitial when it is due, then next; next at once otherwise.
    void ShowEndInterstitialThen(Action next);
    // Runs show; when it opened no dialog (the window is not in the game), runs fallback after a moment.
    void ShowOrSkip(const char* window, const std::function<void(DialogManager&)>& show, Action fallback);
    engine::Routine RunLater(float seconds, Action action);
    // A page that may not open while a volley is in flight (a toast says so).
    void OpenUnlessBallsMove(const char* window, const std::function<void(DialogManager&)>& show);
    bool BallsInFlight() const;
    void ShowDebugPanel(bool show);
    // Whether the hint arrow of one of the four board boosters is up (their lesson holds the page).
    bool BoosterArrowShown() const;

    std::optional<LevelData> currentLevelData;
    bool stageLog = false;
    std::shared_ptr<SaveData> sd;
    engine::SubscriptionId coinSubscription = 0;

    // The win in progress, between storing and its window.
    struct WinRecord {
        int levelNo = 0;
        int nextIndex = 0;
        int oldStars = 0;
        int stars = 0;
        int score = 0;
        bool passedBefore = false;
    };
    WinRecord win;
    // Set while the rate prompt of this win is up, so its close opens the win window itself.
    bool ratePromptAsked = false;
};

}  // namespace game
