#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/framework/utils/RandomGenerator.h"
#include "game/level/board/BlockSlot.h"
#include "game/level/board/STATE.h"
#include "game/level/boosters/BoardBoosters.h"
#include "game/services/data/LevelData.h"

namespace engine {
class BoxCollider2D;
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Ball;
class BallItem;
class BoosterHandler;
class CBlock;
class FastForwardHandler;
class GameWarningHandler;
class GuideLine;
class ObjectPoolDicManager;
class ScoreHandler;
class ShooterHandler;
class ShooterJoystickHandler;
class StopBallHandler;
class TutorialHandler;

// The level engine of the main scene: builds a board of bricks from a level, runs the turn cycle
// (aim, launch, homecoming, rows down, the clear / game-over check), revival and undo, and tears the
// board down again. One per scene, reached through Instance.
//
// Turn cycle: CAN_INPUT -> (shot) MOVE_BALL -> (last ball home after the whole launch) MOVE_BLOCK ->
// check -> CAN_INPUT, GAMECLEAR or GAMEOVER. GAMECLEAR is final; GAMEOVER is left only by Revival.
class BoardManager : public engine::Component {
public:
    // The aim angles in degrees that both the pointer and the slider keep to.
    static constexpr float kMinAim = 5.f;
    static constexpr float kMaxAim = 175.f;

    static BoardManager* Instance() { return instance_; }

    // ---- events ----
    engine::Event<int, int> OnUpdateBallCount;  // count, bonus count
    engine::Event<bool, int> OnGameResult;      // won, stars
    engine::Event<> OnUpdateCoin;
    // A gold brick broke at the position; its coins are already credited, so the listener only flies
    // them and calls done when the picture ends.
    engine::Event<engine::Vector3, std::function<void()>> OnCoinAnimation;

    // ---- template references ----
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Transform> ballParent;
    engine::Ref<engine::Transform> blockParent;
    engine::Ref<GuideLine> guideLine;
    engine::Ref<ShooterHandler> shooterHandler;
    engine::Ref<engine::Transform> ballTextTrans;
    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    engine::Ref<GameWarningHandler> warningHandler;
    engine::Ref<ShooterJoystickHandler> joystickHandler;
    engine::Ref<StopBallHandler> stopBallHandler;
    engine::Ref<FastForwardHandler> fastForwardHandler;
    engine::Ref<engine::GameObject> AdsAddBallButton;
    engine::Ref<engine::GameObject> gameStart;
    engine::Ref<TutorialHandler> tutorialHandler;
    engine::Ref<BoosterHandler> boosterHandler;
    engine::Ref<ScoreHandler> scoreHandler;
    // Whether a dialog covers the board; unbound, the scene's dialog manager is asked.
    std::function<bool()> isDialogOpen;
    // Opens the shop and runs the action when it closes; unbound, the dialog manager's shop.
    std::function<void(std::function<void()>)> openShop;
    // A toast by translation key over the play page; unbound, none.
    std::function<void(const std::string& key)> showToast;

    BoardManager();
    ~BoardManager() override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // ---- set-up and cells ----
    // Changes the level record in place (coin tiles already taken become plain bricks).
    void Init(LevelData& levelData);
    void Release();
    CBlock* CreateBlock(int index, TileData& tileData, bool isClear);
    // The pre-level boosters of LevelManager::SelectedInGameBoosters: placed on the tiles, started and
    // taken from stock once; the selection is emptied.
    void AddSelectedPreLevelBooster(LevelData& levelData);
    // The fewer of the must-clear tiles in the tile's row and in its column (0 outside the list).
    int FindMinRowAndColumnBlockCount(int index, const LevelData& levelData) const;
    void AddRemoveBlocks(CBlock* block);
    void RemoveBlock(CBlock* block);
    bool IsExistBlock(int x, int y) const;
    // Whether a live resting brick other than self stands at (column, row): the grid's record inside
    // the grid; above the top row, where bricks have no cell, the bricks themselves, so a pile held
    // below does not fold into one hidden cell.
    bool IsCellTaken(int column, int row, const CBlock* self) const;
    int GetTotalRowLife(int line) const;
    void SetBlockBG(bool resetRange);
    static int GetSpriteIndex(float rate);
    void UpdateBallCount(int count, int bonusCount);
    // Half the drawn width of the ball-count label, in world units (0 without a font).
    float BallCountHalfWidth() const;
    CBlock* GetBlock(int x, int y) const;
    void CreateBallItem(engine::Vector3 position);

