#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/framework/dialogs/DialogScript.h"

namespace engine {
class Text;
}

namespace game {

// The dialog every failed online action opens, and the shell's plain message box: with the network
// up it reads as a connection error, with it down as no connection; a given text replaces the message.
class NoConnectionDialog : public DialogScript {
public:
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> MessageText;

    void ArrangePopup(const std::string& alternativeText);
};

}  // namespace game
