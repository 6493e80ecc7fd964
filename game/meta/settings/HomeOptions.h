#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The settings and profile page of the home screen: avatar, nickname, user id and level, the music and
// sound switches, and the buttons for help, renaming, rating, contacting support and deleting the
// local data.
class HomeOptions : public engine::Component {
public:
    static constexpr float kExitDelay = 1.5f;

    engine::Ref<engine::Image> Photo;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::GameObject> NameMask;
    engine::Ref<engine::Text> IdText;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::GameObject> MusicOff;
    engine::Ref<engine::GameObject> SoundOff;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void Init();
    void UpdateData();
    void UpdateAvatar();

    void SetAvatar();
    void SetMusic();
    void SetSound();
    void Help();
    void Good();
    void EditName();
    void DeleteAccount();
    void RestorePurchase() {}
    void ContactUs();
    void RateUs();
    // The rate dialog's OK and cancel.
    void OnOkAction();
    void OnCancelAction();

    // Empties every local store of the game, in memory and on disk, and keeps anything from writing
    // them again before the run ends; no backend command is sent, so the next start is a new player.
    static void WipeLocalData();
    // Waits, wipes the preferences once more (a reply may have set some meanwhile) and quits.
    static engine::Routine ExitGame(float delay);

private:
    void LevelIndexText();
    // Offline: the no-connection dialog, nothing recorded; online: recorded, then the store's page.
    static void OnRateOk();

    // A new player's id arrives with the registration, after the page was built.
    engine::SubscriptionId loginSubscription_ = 0;
};

}  // namespace game
