/*
 * Fills the settings page from the account, level and mute data and answers its buttons. Start
 * draws everything through Init; broadcasts and the login notice then redraw it between OnEnable
 * and OnDisable. The music and sound marks double as the state the switches read, so they have to
 * show the stored value before a tap. Deleting runs from the confirmation to WipeLocalData and
 * then ExitGame, in that order, because the wipe has to bar later writes before the delayed quit.
 */
#include "game/meta/settings/HomeOptions.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/routine/Yield.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/datastore/DataStoreKey.h"
#include "game/framework/datastore/IDataService.h"
#include "game/framework/datastore/RememberOperation.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/NetworkHelper.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/framework/tasks/Task.h"
#include "game/level/ui/LevelManager.h"
#include "game/services/HelperLocator.h"
#include "game/services/RateUsLogicHelper.h"
#include "game/services/account/EssentialDataHelper.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/events/EventCenter.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

// A key that is absent or holds something other than a boolean counts as not muted.
bool Muted(DataStoreKey key) {
    const engine::nrbf::Value value = Services::GetDataService().GetValue(key);
    const bool* on = value.AsBoolean();
    return on && *on;
}

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(on);
    }
}

// Reads the object's own active flag, not its parents', so a hidden page does not change the
// answer.
bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
}

DialogManager* Dialogs() {
    return DialogManager::Instance.get();
}

// The new mute value is the opposite of the mark shown now; it is stored and applied at once.
void Toggle(DataStoreKey key, const engine::Ref<engine::GameObject>& mark, void (*apply)()) {
    IDataService& store = Services::GetDataService();
    const bool mute = !Shown(mark);
    store.SetValue(key, engine::nrbf::Value(mute));
    store.Save();
    apply();
    // Read back from the store, so the mark shows what was kept rather than what was asked for.
    Show(mark, Muted(key));
    AudioManager::Play(AudioTag::UiClick);
}

}  // namespace

// Each subscription made here has its counterpart in OnDisable; add or remove them in pairs.
void HomeOptions::OnEnable() {
    EventCenter::AddListener(this, EventType::UpdatePlayData, CallBack::Of(this, &HomeOptions::UpdateData));
    EventCenter::AddListener(this, EventType::UpdateAvatar, CallBack::Of(this, &HomeOptions::Init));
    // The handler holds a bare this, so the id is kept for OnDisable to end the subscription
    // before the page can go away.
    loginSubscription_ =
        HelperLocator::GetNotificationCenter().OnSornLoginFinished.Subscribe([this](bool) { UpdateData(); });
    // Only the level is refreshed on each enable; the other fields wait for Start or one of the
    // events above.
    LevelIndexText();
}

void HomeOptions::OnDisable() {
    EventCenter::RemoveListener(EventType::UpdatePlayData, CallBack::Of(this, &HomeOptions::UpdateData));
    EventCenter::RemoveListener(EventType::UpdateAvatar, CallBack::Of(this, &HomeOptions::Init));
    HelperLocator::GetNotificationCenter().OnSornLoginFinished.Unsubscribe(loginSubscription_);
    loginSubscription_ = 0;
}

void HomeOptions::Start() {
    Init();
}

void HomeOptions::LevelIndexText() {
    if (engine::Text* text = LevelText.get()) {
        text->setText(std::to_string(UserLevelDataHelper::GetCurrentLevelIndex()));
    }
}

// Runs at Start and again at every UpdateAvatar broadcast, so it must stay repeatable: it only
// rewrites what is shown and subscribes to nothing.
void HomeOptions::Init() {
    LevelIndexText();
    UpdateData();
    UpdateAvatar();
    Show(MusicOff, Muted(DataStoreKey::MuteMusic));
    Show(SoundOff, Muted(DataStoreKey::MuteSound));
}

void HomeOptions::UpdateData() {
    UserAccountHelper& account = HelperLocator::UserAccountHelper();
    // The mask covers the name exactly when EditName would refuse to open the rename dialog.
    Show(NameMask, !account.CanChangeName());
    if (engine::Text* text = NameText.get()) {
        // A player without a name sees the default one; the account itself is not changed by this.
        const std::string name = account.GetName();
        text->setText(name.empty() ? UserAccountHelper::GetDefaultName(true) : name);
    }
    if (engine::Text* text = IdText.get()) {
        text->setText("id:" + std::to_string(account.GetUserId()));
    }
}

void HomeOptions::UpdateAvatar() {
    LevelManager* level = LevelManager::Instance();
    // Images hang off the level manager; without it, or without its image resource, the photo
    // keeps the sprite it has.
    GameImageResource* images = level ? level->CurrentGameImageResource.get() : nullptr;
    if (engine::Image* photo = Photo.get(); photo && images) {
        photo->setSprite(
            images->GetUserAvatarSpriteByName(HelperLocator::GetIDataPersister().GetNameData().Avatar));
    }
}

