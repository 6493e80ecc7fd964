#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/framework/dialogs/DialogScript.h"

namespace game {

class UserAccountHelper;

enum class ChangeNameDialogState { Default = 0, EnterName = 1, EnterNameAgain = 2, AreYouSure = 3 };

// The nickname pop-up: the name typed, typed again, confirmed, then sent. The stored nickname changes
// only on the backend's success, and then even when the dialog is already gone. The name sent is the
// one confirmed, and cancel and back do nothing while the reply is awaited.
class ChangeNameDialogScript : public DialogScript {
public:
    static constexpr float kPortraitKeyboardOffset = 200.f;
    static constexpr float kLandscapeKeyboardOffset = 150.f;

    engine::Ref<engine::InputField> NameField;
    engine::Ref<engine::Button> Actionbutton;
    engine::Ref<engine::Text> ActionButtonText;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> BodyMessage;
    engine::Ref<engine::Text> NewNameText;
    engine::Ref<engine::GameObject> EnterNameBody;
    engine::Ref<engine::GameObject> AreYouSureBody;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    void ArrangePopup(Action onOkButton, Action onCancelAction, engine::Camera* uiCamera,
                      const std::string& triggerSource, bool showLoading);
    void OnActionButtonClicked();
    void CheckInput();
    void CancelClicked() override;
    void BackButtonClicked() override { CancelClicked(); }

    ChangeNameDialogState State() const { return _state; }
    bool AwaitingReply() const { return _awaitingReply; }
    float KeyboardOffset() const { return _keyboardOffset; }

private:
    void EnterState(ChangeNameDialogState next);
    void ClearField();
    void ChangeBodyMessage(const std::string& key);
    void ShowAreYouSure();
    void SendChange();
    void CloseToNoConnection();
    void Toast(const std::string& key);
    static std::string Text(const std::string& key);

    UserAccountHelper* _accountHelper = nullptr;
    engine::Ref<engine::Camera> _uiCamera;
    ChangeNameDialogState _state = ChangeNameDialogState::Default;
    std::string _oldName;
    std::string _newName;
    std::string _triggerSource;
    Action _cancelClickAction;
    bool _showLoading = false;
    bool _awaitingReply = false;
    float _keyboardOffset = 0.f;
    engine::Vector3 _alertPosition{};
};

}  // namespace game
