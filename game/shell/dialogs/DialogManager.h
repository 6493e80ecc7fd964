#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "game/framework/animation/AnimationItem.h"
#include "game/framework/animation/EaseType.h"
#include "game/framework/dialogs/BasicJob.h"
#include "game/framework/dialogs/DialogQueue.h"
#include "game/framework/dialogs/IDialogManager.h"
#include "game/services/data/InventoryItemType.h"
#include "game/services/data/LevelData.h"

namespace game {

class AnimationQueueManager;
class DialogScript;
class DialogSkinLoader;

// The main scene's one opener and closer of dialogs. A pop-up is made from its template, placed and
// scaled, initialised and wired by its Show... operation, then appears through the scene's animation
// queue while the dark hider fades in behind it; so dialogs open one after another. Closing runs the
// other way: the dialog leaves the screen, the hider fades out, the handler the dialog was closed with
// runs, and the object goes 0.1 s later. Full-screen pages are made under FullScreen and close
// themselves.
//
// Each Show... of a dialog of level play or the meta game is defined beside its dialog; this header
// names no type above the shell.
class DialogManager : public engine::Component, public IDialogManager {
public:
    using Action = std::function<void()>;

    static constexpr float HiderWindowOpacity = 0.75f;
    static constexpr float BlackRevealDur = 0.15f;
    static constexpr float BlackFadeOut = 0.15f;
    static constexpr float HideDur = 0.f;
    static constexpr float RevealDur = 0.27f;
    static constexpr engine::Vector3 DialogCreatePosition{0.f, 0.f, -8.36f};
    // A dialog waits out of sight until its turn in the queue comes.
    static constexpr engine::Vector3 kOutOfSight{1000.f, 1000.f, 1000.f};
    static constexpr float kBaseScale = 0.021f;
    // The reference canvas every pop-up template is laid out on.
    static constexpr float kCanvasWidth = 720.f;
    static constexpr float kCanvasHeight = 1280.f;
    static constexpr float kDestroyDelay = 0.1f;
    static constexpr int kDialogDragThreshold = 20;
    static constexpr int kDefaultDragThreshold = 5;

    static inline engine::Ref<DialogManager> Instance;
    static inline engine::Ref<DialogManager> _currentDialogManager;
    // True from the moment a pop-up is queued until it has appeared; nothing reads it.
    static inline bool BackButtonDisabled = false;
    static inline int _backDisableButtonCounter = 0;

    // The scene's map, when this manager is the home screen's (the dialog queue is made then).
    engine::Ref<engine::GameObject> CurrentMapManager;
    // The play page's input, switched off while a pop-up is up (the level controller sets it).
    engine::Ref<engine::GraphicRaycaster> PlayUiRaycaster;
    engine::Ref<AnimationQueueManager> CurrentAnimationQueueManager;
    engine::Ref<engine::Camera> UiCamera;
    engine::Ref<engine::Transform> FullScreen;
    engine::Ref<engine::Image> HiderWindow;
    engine::Ref<engine::GameObject> WindowBlockPool;
    engine::Ref<engine::GameObject> GameDiamondObj;
    engine::Ref<engine::GameObject> GameDiamondText;
    engine::Ref<engine::GameObject> DiamondObj;
    engine::Ref<engine::GameObject> DiamondText;
    engine::Ref<engine::GameObject> Life;
    engine::Ref<engine::GameObject> Diamond;
    engine::Ref<engine::GameObject> Prop;

    // Template names, one per dialog and page.
    std::string NoConnectionPrefab = "NoConnectionPrefab";
    std::string SupportDialogPrefab = "SupportDialogPrefab";
    std::string SupportSentDialogPrefab = "SupportSentDialogPrefab";
    std::string ChangeNameDialogPrefab = "ChangeNameDialogPrefab";
    std::string ChangeNameSuccessDialogPrefab = "ChangeNameSuccessDialogPrefab";
    std::string PreferencesDialogPrefab = "WindowPreferences";
    std::string StartUsDialogPrefab = "StartUsDialogPrefab";
    std::string ShopUsDialogPrefab = "ShopUsDialogPrefab";
    std::string GetPropPrefab = "GetPropPrefab";

    Action OnDialogDisplayed;
    Action OnDialogHidden;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The uniform scale a pop-up gets from the UI camera: the scale rule, capped so that the dialog's
    // 720 x 1280 canvas stays inside the camera's view on any window shape.
    float PopupScale() const;

