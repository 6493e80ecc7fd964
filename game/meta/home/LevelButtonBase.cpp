/*
 * Runs the life cycle the home buttons share and gives subclasses the helpers they draw with.
 * OnEnable either hides a button whose ShouldShow is false or subscribes it to UpdateCountDown,
 * and that broadcast reaches the subclass's UpdateState through Refresh. Start wires the click
 * first and then calls FirstStart. A subclass hands its routine to StartTicker, which keeps the id
 * in ticker_ so that a later refresh can stop it.
 */
#include "game/meta/home/LevelButtonBase.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/services/HelperLocator.h"
#include "game/services/events/EventCenter.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

void LevelButtonBase::OnEnable() {
    // A hidden button returns before subscribing, so a broadcast cannot bring it back; ShouldShow
    // is asked again only at the next OnEnable.
    if (!ShouldShow()) {
        gameObject()->SetActive(false);
        return;
    }
    EventCenter::AddListener(this, EventType::UpdateCountDown, CallBack::Of(this, &LevelButtonBase::Refresh));
}

void LevelButtonBase::OnDisable() {
    EventCenter::RemoveListener(EventType::UpdateCountDown, CallBack::Of(this, &LevelButtonBase::Refresh));
    // Routines end with the deactivation.
    ticker_ = 0;
}

void LevelButtonBase::Start() {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        button->onClick.Subscribe(this, [this] { OnClick(); });
    }
    FirstStart();
}

void LevelButtonBase::OnClick() {
    if (engine::Transform* parent = transform()->parent()) {
        if (auto* layout = parent->gameObject()->GetComponent<engine::VerticalLayoutGroup>()) {
            layout->setEnabled(true);
        }
    }
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
}

void LevelButtonBase::LightAnim() {
    // Indices 1 and 2 need at least three children; child 0 is left as it is. Both are flipped, so
    // they alternate only if they start in opposite states.
    if (Light && Light->transform()->childCount() > 2) {
        for (int i : {1, 2}) {
            engine::GameObject* child = Light->transform()->GetChild(i)->gameObject();
            child->SetActive(!child->activeSelf());
        }
    }
    engine::Ref<LevelButtonBase> self(this);
    // Each call books the next one 0.3 s later, so one call is enough to keep the light blinking.
    // The Ref is tested because the button can be destroyed during the wait.
    engine::Tweens::DelayedCall(this, 0.3f, [self] {
        if (self) {
            self->LightAnim();
        }
    });
}

bool LevelButtonBase::Ticking() const {
    // A routine that ends by itself leaves its id in ticker_, so a non-zero id alone does not
    // prove that it still runs.
    return ticker_ != 0 && engine::Engine::Get().routines().IsRunning(ticker_);
}

void LevelButtonBase::StartTicker(engine::Routine routine, const char* label) {
    // Stopping comes before the active test, so an inactive button ends up with no routine and
    // ticker_ at 0.
    StopTicker();
    if (gameObject()->activeInHierarchy()) {
        ticker_ = StartCoroutine(std::move(routine), label);
    }
}

void LevelButtonBase::StopTicker() {
    if (ticker_ != 0) {
        StopCoroutine(ticker_);
        ticker_ = 0;
    }
}

void LevelButtonBase::SetDot(bool on) {
    if (RedDot) {
        RedDot->SetActive(on);
    }
}

void LevelButtonBase::SetTime(bool shown, const std::string& text) {
    if (TimeObj) {
        TimeObj->SetActive(shown);
    }
    if (shown && TimeText) {
        TimeText->setText(text);
    }
}

DialogManager* LevelButtonBase::Dialogs() {
    DialogManager* dialogs = DialogManager::Instance.get();
    if (!dialogs) {
        LogManager::Warning(LogTags::DIALOG, "LevelButtonBase > no dialog manager in the scene");
    }
    return dialogs;
}

std::shared_ptr<SaveData> LevelButtonBase::Save() {
    std::shared_ptr<SaveData> sd = HelperLocator::GetIDataPersister().GetSaveData();
    // Callers can dereference the result without a check. When there is no save data they get a
    // fresh default object, and changes to it are kept only if it is passed to SetSaveData.
    return sd ? sd : std::make_shared<SaveData>();
}

}  // namespace game
