#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/framework/dialogs/DialogScript.h"
#include "game/services/data/InventoryItemType.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The booster tutorial card: a title, a message and the picture of one in-level booster.
class BoosterTutorialDialog : public DialogScript {
public:
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> Text;
    engine::Ref<engine::GameObject> HammerTutorail;
    engine::Ref<engine::GameObject> DoubleBallTutorial;
    engine::Ref<engine::GameObject> LaserBallTutorial;
    engine::Ref<engine::GameObject> ThunderBallTutorial;

    void ArrangePopup(const std::string& titleText, const std::string& messageText,
                      InventoryItemType inventoryItemType);
};

}  // namespace game
