/*
 * Turns the showing and the closing of a pop-up into separate items on the scene's animation queue
 * and keeps the hider, the input switches and the counters in step with them. A made dialog is
 * wired to HideCurrentDialog and passed to ShowPopupAnimation; its close later runs through
 * QueueClose to EndClose, which destroys it. _openOrQueuedPopups changes as soon as a show or
 * close is requested, while _shownPopups, _activeDialog and _activeDialogCounter change when the
 * queued item starts or ends. Queued handlers hold Refs and look them up again, because the
 * manager or the dialog may be gone by the time they run.
 */
#include "game/shell/dialogs/DialogManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/framework/animation/AnimationItemFactory.h"
#include "game/framework/animation/AnimationQueueManager.h"
#include "game/framework/animation/Auto.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/dialogs/DialogScript.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/framework/utils/Statistics.h"
#include "game/services/HelperLocator.h"
#include "game/services/events/NotificationCenter.h"
#include "game/shell/screen/OrientationManager.h"

namespace game {

namespace {
// The constant is never read; initialising it makes the Keep call run at static initialisation.
const bool registered = engine::StaticReset::Keep(
    ResetLayer::Shell, "DialogManager", DialogManager::Instance, DialogManager::_currentDialogManager,
    DialogManager::BackButtonDisabled, DialogManager::_backDisableButtonCounter);
}  // namespace

namespace {

// Scales up a little and settles back: 1.02, 0.99, 1 of the dialog's own scale in 0.27 s.
engine::Routine AppearRoutine(engine::Ref<engine::Transform> target) {
    engine::Transform* t = target.get();
    if (!t) {
        co_return;
    }
    // The scale is read from the object, so the bounce ends on whatever size PrepareForShow or the
    // template gave it. At k = 0.02 the steps are 0.0204, 0.0198 and 0.02.
    const float k = t->localScale().x;
    engine::Sequence sequence = engine::Tweens::NewSequence();
    // No ease is set: the tweens keep the package's default.
    sequence.Append(engine::Tweens::Scale(t, 1.02f * k, 0.12f))
        .Append(engine::Tweens::Scale(t, 0.99f * k, 0.09f))
        .Append(engine::Tweens::Scale(t, k, 0.06f))
        .SetTarget(t);
    // Checking the target each frame lets the routine end when the pop-up is destroyed halfway,
    // instead of waiting on a tween for an object that is gone.
    while (target && sequence.IsActive() && !sequence.IsComplete()) {
        co_yield engine::WaitNextFrame{};
    }
}

// Parameters are taken by value because a coroutine keeps its own copies across suspensions, where
// a reference could dangle. A null target ends the routine without any move.
engine::Routine MoveAway(engine::Ref<engine::Transform> target, engine::Vector3 to, float duration,
                         EaseType ease) {
    if (auto* t = target.get()) {
        co_yield Auto::MoveTo(t, to, duration, ease);
    }
}

}  // namespace

void DialogManager::Awake() {
    Instance = this;
    // CurrentMapManager has to be assigned before Awake: it is tested here once, and without it
    // this manager gets no dialog queue.
    if (CurrentMapManager) {
        _currentDialogManager = this;
        _currentDialogQueue = std::make_unique<DialogQueue>(*this);
    }
    // The hider starts transparent and inactive. Its template sorting order is remembered as the
    // one RestackHider returns to when no pop-up lies under another.
    if (auto* hider = HiderWindow.get()) {
        hider->setColor(hider->color().WithAlpha(0.f));
        hider->gameObject()->SetActive(false);
        if (const auto* canvas = hider->GetComponent<engine::Canvas>()) {
            _hiderBaseOrder = canvas->sortingOrder();
        }
    }
}

// The statics are cleared only if they still point here, since the Awake of a newer manager may
// already have replaced them.
void DialogManager::OnDestroy() {
    if (_currentDialogManager == this) {
        _currentDialogManager.reset();
    }
    if (Instance == this) {
        Instance.reset();
    }
}

DialogScript* DialogManager::ActiveDialog() const {
    return _activeDialog.get();
}

void DialogManager::EnqueueDialogIfMapScene(std::shared_ptr<BasicJob> job) {
    DialogManager* manager = _currentDialogManager.get();
    if (!manager || !manager->_currentDialogQueue) {
        LogManager::Debug(LogTags::DIALOG, "DialogManager > No home screen, the dialog job is dropped");
        return;
    }
    manager->_currentDialogQueue->EnqueueDialog(std::move(job));
}

// Does nothing when there is no manager with a map, as does DeactivateDialogQueue.
void DialogManager::ActivateDialogQueue() {
    if (DialogManager* manager = _currentDialogManager.get(); manager && manager->_currentDialogQueue) {
        manager->_currentDialogQueue->ActivateDialogQueue();
    }
}

void DialogManager::DeactivateDialogQueue() {
    if (DialogManager* manager = _currentDialogManager.get(); manager && manager->_currentDialogQueue) {
        manager->_currentDialogQueue->DeactivateDialogQueue();
    }
}

void DialogManager::LogWord(const char* word) {
    LogManager::Debug(LogTags::DIALOG, std::string("DialogManager > ") + word + " Button Clicked");
}

// The object is null when the template itself was missing, and set when it lacked the expected
// component. Any entry PrepareForShow left in _scaledPopups is swept out later with the other dead
// refs.
void DialogManager::DropBroken(engine::GameObject* object, const std::string& templateName) {
    LogManager::Error(LogTags::DIALOG, "DialogManager > The template \"{0}\" gives no dialog", templateName);
    if (object) {
        engine::Engine::Get().Destroy(object);
    }
}

engine::GameObject* DialogManager::PrepareForShow(const std::string& templateName) {
    engine::GameObject* object = engine::Engine::Get().Instantiate(templateName);
    if (!object) {
        return nullptr;
    }
    object->transform()->setPosition(DialogCreatePosition);
    object->transform()->setLocalEulerAngles({});
    const float scale = PopupScale();
    object->transform()->setLocalScale({scale, scale, scale});
    // Dead entries are dropped on each addition so the list does not grow with every pop-up shown.
    std::erase_if(_scaledPopups, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    _scaledPopups.emplace_back(object);
    // Update divides by this value to find how much the open pop-ups must grow or shrink.
    _popupScale = scale;
    return object;
}

float DialogManager::PopupScale() const {
    const engine::Camera* camera = UiCamera.get();
    const float a = OrientationManager::GetPortraitAspect(camera);
    float scale = kBaseScale * std::min(1.f, a / 0.72f);
    if (camera) {
        const float viewHeight = 2.f * camera->orthographicSize();
        const float viewWidth = viewHeight * camera->aspect();
        scale = std::min({scale, viewWidth / kCanvasWidth, viewHeight / kCanvasHeight});
    }
    return scale;
}

// Runs the cleanup of page dimmers before the early returns, so it happens each frame even when
// the view is unchanged. The refit below it is done only when the camera's size or aspect differs
// from the last one fitted.
void DialogManager::Update() {
    // A pop-up destroyed with its page takes its dimmer along.
    ReleasePagesUnder(nullptr);
    const engine::Camera* camera = UiCamera.get();
    if (!camera) {
        return;
    }
    const engine::Vector2 view{camera->orthographicSize(), camera->aspect()};
    if (view.x == _sizedView.x && view.y == _sizedView.y) {
        return;
    }
    // A resized window: the dimmer and the open pop-ups refit at once, keeping any appear motion's
    // proportion.
    _sizedView = view;
    ArrangeDialogManager();
    // The sweep must come before the loop below, which dereferences the entries without a check.
    std::erase_if(_scaledPopups, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    if (_scaledPopups.empty()) {
        return;
    }
    const float scale = PopupScale();
    // Going from 0.02 to 0.016 gives a ratio of 0.8, so a pop-up caught at 0.0204 in its bounce
    // becomes 0.01632, still 1.02 times its resting size. The ratio stays 1 if no scale was
    // recorded yet.
    const float ratio = _popupScale > 0.f ? scale / _popupScale : 1.f;
    _popupScale = scale;
    for (const auto& popup : _scaledPopups) {
        engine::Transform* t = popup->transform();
        t->setLocalScale(t->localScale() * ratio);
    }
}

// Children count whether active or not, and full-screen pop-ups count with the pages because they
// share the same parent. Without a FullScreen transform the result is 0.
int DialogManager::OpenPages() const {
    int open = 0;
    if (engine::Transform* pages = FullScreen.get()) {
        for (int i = 0; i < pages->childCount(); ++i) {
            open += pages->GetChild(i)->gameObject()->destroyed() ? 0 : 1;
        }
    }
    return open;
}

engine::GameObject* DialogManager::PrepareUnderFullScreen(const std::string& templateName) {
    return engine::Engine::Get().Instantiate(templateName, FullScreen.get());
}

void DialogManager::SetPlayPageInput(bool on) {
    if (auto* raycaster = PlayUiRaycaster.get()) {
        raycaster->setEnabled(on);
    }
}

// The threshold belongs to the engine's event system, not to one dialog, so a raised value stays
// in force until EndClose puts the default back.
void DialogManager::SetDragThreshold(int pixels) {
    if (auto* engine = engine::Engine::Current()) {
        engine->GetSystem<engine::EventSystem>().setPixelDragThreshold(pixels);
    }
}

// Must run before ShowPopupAnimation queues the dialog and before ShowOnce adds its own close
// handler, which counts on the manager's closer being subscribed first. The closer holds a Ref, so
// a dialog that outlives the manager closes to no effect.
void DialogManager::Wire(DialogScript& dialog, Action onOk, Action onCancel) {
    engine::Ref<DialogManager> self(this);
    dialog.CloseMethod.Subscribe([self](engine::GameObject* object, std::function<void()> next) {
        if (auto* manager = self.get()) {
            manager->HideCurrentDialog(object, std::move(next));
        }
    });
    if (onOk) {
        dialog.OnOkButtonClickedEvents.Subscribe(std::move(onOk));
    }
    if (onCancel) {
        dialog.OnCancelButtonClickedEvents.Subscribe(std::move(onCancel));
    }
}

void DialogManager::ShowPopupAnimation(const std::string& animationName, engine::GameObject* popupGO,
                                       Action onAnimationStarted, Action actionAfterPopupAnimation) {
    if (!popupGO) {
        return;
    }
    OrientationManager::DisableOrientationChange(UiCamera.get());
    // Counted here rather than when the pop-up appears, so the play page stays without input while
    // the pop-up is still waiting its turn.
    ++_openOrQueuedPopups;
    SetPlayPageInput(false);
    // The intended position is saved before the object is moved away; the started handler below
    // puts it back.
    const engine::Vector3 shownAt = popupGO->transform()->position();
    popupGO->transform()->setPosition(kOutOfSight);
    engine::Ref<engine::GameObject> popup(popupGO);
    auto item = AnimationItemFactory::CreateWaitAllAnimation(
        animationName, AppearRoutine(engine::Ref<engine::Transform>(popupGO->transform())).Share());
    if (onAnimationStarted) {
        item->OnAnimationStarted.Subscribe(std::move(onAnimationStarted));
    }
    BackButtonDisabled = true;
    HelperLocator::GetNotificationCenter().TriggerShowDialogPopupManager();
    // The flag is lowered before the caller's action runs, so that action may queue another pop-up
    // and have the flag stay raised for it.
    item->OnAnimationEnded.Subscribe([after = std::move(actionAfterPopupAnimation)] {
        BackButtonDisabled = false;
        if (after) {
            after();
        }
    });
    engine::Ref<DialogManager> self(this);
    item->OnAnimationStarted.Subscribe([self, popup, shownAt] {
        DialogManager* manager = self.get();
        engine::GameObject* object = popup.get();
        // A pop-up destroyed while waiting is skipped here, before the hider, the counter or the
        // list of shown pop-ups is touched.
        if (!manager || !object) {
            return;
        }
        manager->ShowHider();
        if (manager->OnDialogDisplayed) {
            manager->OnDialogDisplayed();
        }
        ++manager->_activeDialogCounter;
        manager->_activeDialog = object->GetComponent<DialogScript>();
        // The new pop-up has to be in the list before RestackHider runs, because that method takes
        // the last entry as the top one.
        manager->_shownPopups.emplace_back(object);
        manager->RestackHider();
        manager->DimPagesUnder(object);
        object->transform()->setPosition(shownAt);
        manager->SetDragThreshold(kDialogDragThreshold);
    });
    QueueDialog(std::move(item));
}

// Without a queue the item is only logged and let go. Its started and ended handlers then do not
// run, so the steps hung on them, including a close's next action, do not happen either.
void DialogManager::QueueDialog(std::shared_ptr<AnimationItem> item) {
    if (auto* queue = CurrentAnimationQueueManager.get()) {
        queue->Queue(std::move(item));
        return;
    }
    LogManager::Error(LogTags::DIALOG, "DialogManager > No animation queue, {0} is not shown",
                      item && item->Name() ? *item->Name() : std::string("a dialog"));
}

// Undoes the count made in ShowPopupAnimation. With two pop-ups open the first close goes from 2
// to 1 and input stays off; the second reaches 0 and restores it. The test against zero keeps the
// count from going negative when something is closed that was never counted.
void DialogManager::BeginClose() {
    if (_openOrQueuedPopups > 0) {
        --_openOrQueuedPopups;
    }
    // Another pop-up still up or waiting keeps the play page's input off.
    if (_openOrQueuedPopups == 0) {
        SetPlayPageInput(true);
    }
    if (OnDialogHidden) {
        OnDialogHidden();
    }
}

// Common path of dialog and banner closes. The input count drops at once, the hider reacts when
// the queued item starts, and the next action and destruction wait until it ends. A null dialog
// still goes through all of this, so its next action is kept.
void DialogManager::QueueClose(engine::GameObject* dialog, const std::string& name, engine::Vector3 to,
                               float duration, EaseType ease, float hiderDelay, Action nextAction) {
    BeginClose();
    engine::Ref<engine::GameObject> target(dialog);
    auto item = AnimationItemFactory::CreateWaitAllAnimation(
        name, MoveAway(dialog ? engine::Ref<engine::Transform>(dialog->transform())
                              : engine::Ref<engine::Transform>(),
                       to, duration, ease)
                  .Share());
    item->WaitDuration(2.f);
    engine::Ref<DialogManager> self(this);
    item->OnAnimationStarted.Subscribe([self, target, hiderDelay] {
        DialogManager* manager = self.get();
        if (!manager) {
            return;
        }
        // The closing pop-up leaves the list before the emptiness test, which would otherwise find
        // it still there and keep the hider up. Dead refs go with it for the same reason.
        std::erase_if(manager->_shownPopups, [&target](const engine::Ref<engine::GameObject>& r) {
            return !r || r.get() == target.get();
        });
        manager->ReleasePagesUnder(target.get());
        if (!manager->_shownPopups.empty()) {
            // A window still up under this one stays dimmed: the hider steps down under it.
            manager->RestackHider();
            return;
        }
        if (hiderDelay <= 0.f) {
            manager->HideHider();
            return;
        }
        // The manager may be destroyed during the delay, hence the second lookup through the Ref.
        engine::Tweens::DelayedCall(manager, hiderDelay, [self] {
            if (auto* m = self.get()) {
                m->HideHider();
            }
        });
    });
    item->OnAnimationEnded.Subscribe([self, target, next = std::move(nextAction)] {
        if (auto* manager = self.get()) {
            manager->EndClose(target, next);
        }
    });
    QueueDialog(std::move(item));
}

void DialogManager::HideCurrentDialog(engine::GameObject* dialog, Action nextAction) {
    const std::string name = dialog ? dialog->name() : std::string();
    // Out of sight at once; the object goes after the handler has run.
    const engine::Vector3 away = dialog ? dialog->transform()->position() + kOutOfSight : kOutOfSight;
    QueueClose(dialog, "hidedialog" + name + std::to_string(Statistics::Next(99) + 1), away, HideDur,
               EaseType::Linear, 0.f, std::move(nextAction));
}

// The wait is also the length of the slide, and the hider starts fading halfway through it: 0.25 s
// into the default 0.5 s, or 0.5 s into the slow 1 s.
void DialogManager::HideCurrentBanner(engine::GameObject* dialog, Action nextAction, float wait) {
    QueueClose(dialog, "hidebanner" + (dialog ? dialog->name() : std::string()), {30.f, 0.f, 0.f}, wait,
               EaseType::MiniBackIn, wait * 0.5f, std::move(nextAction));
}

// The order matters here. The counter drops first, so nextAction already sees the lower value, and
// nextAction runs while the dialog object still exists. The object is looked up again after each
// outside call, since either one may have destroyed it.
void DialogManager::EndClose(engine::Ref<engine::GameObject> dialog, const Action& nextAction) {
    --_activeDialogCounter;
    if (nextAction) {
        nextAction();
    }
    // A std::exception from the script is recorded and swallowed so that the destruction and the
    // threshold reset below still take place. nextAction is outside the block, so its exceptions
    // pass to the caller.
    try {
        if (auto* object = dialog.get()) {
            if (auto* script = object->GetComponent<DialogScript>()) {
                script->ExecuteBeforeDestory();
            }
        }
    } catch (const std::exception& e) {
        CrashReports::Record("DialogManager", "Execution Error, is gameobject destroyed?", e.what());
        LogManager::Error(LogTags::DIALOG,
                          "DialogManager > Execution Error, is gameobject destroyed? Message:{0}", e.what());
    }
    _activeDialog.reset();
    if (auto* object = dialog.get()) {
        engine::Engine::Get().Destroy(object, kDestroyDelay);
    }
    SetDragThreshold(kDefaultDragThreshold);
}

// Assigns sorting orders from the bottom up. Three world-space pop-ups get 0, 2 and 4 and the
// hider 3, in the gap left by kStackStep. A top pop-up that is not world-space, over one that is,
// puts the hider at 1 x 2 - 1 = 1, just above the lower one's 0. A single pop-up leaves the hider
// at its base order.
void DialogManager::RestackHider() {
    // Dead refs are removed first because the loop uses each pop-up without a null test.
    std::erase_if(_shownPopups, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    int order = _hiderBaseOrder;
    int worldPopups = 0;
    for (std::size_t i = 0; i < _shownPopups.size(); ++i) {
        engine::GameObject* popup = _shownPopups[i].get();
        const bool top = i + 1 == _shownPopups.size();
        auto* canvas = popup->GetComponent<engine::Canvas>();
        const bool world = canvas && !canvas->IsDrawnByParent() && !canvas->IsOverlay();
        if (world) {
            canvas->setSortingOrder(worldPopups * kStackStep);
            ++worldPopups;
        }
        if (top && i > 0 && worldPopups > 0) {
            // Under the top pop-up, above every one below it (a full-screen one is drawn above all).
            order = world ? canvas->sortingOrder() - 1 : worldPopups * kStackStep - 1;
        }
    }
    if (auto* hider = HiderWindow.get()) {
        if (auto* canvas = hider->GetComponent<engine::Canvas>()) {
            canvas->setSortingOrder(order);
        }
    }
}

// Applies only to a pop-up that is a direct child of FullScreen, and looks at the siblings placed
// before it. Inactive pages are passed over.
void DialogManager::DimPagesUnder(engine::GameObject* popup) {
    engine::Transform* pages = FullScreen.get();
    if (!popup || !pages || popup->transform()->parent() != pages) {
        return;
    }
    PageDimmer entry;
    bool covers = false;
    const int at = popup->transform()->GetSiblingIndex();
    for (int i = 0; i < at; ++i) {
        engine::GameObject* page = pages->GetChild(i)->gameObject();
        if (!page->activeSelf()) {
            continue;
        }
        for (engine::GraphicRaycaster* raycaster :
             page->GetComponentsInChildren<engine::GraphicRaycaster>()) {
            // Only raycasters found enabled are switched off and remembered, so releasing this
            // entry does not turn on one that was already off, for instance one held for another
            // pop-up.
            if (raycaster->enabled()) {
                raycaster->setEnabled(false);
                entry.held.emplace_back(raycaster);
            }
        }
        covers = true;
    }
    // Nothing has been switched off in this case, since raycasters are touched only on pages that
    // also set covers, so the entry can simply be dropped.
    if (!covers) {
        return;  // nothing under it on the full-screen layer: the hider does
    }
    engine::GameObject* dimmer = engine::GameObject::CreateUI("PageDimmer", pages);
    auto* rect = static_cast<engine::RectTransform*>(dimmer->transform());
    // Anchors at the corners with no size delta make the dimmer fill FullScreen and follow its
    // size.
    rect->setAnchors({0.f, 0.f}, {1.f, 1.f});
    rect->setSizeDelta({0.f, 0.f});
    // Taking the pop-up's index pushes the pop-up up by one: with two pages at 0 and 1, the dimmer
    // lands at 2 and the pop-up moves to 3.
    dimmer->transform()->SetSiblingIndex(at);
    auto* image = dimmer->AddComponent<engine::Image>();
    image->setColor(engine::Color::black().WithAlpha(0.f));
    engine::RenderTweens::Fade(image, HiderWindowOpacity, BlackRevealDur);
    entry.popup = popup;
    entry.dimmer = dimmer;
    _pageDimmers.push_back(std::move(entry));
}

// Removes the entries of the given pop-up and also those whose pop-up no longer exists. Passing
// null therefore clears just the orphaned ones, which is how Update uses it.
void DialogManager::ReleasePagesUnder(const engine::GameObject* popup) {
    std::erase_if(_pageDimmers, [popup](PageDimmer& entry) {
        if (entry.popup && entry.popup.get() != popup) {
            return false;
        }
        if (engine::GameObject* dimmer = entry.dimmer.get()) {
            engine::Engine::Get().Destroy(dimmer);
        }
        for (const auto& raycaster : entry.held) {
            // A page may have been destroyed while its raycaster was held, so each ref is tested
            // first.
            if (raycaster) {
                raycaster->setEnabled(true);
            }
        }
        return true;
    });
}

void DialogManager::ShowHider() {
    auto* hider = HiderWindow.get();
    if (!hider) {
        return;
    }
    // Sized each time, so the dimmer covers the screen after a resize too.
    ArrangeDialogManager();
    hider->gameObject()->SetActive(true);
    // A fade-out still running has to be killed, or it would work against the new fade and
    // deactivate the hider on completing.
    BlockerTween.Kill();
    BlockerTween = engine::RenderTweens::Fade(hider, HiderWindowOpacity, BlackRevealDur);
}

// Fades from the current opacity and deactivates the hider only at the end, so it does not vanish
// abruptly. The completion holds the image by Ref and does not need the manager.
void DialogManager::HideHider() {
    auto* hider = HiderWindow.get();
    if (!hider) {
        return;
    }
    BlockerTween.Kill();
    engine::Ref<engine::Image> image(hider);
    BlockerTween = engine::RenderTweens::Fade(hider, 0.f, BlackFadeOut)
                       .SetEase(engine::Ease::InSine)
                       .OnComplete([image] {
                           if (auto* h = image.get()) {
                               h->gameObject()->SetActive(false);
                           }
                       });
}

// Switches the hider off without a fade and returns the alpha it had at that moment, or 0 when
// there is none. The colour itself is left unchanged.
float DialogManager::ShutDownHider() {
    auto* hider = HiderWindow.get();
    if (!hider) {
        return 0.f;
    }
    hider->gameObject()->SetActive(false);
    return hider->color().a;
}

void DialogManager::ArrangeDialogManager() {
    auto* hider = HiderWindow.get();
    auto* camera = UiCamera.get();
    if (!hider || !camera) {
        return;
    }
    // An orthographic size is half the view's height: size 5 at aspect 0.5625 gives 5.625 x 10
    // units. The collider below gets the same size as the picture, so the blocked area matches the
    // dimmed one.
    const engine::Vector2 size{2.f * camera->orthographicSize() * camera->aspect(),
                               2.f * camera->orthographicSize()};
    if (auto* rect = dynamic_cast<engine::RectTransform*>(hider->transform())) {
        rect->setSizeDelta(size);
    }
    if (auto* blocker = hider->GetComponent<engine::BoxCollider2D>()) {
        blocker->setSize(size);
    }
    // A world-space hider stands in front of the UI camera and takes the taps it covers.
    if (auto* canvas = hider->GetComponent<engine::Canvas>()) {
        canvas->setWorldCamera(camera);
        const engine::Vector3 c = camera->transform()->position();
        const engine::Vector3 p = hider->transform()->position();
        // Only x and y follow the camera; z is kept so that the hider's depth does not change.
        hider->transform()->setPosition({c.x, c.y, p.z});
    }
}

void DialogManager::PlayButtonClickSfx() {
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
}

// An empty action just waits out the time.
engine::Routine DialogManager::DelayedJob(float duration, Action action) {
    co_yield engine::WaitForSeconds{duration};
    if (action) {
        action();
    }
}

// Returns true only when a new dialog was made. If show yields null, the guard stays empty and
// afterClose is not called.
bool DialogManager::ShowOnce(engine::Ref<engine::GameObject>& guard,
                             const std::function<DialogScript*()>& show, Action afterClose) {
    if (guard) {
        return false;
    }
    DialogScript* dialog = show ? show() : nullptr;
    if (!dialog) {
        return false;
    }
    guard = dialog->gameObject();
    // Called in the same close right after the manager's closer: afterClose runs as the close begins.
    engine::Ref<DialogManager> self(this);
    // The handler keeps the guard's address, so the guard must live as long as the manager, as its
    // own members do. That is why the manager's Ref is tested before the slot is touched.
    engine::Ref<engine::GameObject>* slot = &guard;
    dialog->CloseMethod.Subscribe(
        [self, slot, after = std::move(afterClose)](engine::GameObject*, std::function<void()>) {
            if (self) {
                // The guard is emptied before afterClose runs, so afterClose can open the same
                // kind of dialog again.
                slot->reset();
            }
            if (after) {
                after();
            }
        });
    return true;
}

// afterClose runs before this call returns and not through the animation queue, so a caller must
// have its own state ready beforehand.
void DialogManager::ShowBoosterTutorialDialog(const std::string&, const std::string&, InventoryItemType,
                                              Action afterClose) {
    if (afterClose) {
        afterClose();
    }
}

}  // namespace game
