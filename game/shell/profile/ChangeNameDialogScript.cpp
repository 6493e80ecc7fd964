/*
 * Leads the player through typing a name, typing it again and confirming it, then sends the change
 * to the account service. EnterState moves between the steps and prepares the widgets, while
 * OnActionButtonClicked judges the input and picks the next step. ArrangePopup must run first, as
 * it supplies the account helper, the handlers and the alert position used later. _awaitingReply
 * locks both buttons' handlers while a change is under way, and the reply can be completed even if
 * the dialog has gone.
 */
#include "game/shell/profile/ChangeNameDialogScript.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/text/Unicode.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/framework/Constants.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/BackendCaller.h"
#include "game/framework/net/NetworkHelper.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/framework/utils/StringExtensions.h"
#include "game/services/HelperLocator.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/events/EventCenter.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/alerts/AlertViewManager.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/screen/OrientationManager.h"

namespace game {

namespace {

void Analytics(const char* label) {
    if (VellGameSDK* sdk = VellGameSDK::Instance()) {
        sdk->Event("ChangeName", label);
    }
}

// Stored whether or not the dialog still exists when the reply comes.
void StoreNewName(const std::string& newName) {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    // Read first because the name, count and avatar are written together: the avatar is carried
    // over and the count goes up by one.
    const NameData stored = persister.GetNameData();
    persister.SetNameData(NameData(newName, stored.ChangeCount + 1, stored.Avatar), false);
    EventCenter::BroadCast(EventType::UpdatePlayData);
}

}  // namespace

std::string ChangeNameDialogScript::Text(const std::string& key) {
    return TranslationHelper::Instance().GetTextValue(key);
}

// Call it once per dialog: each call subscribes the handlers again and moves the parent up by
// another keyboard offset. The handlers hold a Ref and check it, so an event that arrives after
// the dialog has gone does nothing.
void ChangeNameDialogScript::ArrangePopup(Action onOkButton, Action onCancelAction, engine::Camera* uiCamera,
                                          const std::string& triggerSource, bool showLoading) {
    _accountHelper = &HelperLocator::UserAccountHelper();
    _uiCamera = uiCamera;
    _showLoading = showLoading;
    _triggerSource = triggerSource;
    engine::Ref<ChangeNameDialogScript> self(this);
    // Subscribed ahead of the caller's action, and releases the input field when the dialog is
    // accepted.
    OnOkButtonClickedEvents.Subscribe([self] {
        if (auto* dialog = self.get(); dialog && dialog->NameField) {
            dialog->NameField->DeactivateInputField();
        }
    });
    if (onOkButton) {
        OnOkButtonClickedEvents.Subscribe(std::move(onOkButton));
    }
    _cancelClickAction = std::move(onCancelAction);
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        canvas->setWorldCamera(uiCamera);
        _keyboardOffset =
            OrientationManager::IsPortrait(uiCamera) ? kPortraitKeyboardOffset : kLandscapeKeyboardOffset;
        // The parent is moved, not the dialog itself, to make room for the on-screen keyboard; the
        // offset depends on the orientation.
        if (engine::Transform* parent = transform()->parent()) {
            engine::Vector3 p = parent->localPosition();
            parent->setLocalPosition({p.x, p.y + _keyboardOffset, p.z});
        }
    }
    if (Actionbutton) {
        // Read after the parent was moved, so a button beneath it is remembered at its shifted
        // place. Toasts appear there.
        _alertPosition = Actionbutton->transform()->position();
    }
    _oldName = _accountHelper->GetName();
    if (NameField) {
        NameField->onValueChanged.Subscribe([self](const std::string&) {
            if (auto* dialog = self.get()) {
                dialog->CheckInput();
            }
        });
        NameField->onEndEdit.Subscribe([self](const std::string&) {
            if (auto* dialog = self.get()) {
                dialog->CheckInput();
            }
        });
    }
    EnterState(ChangeNameDialogState::EnterName);
}

// Emptied without notification so that CheckInput does not run for it. The button is disabled here
// instead, and typing enables it again once the length is valid.
void ChangeNameDialogScript::ClearField() {
    if (NameField) {
        NameField->SetTextWithoutNotify("");
        NameField->ActivateInputField();
    }
    if (Actionbutton) {
        Actionbutton->setInteractable(false);
    }
}