    DialogScript* ActiveDialog() const override;
    int ActiveDialogCounter() const override { return _activeDialogCounter; }
    engine::Component* QueueHost() override { return this; }

    // The home screen's dialog jobs: handed to the queue of a manager with a map, else dropped.
    static void EnqueueDialogIfMapScene(std::shared_ptr<BasicJob> job);
    static void ActivateDialogQueue();
    static void DeactivateDialogQueue();
    DialogQueue* CurrentDialogQueue() const { return _currentDialogQueue.get(); }

    // ---- the common steps ----
    // A new pop-up from its template at DialogCreatePosition, scaled by the screen's aspect.
    engine::GameObject* PrepareForShow(const std::string& templateName);
    // A page or a full-screen pop-up from its template under FullScreen, keeping its own scale.
    engine::GameObject* PrepareUnderFullScreen(const std::string& templateName);
    // Queues the appear animation. The unused layout arguments of the old signature are gone.
    void ShowPopupAnimation(const std::string& animationName, engine::GameObject* popupGO,
                            Action onAnimationStarted = nullptr, Action actionAfterPopupAnimation = nullptr);
    // The closer every pop-up gets: nextAction runs once the dialog is off screen.
    void HideCurrentDialog(engine::GameObject* dialog, Action nextAction);
    void HideCurrentBanner(engine::GameObject* dialog, Action nextAction, float wait = 0.5f);
    void SlowHideCurrentBanner(engine::GameObject* dialog, Action nextAction) {
        HideCurrentBanner(dialog, std::move(nextAction), 1.f);
    }
    void QueueDialog(std::shared_ptr<AnimationItem> item);
    // Installs the closer and the OK and Cancel handlers on a made dialog.
    void Wire(DialogScript& dialog, Action onOk, Action onCancel);
    // The usual Show... of a pop-up: log line, template, the dialog component, its initialiser, the
    // wiring, the appear animation. Null (logged) when the template or its dialog is missing.
    template <typename T>
    T* ShowPopup(const std::string& templateName, const std::string& animationName, const char* logWord,
                 const std::function<void(T&)>& init, Action onOk = nullptr, Action onCancel = nullptr) {
        engine::GameObject* object = PrepareForShow(templateName);
        return Finish<T>(object, templateName, animationName, logWord, init, std::move(onOk),
                         std::move(onCancel));
    }
    template <typename T>
    T* ShowFullScreenPopup(const std::string& templateName, const std::string& animationName,
                           const char* logWord, const std::function<void(T&)>& init, Action onOk = nullptr,
                           Action onCancel = nullptr) {
        engine::GameObject* object = PrepareUnderFullScreen(templateName);
        return Finish<T>(object, templateName, animationName, logWord, init, std::move(onOk),
                         std::move(onCancel));
    }

    // ---- hider ----
    // Sorting orders of stacked pop-ups: the n-th on screen (from 0) sorts at n x kStackStep, and the
    // hider right under the top one, so a window stacked on another dims it and takes its presses.
    static constexpr int kStackStep = 2;
    void ShowHider();
    void HideHider();
    float ShutDownHider();
    void ArrangeDialogManager();

    static void HardDisableBackButton() { ++_backDisableButtonCounter; }
    static void HardEnableBackButton() {
        if (_backDisableButtonCounter > 0) {
            --_backDisableButtonCounter;
        }
    }
    static bool IsBackButtonDisabled() { return _backDisableButtonCounter > 0; }

    void PlayButtonClickSfx();
    void PlayCoinCollectAnimation() {}
    void PlayCoinCollectAnimationCenterCamera() {}
    void PlayLifeCollectAnimation() {}
    void PlayUnlimiteLifeCollecTAnimation() {}
    void TriggerHider() {}
    engine::Routine DelayedJob(float duration, Action action);

