/*
 * Runs the contact form from typing to the sent ticket. Each edit stores the text, keeps the text
 * before it as a short-lived backup, and re-evaluates whether sending is allowed. Sending locks
 * the dialog and hands subject and body to the log mail, whose reply closes the dialog and opens
 * either the sent notice or the no-connection dialog. ArrangePopup has to run first, since it
 * subscribes the field handlers that keep the strings current.
 */
#include "game/shell/profile/SupportDialogScript.h"

#include <sys/utsname.h>

#include <utility>

#include "engine/core/Transform.h"
#include "engine/routine/Yield.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Canvas.h"
#include "game/framework/AppVersion.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogConsole.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/NetworkHelper.h"
#include "game/framework/settings/BuildSettings.h"
#include "game/framework/utils/RegexUtil.h"
#include "game/framework/utils/StringExtensions.h"
#include "game/services/HelperLocator.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/screen/OrientationManager.h"

namespace game {

namespace {

constexpr const char* kDevEmailSetting = "supportDevEmail";

// Joins the system name and machine type from uname, for example "Linux aarch64"; "Desktop" stands
// in when the call fails.
std::string DeviceModel() {
    utsname info{};
    if (uname(&info) != 0) {
        return "Desktop";
    }
    return std::string(info.sysname) + " " + info.machine;
}

engine::Routine ClearBackups(engine::Ref<SupportDialogScript> dialog, std::string* email, std::string* body) {
    co_yield engine::WaitForSeconds{SupportDialogScript::kBackupClearSeconds};
    // The two pointers lead into the dialog's own members, so they may be used only while the
    // dialog is still alive after the wait.
    if (dialog) {
        email->clear();
        body->clear();
    }
}

}  // namespace

bool SupportDialogScript::IsValidEmailAddress(std::string_view s) {
    return !s.empty() && RegexUtil::IsMatch(s, RegexUtil::IsEmail);
}

void SupportDialogScript::ArrangePopup(const std::string& initialEmail, const std::string& initialBody,
                                       engine::Camera* uiCamera) {
    _emailString = initialEmail;
    _bodyString = initialBody;
    if (EmailField) {
        // Set without notifying: this is the starting text, not an edit, so it must not create a
        // backup or start the timer.
        EmailField->SetTextWithoutNotify(_emailString);
    }
    if (BodyField) {
        BodyField->SetTextWithoutNotify(_bodyString);
    }
    UiCamera = uiCamera;
    _isPortrait = OrientationManager::IsPortrait(uiCamera);
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        canvas->setWorldCamera(uiCamera);
    }
    const engine::Vector3 p = transform()->localPosition();
    // Centres the dialog horizontally and puts it at height 1, keeping the depth it had.
    transform()->setLocalPosition({0.f, 1.f, p.z});
    engine::Ref<SupportDialogScript> self(this);
    // Subscribes one field's change and end-edit events to the given methods. The handlers hold a
    // Ref, so an event arriving after the dialog is gone does nothing.
    auto bind = [self](engine::InputField* field, void (SupportDialogScript::*changed)(),
                       void (SupportDialogScript::*ended)()) {
        if (!field) {
            return;
        }
        field->onValueChanged.Subscribe([self, changed](const std::string&) {
            if (auto* d = self.get()) {
                (d->*changed)();
            }
        });
        field->onEndEdit.Subscribe([self, ended](const std::string&) {
            if (auto* d = self.get()) {
                (d->*ended)();
            }
        });
    };
    bind(EmailField.get(), &SupportDialogScript::OnEmailFieldValueChanged,
         &SupportDialogScript::OnEmailFieldEndEdit);
    bind(BodyField.get(), &SupportDialogScript::OnBodyFieldValueChange,
         &SupportDialogScript::OnBodyFieldEndEdit);
    CheckSendPermission();
    // Set explicitly because CheckSendPermission touches the button only when the state flips. The
    // flag starts as true, so an invalid initial text causes no flip and would leave the button as
    // the prefab has it.
    if (SendButton) {
        SendButton->setInteractable(!_sendButtonDisabled);
    }
}

void SupportDialogScript::Start() {
    DialogScript::Start();
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    LogManager::Debug(LogTags::DIALOG, "SupportDialogScript > Started:" + gameObject()->name());
}

void SupportDialogScript::OnEmailFieldValueChanged() {
    // _emailString still holds the text before this edit, so it must be saved before it is
    // overwritten below.
    _backupEmailString = _emailString;
    if (EmailField) {
        const std::string lower = engine::unicode::ToLower(EmailField->text());
        if (lower != EmailField->text()) {
            // Written back without notifying. A notification would enter this handler again and
            // replace the backup with the text just typed.
            EmailField->SetTextWithoutNotify(lower);
        }
        _emailString = lower;
    }
    StartBackupClearing();
    CheckSendPermission();
}

void SupportDialogScript::OnBodyFieldValueChange() {
    _backupBodyString = _bodyString;
    if (BodyField) {
        _bodyString = BodyField->text();
    }
    StartBackupClearing();
    CheckSendPermission();
}

