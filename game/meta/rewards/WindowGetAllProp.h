#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/services/data/InventoryItemType.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class GameImageResource;

// The full-screen summary of a season end: the feature's title and every reward the season had left
// unclaimed, coins and unlimited lives large in the top row, the other items small in rows of four.
// It only shows: the season's sweep granted them before it opened.
class WindowGetAllProp : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr float kTopHeight = 200.f;
    static constexpr float kRowHeight = 120.f;
    static constexpr int kPerRow = 4;
    static constexpr float kGap = 15.f;
    // The panel's room above the items (title) and below them (button).
    static constexpr float kPanelChrome = 300.f;

    engine::Ref<engine::Image> Title;
    // Title pictures by type: 0 the gold pass, 1 the win streak.
    std::vector<engine::SpritePtr> sprite;
    // The title's words by type, translation keys.
    std::vector<std::string> titleKeys;
    engine::Ref<engine::Text> TitleText;
    // The window around the items, sized to them (optional).
    engine::Ref<engine::RectTransform> Panel;
    engine::Ref<engine::RectTransform> PropGroup;
    engine::Ref<engine::RectTransform> TopGroup;
    engine::Ref<engine::RectTransform> DownGroup;
    engine::Ref<engine::GameObject> Line;
    // Item templates: child 0 an image, child 1 a text.
    std::string BigProp = "GetAllBigProp";
    std::string LittleProp = "GetAllLittleProp";
    float BigPropSize = 130.8f;
    float LittlePropSize = 100.f;
    Action Cancel;

    void Init(const std::map<InventoryItemType, int>& dic, int Type, Action cancel,
              const GameImageResource* images);
    // The close button: the close action first, then the popup goes.
    void Close();

private:
    void AddItem(const std::string& templateName, engine::RectTransform* group, engine::SpritePtr picture,
                 float size, const std::string& text, bool first);
    bool closed_ = false;
};

}  // namespace game