void ChangeNameDialogScript::EnterState(ChangeNameDialogState next) {
    const ChangeNameDialogState previous = _state;
    _state = next;
    switch (next) {
        case ChangeNameDialogState::EnterName:
            // An invalid first name enters the same step again. Returning here leaves the typed
            // text in the field, so the player can correct it instead of starting over.
            if (previous == ChangeNameDialogState::EnterName) {
                return;
            }
            _newName.clear();
            ClearField();
            // Coming back from the second step, the body still asks for the name again, so the
            // first request is restored. On first entry no message change is needed.
            if (previous == ChangeNameDialogState::EnterNameAgain) {
                ChangeBodyMessage("strChangeNameEnterBody");
            }
            break;
        case ChangeNameDialogState::EnterNameAgain:
            ChangeBodyMessage("strChangeNameEnterAgainBody");
            ClearField();
            break;
        case ChangeNameDialogState::AreYouSure:
            ShowAreYouSure();
            break;
        case ChangeNameDialogState::Default:
            break;
    }
}

// Shrinks the text to nothing in 0.15 seconds, swaps it while it has no size, and grows it back in
// another 0.15. The Ref is checked because the label may disappear during the tween.
void ChangeNameDialogScript::ChangeBodyMessage(const std::string& key) {
    engine::Text* body = BodyMessage.get();
    if (!body) {
        return;
    }
    engine::Ref<engine::Text> ref(body);
    const std::string text = Text(key);
    engine::Tweens::Scale(body->transform(), 0.f, 0.15f).OnComplete([ref, text] {
        if (auto* b = ref.get()) {
            b->setText(text);
            engine::Tweens::Scale(b->transform(), 1.f, 0.15f).SetEase(engine::Ease::OutBack);
        }
    });
}

void ChangeNameDialogScript::ShowAreYouSure() {
    engine::Ref<ChangeNameDialogScript> self(this);
    // Runs after the entry body has shrunk away, so the title, button and body change together.
    // The confirmation body is activated at scale zero first, or it would flash at its old size
    // before growing.
    auto reveal = [self] {
        ChangeNameDialogScript* d = self.get();
        if (!d) {
            return;
        }
        if (d->TitleText) {
            d->TitleText->setText(Text("strAreYouSure"));
        }
        if (d->ActionButtonText) {
            d->ActionButtonText->setText(Text("strYes"));
        }
        if (d->NewNameText) {
            d->NewNameText->setText(d->_newName);
        }
        if (d->EnterNameBody) {
            d->EnterNameBody->SetActive(false);
        }
        if (auto* body = d->AreYouSureBody.get()) {
            body->SetActive(true);
            body->transform()->setLocalScale({0.f, 0.f, 0.f});
            engine::Tweens::Scale(body->transform(), 1.f, 0.3f).SetEase(engine::Ease::OutBack);
        }
    };
    if (auto* body = EnterNameBody.get()) {
        engine::Tweens::Scale(body->transform(), 0.f, 0.15f).OnComplete(reveal);
    } else {
        // With no entry body there is no tween to wait for.
        reveal();
    }
}

void ChangeNameDialogScript::OnActionButtonClicked() {
    // A second click during the request would send the change twice.
    if (_awaitingReply) {
        return;
    }
    // Checked at each step, not just before sending, so a lost connection ends the dialog early.
    if (!NetworkHelper::CanConnect()) {
        CloseToNoConnection();
        return;
    }
    const std::string typed = NameField ? NameField->text() : std::string();
    switch (_state) {
        case ChangeNameDialogState::EnterName: {
            // The cleaned text is what gets validated, stored and later compared, so characters
            // that cleaning removes cannot cause a mismatch.
            _newName = StringExtensions::RemoveUnsupportedCharacters(typed);
            if (_accountHelper && _accountHelper->IsNameValid(_newName)) {
                EnterState(ChangeNameDialogState::EnterNameAgain);
            } else {
                LogManager::Debug(LogTags::USER_INFO, "Invalid name entered! name: \"{0}\", language: {1}",
                                  _newName, Constants::Language);
                Toast("strTourChooseNameInvalid");
                EnterState(ChangeNameDialogState::EnterName);
            }
            AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
            break;
        }
        case ChangeNameDialogState::EnterNameAgain: {
            const std::string again = StringExtensions::RemoveUnsupportedCharacters(typed);
            // Both entries must match exactly after cleaning. On a mismatch EnterState clears the
            // first name as well, so the player starts again from the first step.
            if (!_newName.empty() && again == _newName) {
                EnterState(ChangeNameDialogState::AreYouSure);
            } else {
                LogManager::Debug(LogTags::USER_INFO, "Name not matched! first: \"{0}\", second: \"{1}\"",
                                  _newName, again);
                Toast("strChangeNameNoMatch");
                EnterState(ChangeNameDialogState::EnterName);
            }
            AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
            break;
        }
        case ChangeNameDialogState::AreYouSure:
            SendChange();
            break;
        case ChangeNameDialogState::Default:
            break;
    }
}

