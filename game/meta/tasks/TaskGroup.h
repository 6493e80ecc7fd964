#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/data/InventoryItemType.h"
#include "game/services/data/RewardInfo.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class WindowTask;

// One row of the tasks window: the mission's text with its target, the progress bar and count, the
// reward's picture and amount, and the claim button. A claim sets the row's counter (today's -1, or the
// achievement's next step) and grants the reward, saved together, before the item popup shows it.
class TaskGroup : public engine::Component {
public:
    static constexpr float PropSize = 44.f;

    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> Progress;
    engine::Ref<engine::Text> ProgressText;
    engine::Ref<engine::Image> Award;
    int AwardCount = 0;
    engine::Ref<engine::Text> AwardText;
    bool Complete = false;
    bool Claimed = false;
    float Sum = 0.f;
    float Num = 0.f;
    engine::Ref<engine::Text> BtnText;
    engine::Ref<engine::GameObject> Done;
    engine::Ref<engine::GameObject> Undone;
    engine::Ref<engine::Button> DoneButton;
    InventoryItemType type = InventoryItemType::None;
    bool IsDaily = false;
    std::string Category;
    std::string Desc;
    engine::Ref<engine::GameObject> Mask;
    engine::Ref<engine::GameObject> BtnLight;
    engine::Ref<WindowTask> Window;

    void Init(const std::string& desc, int target, int progress, const RewardInfo& reward, bool isDaily,
              const std::string& category);
    void OnClick();
    void ClaimSetState();
};

}  // namespace game