    // ---- dialogs of the shell ----
    void ShowNoConnectionDialog(Action afterClose, const std::string& text);
    void ShowNoConnectionDialog() { ShowNoConnectionDialog(nullptr, std::string()); }
    void ShowErrorDialog() { ShowNoConnectionDialog(nullptr, std::string()); }
    void ShowErrorDialog(Action cancelAction) {
        ShowNoConnectionDialog(std::move(cancelAction), std::string());
    }
    void ShowNoConnectionDialogFullScreen(Action afterClose, const std::string& text);
    // The old form: no guard; afterClose as OK and as Cancel.
    void ShowNoConnectionDialog(const std::string& text, Action afterClose);
    void ShowSupportDialog(const std::string& currentEmail, const std::string& currentContent);
    void ShowSupportSentDialog();
    void ShowChangeNameDialog(Action onOkAction, Action onCancelAction, const std::string& from,
                              bool showLoading);
    void ShowChangeNameSuccessDialog(Action okAction);
    void ShowGetProp(InventoryItemType sp, int count, Action cancel);
    void ShowGetProp(InventoryItemType sp, int count) { ShowGetProp(sp, count, nullptr); }
    void ShowGetProp(engine::SpritePtr sp);
    // Shows nothing: the booster buttons' tutorial dialog runs afterClose at once.
    void ShowBoosterTutorialDialog(const std::string& titleText, const std::string& messageText,
                                   InventoryItemType inventoryItemType, Action afterClose);

    // ---- older dialogs ----
    void ShowPrelevelDialog(int level, Action actionToPerformOnOk, Action actionOnClose,
                            const std::vector<InventoryItemType>& selectedInGameBoosters,
                            bool shouldCloseDialog);
    void ShowLevelCompletedDialog(Action onOK = nullptr, Action onCancelButtonClicked = nullptr);
    void ShowLevelFailedDialog();
    void ShowLeaderboardDialog();
    void ShowRevivalDialog(std::function<void(int)> postButtonClicked, Action onCancelButtonClicked);
    void ShowNoMoreLives();
    // afterClose runs when the dialog closes, however it closes.
    void ShowNoMoreLives(Action afterClose);
    void ShowBuyCoinsDialog();
    // The older dialogs' two skins, each loaded once for the scene.
    DialogSkinLoader& SkinLoader();

    // ---- dialogs of level play (defined in level/windows) ----
    void ShowRateUsDialog(Action postButtonClicked, Action onCancelButtonClicked, Action Cancel);
    // type: the slot selection to restore (three entries, 1 = selected), or empty for none.
    void ShowStartDialog(Action onOkClicked, Action onCancelButtonClicked, int level,
                         const LevelData& levelData, const std::vector<int>& type);
    void ShowMoreLifeDialog(Action action);
    void ShowMoreLifeDialog() { ShowMoreLifeDialog(nullptr); }
    void ShowBackDialog(Action Clicked, Action action);
    void ShowContinueDialog(std::function<void(int)> OnOk, Action OnCancel);
    void ShowLoseDialog(Action onOK, Action onCancelButtonClicked, int level);
    void ShowPauseDialog(Action afterClose);
    void ShowPauseDialog() { ShowPauseDialog(nullptr); }
    void ShowWinnerDialog(Action onOK, Action onCancelButtonClicked, int level, int oldStarCount,
                          int starCount, int score, bool old);
    void ShowWinnerDialog(Action onOK, Action onCancelButtonClicked, int level, int oldStarCount,
                          int starCount, int score, bool old, bool /*showStarsAnimation*/) {
        ShowWinnerDialog(std::move(onOK), std::move(onCancelButtonClicked), level, oldStarCount, starCount,
                         score, old);
    }
    void ShowConfirmDialog(InventoryItemType type, Action onCancelButtonClicked, Action onOKButtonClicked);

    // ---- dialogs and pages of the meta game (defined in meta/<feature>) ----
    void ShowPropsDialog();
    void ShowSign_inDialog(Action Cancel);
    void ShowSign_inDialog() { ShowSign_inDialog(nullptr); }
    void ShowVIPDialog(Action onCancelButtonClicked);
    void ShowVIPDialog() { ShowVIPDialog(nullptr); }
    void ShowConfirmDialog(const std::string& sp, int Diamond, Action onCancelButtonClicked,
                           Action onOKButtonClicked);
    void ShowVIPPASSDialog();
    void ShowPreferencesDialog();
    void ShowBeginnerGiftDialog(Action Cancel);
    void ShowBeginnerGiftDialog() { ShowBeginnerGiftDialog(nullptr); }
    void ShowTurnDialog();
    void ShowTaskDialog();
    void ShowHelpDialog(Action cancel);
    void ShowHelpDialog() { ShowHelpDialog(nullptr); }
    void ShowDeletingAccountDialog(Action OnOK);
    void ShowDeletingAccountDialog() { ShowDeletingAccountDialog(nullptr); }
    void ShowShopDialog(Action afterClose);
    void ShowShopDialog() { ShowShopDialog(nullptr); }
    void ShowBallDialog(Action afterClose);
    void ShowPassDialog();
    void ShowWinningStreakDialog();
    void ShowBox(int index, engine::Vector3 startPOs, const std::map<InventoryItemType, int>& reward,
                 Action ac);
    void ShowGetAllPropDialog(const std::map<InventoryItemType, int>& dic, int type, Action cancel);
    // The spinning wheel with pegs and bulbs; nothing in the game opens it.
    void ShowFortuneWheelDialog();

