/*
 * Lets the player pick an avatar and edit the nickname, then sends both on Confirm. OnEnable deals
 * the pictures out to the cells, and Start publishes the dialog as Instance and selects the stored
 * avatar. A cell's click comes back through SetSprite, which changes just the pending choice.
 * Confirm checks the name, sends one request and blocks further ones until the reply; the reply
 * stores the result even if the dialog has been destroyed meanwhile.
 */
#include "game/shell/profile/WindowPreferences.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/BackendCaller.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/framework/utils/StringExtensions.h"
#include "game/services/HelperLocator.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/events/EventCenter.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/alerts/AlertViewManager.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/profile/PreferencesSprite.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

// The initialiser runs during static initialisation, which registers Instance without any call
// from the dialog.
const bool registered =
    engine::StaticReset::Keep(ResetLayer::Shell, "WindowPreferences", WindowPreferences::Instance);

void Analytics(const char* label) {
    if (VellGameSDK* sdk = VellGameSDK::Instance()) {
        sdk->Event("ChangeAvatar", label);
    }
}

}  // namespace

// Expects long side over short side. 1.33 is below 1.4 and gives the fixed 0.9; 1.5 gives 1.5 /
// 1.775, about 0.85; 1.78 and above are capped at 1.
float WindowPreferences::ContentScale(float ratio) {
    return ratio < 1.4f ? 0.9f : std::min(1.f, ratio / 1.775f);
}

void WindowPreferences::ArrangePopup(engine::Camera* uiCamera, Action cancelClick, bool showLoading) {
    _cancelClickAction = std::move(cancelClick);
    _showLoading = showLoading;
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        canvas->setWorldCamera(uiCamera);
    }
    const auto& renderer = engine::Engine::Get().GetSystem<engine::Renderer>();
    // At least 1, so a renderer with no size yet cannot cause a division by zero.
    const float w = static_cast<float>(std::max(1, renderer.width()));
    const float h = static_cast<float>(std::max(1, renderer.height()));
    // Longer over shorter side, so portrait and landscape get the same scale.
    const float s = ContentScale(std::max(w, h) / std::min(w, h));
    if (transform()->childCount() > 0 && transform()->GetChild(0)->childCount() > 0) {
        transform()->GetChild(0)->GetChild(0)->setLocalScale({s, s, s});
    }
}

GameImageResource* WindowPreferences::FindImages() {
    // Looked up on first use and again whenever the Ref has become empty.
    if (!Images) {
        Images = engine::Engine::Get().FindObjectOfType<GameImageResource>(true);
    }
    return Images.get();
}

void WindowPreferences::OnEnable() {
    GameImageResource* images = FindImages();
    engine::Transform* content = Content.get();
    if (!images || !content) {
        return;
    }
    // Cells and pictures are paired by index. With 12 cells and 10 pictures the last two cells are
    // hidden; with 10 cells and 12 pictures the last two pictures are not offered. Both cases log
    // the warning.
    const int pictures = static_cast<int>(images->UserAvatarSprites.size());
    if (pictures != content->childCount()) {
        LogManager::Warning(LogTags::DIALOG, "WindowPreferences > {0} avatar cells for {1} avatars",
                            content->childCount(), pictures);
    }
    // A cell without a picture is hidden rather than offered empty.
    for (int i = 0; i < content->childCount(); ++i) {
        engine::GameObject* cell = content->GetChild(i)->gameObject();
        cell->SetActive(i < pictures);
        if (auto* image = cell->GetComponent<engine::Image>(); image && i < pictures) {
            image->setSprite(images->UserAvatarSprites[static_cast<std::size_t>(i)]);
        }
    }
}

void WindowPreferences::Start() {
    DialogScript::Start();
    // Cells find the dialog through Instance, so clicks have no effect on it before this point.
    Instance = this;
    if (Input) {
        Input->SetTextWithoutNotify(HelperLocator::UserAccountHelper().GetName());
    }
    SetSprite(HelperLocator::UserAccountHelper().GetAvatar());
}

void WindowPreferences::SetSprite(const std::string& chosen) {
    // Holds the pending choice until Confirm reads it; nothing is stored here. An empty name stays
    // empty, although the cells then mark the first picture.
    name = chosen;
    if (GameImageResource* images = FindImages(); images && Avatar) {
        Avatar->setSprite(images->GetUserAvatarSpriteByName(chosen));
    }
    if (engine::Transform* content = Content.get()) {
        for (int i = 0; i < content->childCount(); ++i) {
            if (auto* cell = content->GetChild(i)->gameObject()->GetComponent<PreferencesSprite>()) {
                cell->ChangeState(chosen);
            }
        }
    }
}