void HomeOptions::SetMusic() {
    Toggle(DataStoreKey::MuteMusic, MusicOff, &AudioManager::ToggleMusic);
}

void HomeOptions::SetSound() {
    Toggle(DataStoreKey::MuteSound, SoundOff, &AudioManager::ToggleSound);
}

void HomeOptions::EditName() {
    AudioManager::Play(AudioTag::UiClick);
    // Checked here as well as through NameMask, since the mask may have been drawn before the
    // account's state changed. The click is heard even on a refusal.
    if (!HelperLocator::UserAccountHelper().CanChangeName()) {
        return;
    }
    if (DialogManager* d = Dialogs()) {
        d->ShowChangeNameDialog(nullptr, nullptr, "Settings", false);
    }
}

void HomeOptions::SetAvatar() {
    AudioManager::Play(AudioTag::UiClick);
    if (DialogManager* d = Dialogs()) {
        d->ShowPreferencesDialog();
    }
}

void HomeOptions::Help() {
    AudioManager::Play(AudioTag::UiClick);
    if (DialogManager* d = Dialogs()) {
        d->ShowHelpDialog();
    }
}

void HomeOptions::ContactUs() {
    AudioManager::Play(AudioTag::UiClick);
    if (DialogManager* d = Dialogs()) {
        d->ShowSupportDialog("", "");
    }
}

void HomeOptions::Good() {
    LogManager::Debug(LogTags::GENERAL, "HomeOptions > Good");
}

void HomeOptions::RateUs() {
    AudioManager::Play(AudioTag::UiClick);
    DialogManager* d = Dialogs();
    if (!d) {
        return;
    }
    // The rate dialog opens whatever the prompt rules say.
    d->ShowRateUsDialog(&HomeOptions::OnRateOk, &RateUsLogicHelper::RateUsCancel, nullptr);
}

void HomeOptions::OnOkAction() {
    OnRateOk();
}

void HomeOptions::OnCancelAction() {
    RateUsLogicHelper::RateUsCancel();
}

// Static and free of page state, so the rate dialog can call it after this page is gone.
void HomeOptions::OnRateOk() {
    if (!NetworkHelper::CanConnect()) {
        if (DialogManager* d = Dialogs()) {
            d->ShowNoConnectionDialog();
        }
        return;
    }
    // Comes before the SDK call, so the confirmation is recorded even when there is no SDK
    // instance to open the store's page.
    RateUsLogicHelper::RateUsConfirm();
    if (VellGameSDK* sdk = VellGameSDK::Instance()) {
        sdk->RateUs();
    }
}

void HomeOptions::DeleteAccount() {
    AudioManager::Play(AudioTag::UiClick);
    if (DialogManager* d = Dialogs()) {
        // The callback captures nothing and calls only static functions, so it works even if this
        // page is destroyed before OK is pressed. Cancelling leaves the data as it was.
        d->ShowDeletingAccountDialog([] {
            WipeLocalData();
            // Of application lifetime: the page going away meanwhile does not cancel the quit.
            Task(ExitGame(kExitDelay), true, LifeTime::App, 0.f).Detach();
        });
    }
}

// Empties the stores one by one first, then stops them from saving, waits for writes under way and
// seals the preferences last. A new local store needs its own removal here, or its data survives
// into the next start.
void HomeOptions::WipeLocalData() {
    LogManager::Debug(LogTags::GENERAL, "HomeOptions > deleting every local store of the game");
    StoredPrefs::DeleteAll();
    HelperLocator::GetIDataPersister().RemoveAllData();
    HelperLocator::EssentialDataHelper().RemoveAllData();
    Services::GetDataService().RemoveAllData();
    RememberOperation::RemoveAllData();
    // The files go, and neither save loop nor the do-once registry writes them again in this run.
    DataService::RemoveAllAndPreventSave();
    // A write already under way could otherwise finish after the removal and bring a deleted file
    // back.
    RememberOperation::WaitForPendingWrites();
    // Sealing follows DeleteAll so that the deletion itself still reaches the disk; changes made
    // after this stay in memory.
    StoredPrefs::Seal();
}

engine::Routine HomeOptions::ExitGame(float delay) {
    // Real time, so a paused or slowed game clock cannot hold up the quit; DeleteAccount passes
    // 1.5 seconds.
    co_yield engine::WaitForSecondsRealtime{delay};
    // Anything a late reply put in the preferences meanwhile stays in memory: the disk was sealed.
    StoredPrefs::DeleteAll();
    LogManager::Debug(LogTags::GENERAL, "HomeOptions > the local data is gone; quitting");
    engine::Engine::Get().Quit();
}

}  // namespace game