void SupportDialogScript::RestoreIfCleared(engine::InputField* field, const std::string& backup) {
    // Text of spaces alone counts as cleared. The backup is one edit old: if "hello" is erased in
    // one go, "hello" returns, but erased letter by letter only "h" does. Once the timer has
    // emptied the backup, the field simply ends up empty.
    if (field && StringExtensions::Trim(field->text()).empty()) {
        // Notifies, so the current text follows the restored one.
        field->setText(backup);
    }
    CheckSendPermission();
}

void SupportDialogScript::OnEmailFieldEndEdit() {
    RestoreIfCleared(EmailField.get(), _backupEmailString);
}

void SupportDialogScript::OnBodyFieldEndEdit() {
    RestoreIfCleared(BodyField.get(), _backupBodyString);
}

void SupportDialogScript::StartBackupClearing() {
    // From the last change: a clearing undone within 0.3 s of it is restored.
    if (_backupClearing) {
        // One timer serves both fields, so an edit in either restarts the wait for both backups.
        StopCoroutine(_backupClearing);
    }
    _backupClearing = StartCoroutine(
        ClearBackups(engine::Ref<SupportDialogScript>(this), &_backupEmailString, &_backupBodyString));
}

void SupportDialogScript::CheckSendPermission() {
    // Reads the fields themselves, falling back to the stored strings when a field is not
    // assigned. The button is touched only when the result changes.
    const std::string email = EmailField ? EmailField->text() : _emailString;
    const std::string body = BodyField ? BodyField->text() : _bodyString;
    const bool disabled = !IsValidEmailAddress(email) || StringExtensions::Trim(body).empty();
    if (disabled != _sendButtonDisabled) {
        _sendButtonDisabled = disabled;
        if (SendButton) {
            SendButton->setInteractable(!disabled);
        }
    }
}

// Device "Linux aarch64", level 12 and version "1.2" give "Linux aarch64_12_1.2".
std::string SupportDialogScript::Subject(const std::string& deviceModel, int level,
                                         const std::string& version) {
    return deviceModel + "_" + std::to_string(level) + "_" + version;
}

// The parts are address, user id and message, joined by underscores. Only the two typed parts are
// trimmed, and only here, so the fields keep their spaces.
std::string SupportDialogScript::Body() const {
    return StringExtensions::Trim(_emailString) + "_" +
           std::to_string(HelperLocator::UserAccountHelper().GetUserId()) + "_" +
           StringExtensions::Trim(_bodyString);
}

void SupportDialogScript::SendSupportTicket() {
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    if (_sendButtonDisabled) {
        return;
    }
    // Checked before anything is locked: offline, no mail is tried and the dialog goes straight to
    // the no-connection path with its text kept.
    if (!NetworkHelper::CanConnect()) {
        CloseAndShowNoConnection();
        return;
    }
    if (LoadingSpine) {
        LoadingSpine->SetActive(true);
    }
    if (_canvasGroup) {
        _canvasGroup->setInteractable(false);
    }
    // A repeated click during a send ends here, so one dialog sends one ticket at most. The flag
    // is not reset, because either reply closes the dialog and a retry happens in a new one.
    if (_sending) {
        return;
    }
    _sending = true;
    const std::string subject =
        Subject(DeviceModel(), UserLevelDataHelper::GetMaxReachedCoreLevel(), kAppVersionText);
    engine::Ref<SupportDialogScript> self(this);
    LogManager::SendMailAsync(
        subject, Body(),
        [self](bool status) {
            LogConsole::Message(std::string("Send Support Ticket: ") + (status ? "True" : "False"));
            // The reply may come after the dialog is gone; then the result is logged and nothing
            // is shown.
            SupportDialogScript* dialog = self.get();
            if (!dialog) {
                return;
            }
            if (!status) {
                dialog->CloseAndShowNoConnection();
                return;
            }
            dialog->CloseDialog();
            if (DialogManager* manager = DialogManager::Instance.get()) {
                manager->ShowSupportSentDialog();
            }
        },
        true);
}

void SupportDialogScript::CloseAndShowNoConnection() {
    CloseDialog();
    DialogManager* manager = DialogManager::Instance.get();
    if (!manager) {
        return;
    }
    engine::Ref<DialogManager> owner(manager);
    // The text is captured by value because this dialog is already closed when the action runs and
    // may no longer exist. The reopened form gets the address in lower case, as stored.
    manager->ShowNoConnectionDialog(
        [owner, email = _emailString, body = _bodyString] {
            if (DialogManager* m = owner.get()) {
                m->ShowSupportDialog(email, body);
            }
        },
        std::string());
}

void SupportDialogScript::InitDevDefaults() {
    const std::string address = BuildSettings::Get(kDevEmailSetting);
    if (EmailField && !address.empty()) {
        // Notifies, unlike the prefill in ArrangePopup, so once the handlers are subscribed the
        // stored address and the send button follow. An empty setting leaves the field alone.
        EmailField->setText(address);
    }
}

}  // namespace game