void WindowPreferences::Confirm() {
    if (_awaitingReply) {
        return;
    }
    UserAccountHelper& account = HelperLocator::UserAccountHelper();
    const std::string stored = account.GetName();
    // Cleaned before the comparison, so " Ann " against a stored "Ann" is not a rename and uses up
    // no change. Without an input field the stored name is used, which leaves an avatar-only
    // request.
    const std::string typed =
        Input ? StringExtensions::RemoveUnsupportedCharacters(StringExtensions::Trim(Input->text())) : stored;
    // A new name goes with the avatar in one request and counts as a change. A refused one is not sent:
    // the dialog stays open with the reason, so the player can mend the name or keep the stored one.
    const bool rename = typed != stored;
    if (rename && !account.CanChangeName()) {
        Toast("strChangeNameUsed");
        if (Input) {
            // With the stored name back in the field, the next Confirm can send the avatar alone.
            // An invalid name, by contrast, is left in place below for the player to correct.
            Input->SetTextWithoutNotify(stored);
        }
        return;
    }
    if (rename && !account.IsNameValid(typed)) {
        LogManager::Debug(LogTags::USER_INFO, "WindowPreferences > Invalid name entered! name: \"{0}\"",
                          typed);
        Toast("strTourChooseNameInvalid");
        return;
    }
    const std::string newName = rename ? typed : stored;
    const std::string oldAvatar = account.GetAvatar();
    // Copied now because cells can still be clicked during the wait and would change the member;
    // the reply must store the avatar that was sent.
    const std::string newAvatar = name;
    // Set before the request goes out, so that even an immediate reply finds it set and can clear
    // it.
    _awaitingReply = true;
    if (ConfirmButton) {
        ConfirmButton->setInteractable(false);
    }
    if (_showLoading) {
        BackendCaller::ShowLoader(false);
    }
    engine::Ref<WindowPreferences> self(this);
    // Captures values and a Ref rather than this, so a success is saved without the dialog. The
    // name data is read when the reply arrives, and its count grows only for a rename: 2 becomes
    // 3, while an avatar-only change leaves it at 2. Saving comes before the broadcasts, so
    // listeners can read the new data.
    auto reply = [self, rename, newName, oldAvatar, newAvatar](bool success) {
        if (success) {
            IDataPersister& persister = HelperLocator::GetIDataPersister();
            const NameData data = persister.GetNameData();
            persister.SetNameData(NameData(newName, data.ChangeCount + (rename ? 1 : 0), newAvatar), false);
            if (rename) {
                EventCenter::BroadCast(EventType::UpdatePlayData);
            }
        }
        if (WindowPreferences* dialog = self.get()) {
            dialog->OnAvatarReply(success, oldAvatar, newAvatar);
        } else if (success) {
            // OnAvatarReply sends this event while the dialog lives; without it the event has to
            // be sent here.
            EventCenter::BroadCast(EventType::UpdateAvatar);
        }
    };
    if (rename) {
        account.SendSetNickNameCommand(newName, newAvatar, true, std::move(reply));
    } else {
        account.ChangeAvatar(newAvatar, std::move(reply));
    }
    EventCenter::BroadCast(EventType::UpdateAvatar);
}

void WindowPreferences::Toast(const std::string& key) {
    DialogManager* manager = DialogManager::Instance.get();
    // The layer is null when there is no manager, no full-screen object, or one that is not a
    // RectTransform; the alert is requested all the same.
    auto* layer = manager && manager->FullScreen
                      ? dynamic_cast<engine::RectTransform*>(manager->FullScreen.get())
                      : nullptr;
    AlertViewManager::ShowUIAlert(layer, TranslationHelper::Instance().GetTextValue(key));
}

void WindowPreferences::OnAvatarReply(bool success, const std::string& oldAvatar,
                                      const std::string& newAvatar) {
    // Cleared for both results, before either branch, so a failed request can be confirmed again.
    _awaitingReply = false;
    if (_showLoading) {
        BackendCaller::HideLoader();
    }
    if (!success) {
        LogManager::Debug(LogTags::USER_INFO, "Failed to change your avatar!");
        Analytics("failed");
        if (ConfirmButton) {
            // After a failure the dialog stays open with the picked avatar and typed name, ready
            // for another try. The success path leaves the button disabled and goes on to
            // OkClicked.
            ConfirmButton->setInteractable(true);
        }
        Toast("Failed to change your avatar!");
        return;
    }
    LogManager::Debug(LogTags::USER_INFO, "Avatar changed from \"{0}\" to \"{1}\"", oldAvatar, newAvatar);
    Analytics("success");
    OkClicked();
    EventCenter::BroadCast(EventType::UpdateAvatar);
}

}  // namespace game
