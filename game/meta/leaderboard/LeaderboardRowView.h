#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/persistence/LeaderboardRowData.h"

namespace game {

// One row of the ranking: rank (a medal for the first three), avatar, name, level and stars; the
// player's own row is lit.
class LeaderboardRowView : public engine::Component {
public:
    // Other players' names are shown literally and cut to this many characters.
    static constexpr std::size_t kMaxNameLength = 20;

    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> LeagueLevelText;
    engine::Ref<engine::Image> SpecialOrder;
    std::vector<engine::SpritePtr> SpecialOrderSprites;
    engine::Ref<engine::Text> Order;
    engine::Ref<engine::GameObject> GreenFilter;
    engine::Ref<engine::GameObject> LeagueLevelGo;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Image> AvatarImage;
    engine::Ref<engine::Image> LeagueLevelBgImage;
    engine::Ref<engine::Text> VersionInfoText;
    int RowNumber = 0;
    LeaderboardRowData _data;

    engine::RectTransform* MyRectTransform() const;
    void InitRow(int rowNumber, const LeaderboardRowData& data);

    // The name as shown: at most kMaxNameLength characters (whole UTF-8 sequences), never markup.
    static std::string ShownName(const std::string& name);
    // The avatar picture of the scene's sprite registry; none outside the main scene.
    static engine::SpritePtr AvatarSprite(const std::string& avatar);
};

}  // namespace game