void ChangeNameDialogScript::SendChange() {
    // Set before the request goes out. Until the reply clears it, action clicks and cancel are
    // ignored and CheckInput leaves the button disabled.
    _awaitingReply = true;
    if (Actionbutton) {
        Actionbutton->setInteractable(false);
    }
    if (_showLoading) {
        BackendCaller::ShowLoader(false);
    }
    // The name confirmed, not whatever the field holds by the time the reply comes.
    const std::string newName = _newName;
    const std::string oldName = _oldName;
    // Copied so that the reply hides the loader exactly when this call showed it, without needing
    // the dialog.
    const bool showLoading = _showLoading;
    engine::Ref<ChangeNameDialogScript> self(this);
    _accountHelper->ChangeName(newName, [self, newName, oldName, showLoading](bool success) {
        if (showLoading) {
            BackendCaller::HideLoader();
        }
        // The dialog may be gone by now. Its own steps are then skipped, but the analytics, the
        // success dialog and the stored name do not depend on it.
        ChangeNameDialogScript* dialog = self.get();
        if (dialog) {
            dialog->_awaitingReply = false;
        }
        if (!success) {
            LogManager::Debug(LogTags::USER_INFO, "Change name failed");
            Analytics("failed");
            if (dialog) {
                dialog->CloseToNoConnection();
            }
            return;
        }
        LogManager::Debug(LogTags::USER_INFO, "Name changed from \"{0}\" to \"{1}\"", oldName, newName);
        Analytics("success");
        if (dialog) {
            // This dialog is accepted before the success dialog is requested.
            dialog->OkClicked();
        }
        if (DialogManager* manager = DialogManager::Instance.get()) {
            manager->ShowChangeNameSuccessDialog(nullptr);
        }
        StoreNewName(newName);
    });
}

// The cancel action is passed on to the no-connection dialog and is not run here.
void ChangeNameDialogScript::CloseToNoConnection() {
    CloseDialog();
    if (DialogManager* manager = DialogManager::Instance.get()) {
        manager->ShowNoConnectionDialog(_cancelClickAction, std::string());
    }
}

// Runs on each edit and at its end. It removes unsupported characters from the field and keeps the
// action button in step with the result.
void ChangeNameDialogScript::CheckInput() {
    if (!NameField) {
        return;
    }
    const std::string text = NameField->text();
    const std::string cleaned = StringExtensions::RemoveUnsupportedCharacters(text);
    // Shorter or longer text means characters were dropped, which earns a toast. A change that
    // keeps the UTF-16 length is written back silently.
    if (engine::unicode::Utf16Length(cleaned) != engine::unicode::Utf16Length(text)) {
        Toast("strCharacterNotSupported");
    }
    if (cleaned != text) {
        // Written without notification, otherwise the correction would call this method again.
        NameField->SetTextWithoutNotify(cleaned);
    }
    if (!Actionbutton || _awaitingReply) {
        return;
    }
    if (cleaned.empty()) {
        Actionbutton->setInteractable(false);
    } else if (UserAccountHelper::IsNameLengthValid(cleaned)) {
        Actionbutton->setInteractable(true);
    }
}

// The caller's cancel action runs first, then the dialog ends through OkClicked, as it does after
// a successful change.
void ChangeNameDialogScript::CancelClicked() {
    if (_awaitingReply) {
        return;
    }
    LogManager::Debug(LogTags::USER_INFO, "Change name aborted");
    Analytics("cancel");
    if (_cancelClickAction) {
        _cancelClickAction();
    }
    OkClicked();
}

void ChangeNameDialogScript::Toast(const std::string& key) {
    AlertViewManager::ShowAlert(Text(key), _uiCamera.get(), _alertPosition);
}

}  // namespace game