    // Pop-ups counted from their queuing until their close begins; the play page's input comes back
    // only when none is left.
    int OpenOrQueuedPopups() const { return _openOrQueuedPopups; }
    // The full-screen pages under FullScreen (ball skins, the shop, ...), those on their way out left out.
    int OpenPages() const;

    // At most one dialog per guard: while the guard's dialog is open, show is not called and the
    // request is dropped with its afterClose; otherwise the dialog show makes is remembered until its
    // close begins, when afterClose runs. The no-connection dialogs go through it.
    bool ShowOnce(engine::Ref<engine::GameObject>& guard, const std::function<DialogScript*()>& show,
                  Action afterClose);
    engine::Ref<engine::GameObject>& NoConnectionGuard() { return _noConnDialog; }
    engine::Ref<engine::GameObject>& NoMoreLivesGuard() { return _showNoMoreLivesDialog; }

private:
    template <typename T>
    T* Finish(engine::GameObject* object, const std::string& templateName, const std::string& animationName,
              const char* logWord, const std::function<void(T&)>& init, Action onOk, Action onCancel) {
        if (logWord) {
            LogWord(logWord);
        }
        T* dialog = object ? object->GetComponent<T>() : nullptr;
        if (!dialog) {
            DropBroken(object, templateName);
            return nullptr;
        }
        if (init) {
            init(*dialog);
        }
        Wire(*dialog, std::move(onOk), std::move(onCancel));
        ShowPopupAnimation(animationName, object);
        return dialog;
    }
    void LogWord(const char* word);
    void DropBroken(engine::GameObject* object, const std::string& templateName);
    void ShowNoConnection(bool fullScreen, Action afterClose, const std::string& text);
    void BeginClose();
    void QueueClose(engine::GameObject* dialog, const std::string& name, engine::Vector3 to, float duration,
                    EaseType ease, float hiderDelay, Action nextAction);
    void SetPlayPageInput(bool on);
    void SetDragThreshold(int pixels);
    void EndClose(engine::Ref<engine::GameObject> dialog, const Action& nextAction);
    // Puts the hider between the top pop-up and the ones under it.
    void RestackHider();
    // A pop-up made under FullScreen over a page there: a dimmer of its own just under it, and the
    // page's presses held until the pop-up goes.
    void DimPagesUnder(engine::GameObject* popup);
    void ReleasePagesUnder(const engine::GameObject* popup);

    std::unique_ptr<DialogQueue> _currentDialogQueue;
    engine::Ref<DialogScript> _activeDialog;
    int _activeDialogCounter = 0;
    int _openOrQueuedPopups = 0;
    // The pop-ups made by PrepareForShow, rescaled when the window changes shape under them.
    std::vector<engine::Ref<engine::GameObject>> _scaledPopups;
    float _popupScale = 0.f;
    engine::Vector2 _sizedView{};  // the UI camera's size and aspect the layer was last fitted to
    // The pop-ups on screen, lowest first: the hider dims everything under the top one.
    std::vector<engine::Ref<engine::GameObject>> _shownPopups;
    int _hiderBaseOrder = 0;
    struct PageDimmer {
        engine::Ref<engine::GameObject> popup;
        engine::Ref<engine::GameObject> dimmer;
        std::vector<engine::Ref<engine::GraphicRaycaster>> held;
    };
    std::vector<PageDimmer> _pageDimmers;
    engine::Ref<engine::GameObject> _noConnDialog;
    engine::Ref<engine::GameObject> _showNoMoreLivesDialog;
    engine::Tween BlockerTween;
    std::shared_ptr<DialogSkinLoader> _skinLoader;
};

}  // namespace game
