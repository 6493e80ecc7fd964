#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "game/framework/dialogs/DialogScript.h"

namespace game {

// The contact-us pop-up: an address and a message sent as one support ticket through the log mail.
// Every result closes it; after a failure it reopens with what was typed.
class SupportDialogScript : public DialogScript {
public:
    static constexpr int kMaxEmailLength = 254;
    static constexpr int kMaxBodyLength = 4000;
    static constexpr float kBackupClearSeconds = 0.3f;

    engine::Ref<engine::InputField> EmailField;
    engine::Ref<engine::InputField> BodyField;
    engine::Ref<engine::Button> SendButton;
    engine::Ref<engine::GameObject> LoadingSpine;
    engine::Ref<engine::Camera> UiCamera;

    void ArrangePopup(const std::string& initialEmail, const std::string& initialBody,
                      engine::Camera* uiCamera);
    void Start() override;
    void SendSupportTicket();
    void OnEmailFieldValueChanged();
    void OnEmailFieldEndEdit();
    void OnBodyFieldValueChange();
    void OnBodyFieldEndEdit();
    // True when the text holds a lower-case address anywhere (the field is lower-cased as it is typed).
    static bool IsValidEmailAddress(std::string_view s);
    void InitDevDefaults();

    bool SendButtonDisabled() const { return _sendButtonDisabled; }
    bool Sending() const { return _sending; }
    // The ticket's subject and body as the log mail gets them.
    static std::string Subject(const std::string& deviceModel, int level, const std::string& version);
    std::string Body() const;

private:
    void CheckSendPermission();
    void StartBackupClearing();
    void RestoreIfCleared(engine::InputField* field, const std::string& backup);
    void CloseAndShowNoConnection();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    std::string _emailString;
    std::string _bodyString;
    std::string _backupEmailString;
    std::string _backupBodyString;
    bool _sendButtonDisabled = true;
    bool _isPortrait = true;
    bool _sending = false;
    engine::RoutineId _backupClearing{};
};

}  // namespace game
