#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/framework/dialogs/DialogScript.h"
#include "game/services/data/InventoryItemType.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

struct SaveData;

// After a lost level and a declined revive: the level, the progress towards the next ten-level mark,
// 20 consolation coins, and the ways on: try again through the pre-level window (OK), restart at once
// (Retry) or go home (cancel).
class WindowLose : public DialogScript {
public:
    static constexpr int kConsolationCoins = 20;

    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Image> Progress;
    engine::Ref<engine::Text> ProgressText;
    engine::Ref<engine::Text> DiamondText;
    // The consolation button, hidden once used.
    engine::Ref<engine::GameObject> GetPropBtn;
    int Level = 0;
    int DiamondCount = 0;
    std::shared_ptr<SaveData> sd;

    void ArrangePopup(engine::Camera* uiCamera, int level);
    void Init(int level);
    // Grants the consolation coins, once per window.
    void GetProp();
    void Retry();
    int GetInventoryItemCount(InventoryItemType inventoryItem);

    bool PropTaken() const { return propTaken_; }

private:
    bool propTaken_ = false;
};

}  // namespace game