    // ---- turn cycle ----
    void Fire(engine::Vector3 direction);
    void SetUndoData();
    void StopBall(engine::GameObject* ballObject, bool isAll);
    void StopAllBall();
    void Revival(int count);
    void OnClickUndo();
    void OnPuaseGame();
    void OnResumeGame();
    void MoveBlocks();
    void MoveLineUp(int count);
    bool CheckGhostBlock() const;
    bool ShowHammerGlow() const;
    void CheckGameState(float delay);

    // ---- boosters ----
    // The booster half of the board: the BoardBoosters of the board's object (Awake adds one when the
    // template has not).
    BoardBoosters& Boosters() const;
    // The four booster buttons' clicks, handed to Boosters(), and the add-balls video's.
    void OnClickHammer();
    void OnClickThunder();
    void OnClickLaser();
    void OnClickDoubleBall();
    void OnClickAddBall();
    // What hammer, thunder and double ball do to the board.
    void RemoveLowerLine();
    void FullScreenDamage();
    // n more balls at the launch point for the doubled volley, and the VIP bonus doubled.
    void AddDoubleBalls(int n);
    // A toast by translation key over the play page (showToast), none unbound.
    void BoosterToast(const std::string& key);
    // The price and stock labels of the four booster buttons (back from the shop).
    void UpdateBoosterCosts();
    // Adds balls for the next volley only (the add-balls video and the pre-level booster); they add up.
    engine::Routine AddOneTimeBalls(int addBallCount, float delay);
    void AdsAddOneTimeBalls(int addBallCount, float delay);
    int AddOneTimeBallCount() const { return addOneTimeBallCount; }
    // The add-balls video was used on this level set-up.
    bool IsAdsAddBallUsed() const { return adsAddBallUsed_; }

    // ---- aiming ----
    engine::Vector3 GetDirection(engine::Vector3 worldPoint) const;
    void MoveAsJoystick(float degree);
    void MoveAsJoystickUp(float degree);
    void JoystickDown();
    void JoystickExit();
    // The pointer handling the engine would call while the pointer is over / leaves the board.
    void OnPointerOverBoard(engine::Vector3 worldPoint, bool pressed, bool released);
    void OnPointerExitBoard();

    // ---- properties ----
    const std::map<const engine::GameObject*, Ball*>& Balls() const { return balls; }
    const std::vector<engine::Ref<Ball>>& BallList() const { return ballList; }
    const std::vector<engine::Ref<CBlock>>& Blocks() const { return blocks; }
    const std::vector<BlockSlot>& Slots() const { return slots; }
    std::vector<BlockSlot>& Slots() { return slots; }
    int leftRemoveBlockCount() const { return static_cast<int>(removeBlocks.size()); }
    int totalRemoveBlocks() const { return totalRemoveBlockCount; }
    engine::Transform* myTransform() const { return transform(); }
    int Width() const { return width; }
    float WidthGap() const { return widthGap; }
    int Height() const { return height; }
    bool HasEndPoint() const { return hasEndPoint; }
    engine::Vector3 EndPoint() const { return endPoint; }
    int blockMaxLife() const { return blockMaxLife_; }
    int turnCount() const { return turnCount_; }
    STATE State() const { return state; }
    void SetState(STATE value);
    int MoveBallCount() const { return moveballCount; }
    int ReturnedBallCount() const { return returnedballCount; }
    int CurrentLevel() const { return currentLevel; }
    int BonusBallCount() const { return bonusBallCount; }
    bool IsLaunching() const { return launchRoutine != 0; }
    // Test peer: turn-end routines started since the board was made.
    int TurnEndsForTests() const { return turnEnds_; }
    // The board's own generator: seeded per board so a replay draws the same kicks.
    RandomGenerator& Random() { return *random_; }
    void SeedRandom(int seed);
    // Back to the effect pool of the scene's board, or just switched off without one.
    static void ReleaseEffect(engine::GameObject* object);
    ObjectPoolDicManager* BlockPool() const;
    ObjectPoolDicManager* EffectPool() const;

