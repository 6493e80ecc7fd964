#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/framework/dialogs/DialogScript.h"

namespace game {

class GameImageResource;

// The profile pop-up: the large avatar, the grid of avatars to choose from, the name field and the
// confirm button. The stored avatar changes only when the backend accepts it; a new name is sent only
// when it differs from the stored one and passes every nickname rule.
class WindowPreferences : public DialogScript {
public:
    engine::Ref<engine::Image> Avatar;
    engine::Ref<engine::InputField> Input;
    engine::Ref<engine::Transform> Content;
    engine::Ref<engine::Button> ConfirmButton;
    // The avatar pictures (the sprite registry's list); the scene's sprite sets when not given.
    engine::Ref<GameImageResource> Images;
    static inline engine::Ref<WindowPreferences> Instance;

    std::string name;

    void ArrangePopup(engine::Camera* uiCamera, Action cancelClick, bool showLoading);
    void OnEnable() override;
    void Start() override;
    void SetSprite(const std::string& chosen);
    void Confirm();

    // The content scale for a screen of the given longer-to-shorter side ratio.
    static float ContentScale(float ratio);
    bool AwaitingReply() const { return _awaitingReply; }

private:
    GameImageResource* FindImages();
    // A toast of the translated key over the full-screen layer, where the profile's notices show.
    static void Toast(const std::string& key);
    void OnAvatarReply(bool success, const std::string& oldAvatar, const std::string& newAvatar);

    bool _showLoading = false;
    bool _awaitingReply = false;
    Action _cancelClickAction;
};

}  // namespace game
