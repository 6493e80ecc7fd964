#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/framework/dialogs/DialogScript.h"
#include "game/services/data/InventoryItemType.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// Asks before coins are spent on one item: its picture and "x" with the price. It only asks; the
// caller spends and grants in its OK handler.
class WindowConfirm : public DialogScript {
public:
    engine::Ref<engine::Image> PropSp;
    engine::Ref<engine::Text> DiamondText;
    engine::Ref<engine::GameObject> Count;
    InventoryItemType type = InventoryItemType::None;
    engine::SpritePtr sp;
    int Diamond = 0;
    float PropSize = 150.f;

    void ArrangePopup(engine::Camera* uiCamera, InventoryItemType type);
    void ArrangePopup(engine::Camera* uiCamera, engine::SpritePtr sp, int Diamond);
    void InitProp();
    void InitBall();

    // The uniform scale that brings a picture's longer side to PropSize.
    static float FitScale(float width, float height, float propSize);

private:
    void ShowPicture(const engine::SpritePtr& sprite);
    void BindCamera(engine::Camera* uiCamera);
};

}  // namespace game