    static constexpr float kLaunchClamp = 2.7f;

private:
    void InitBoardSize(bool isSmallBlock);
    engine::Routine CoMoveBall(engine::Vector3 direction);
    engine::Routine CoStopBall();
    engine::Routine CoCheckGameState(float delay);
    engine::Routine CoRevivalCheck();
    void StartTurnEnd();
    void HomecomingStep(Ball* ball);
    engine::Routine UserTimeBooster(float delay);
    // The entry of a brick a pre-level booster placed.
    engine::Routine CreateSpecialItemEventsAnimation(engine::Ref<CBlock> block);
    // A board released mid-entry leaves its pooled bricks as they were before it.
    void StopEntryAnimations();
    void RemoveLastBalls(int count);
    void AddBonusBall();
    void AddBall(engine::Vector3 worldPosition, bool atLaunchPoint);
    void StopLaunch();
    // Physics steps of play: the ones that pass in a pause do not space the launch.
    std::uint64_t PlaySteps() const;
    void ReleaseGuide();
    bool AimingBlocked() const;
    bool DialogOpen() const;
    bool PressOnUi(engine::Vector3 screen) const;
    void ShowGuide(engine::Vector3 direction, bool withArrow);
    void RunCheck();
    Ball* FindBall(const engine::GameObject* object) const;
    void InitAdsAddBall();
    engine::Routine CoRemoveLowerLine(std::vector<engine::Ref<CBlock>> row);
    engine::Routine CoFullScreenDamage();

    static inline BoardManager* instance_ = nullptr;

    std::map<const engine::GameObject*, Ball*> balls;
    std::vector<engine::Ref<Ball>> ballList;
    std::vector<engine::Ref<CBlock>> blocks;
    std::vector<BlockSlot> slots;
    std::vector<engine::Ref<BallItem>> ballItems;
    std::vector<engine::Ref<CBlock>> removeBlocks;
    int totalRemoveBlockCount = 0;
    int width = 9;
    float widthGap = 0.f;
    int height = 0;
    bool hasEndPoint = false;
    engine::Vector3 endPoint;
    engine::Vector3 prevEndPoint;
    int moveballCount = 0;
    int returnedballCount = 0;
    int bonusBallCount = 0;
    int addOneTimeBallCount = 0;
    int baseBallCount = 0;
    int currentLevel = 0;
    STATE state = STATE::NONE;
    engine::RoutineId launchRoutine = 0;
    int blockMaxLife_ = 0;
    int turnCount_ = 0;
    std::unique_ptr<RandomGenerator> random_;
    mutable engine::Ref<BoardBoosters> boosters_;

    bool turnEndPending_ = false;  // every ball is home but the launch has not finished
    bool turnEnding_ = false;      // the turn-end routine runs for this volley
    bool pressBegan_ = false;      // the held press began on the board
    bool pointerWasOver_ = false;
    bool paused_ = false;
    std::uint64_t pausedAt_ = 0;     // the physics step the pause began at
    std::uint64_t pausedSteps_ = 0;  // physics steps spent in pauses
    int turnEnds_ = 0;
    bool adsAddBallUsed_ = false;
    bool adsAddBallWaiting_ = false;  // a video is on screen
    std::vector<engine::Ref<CBlock>> entryBlocks_;
};

}  // namespace game
