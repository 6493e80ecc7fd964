#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/services/data/InventoryItemType.h"
#include "game/shell/resources/SpriteResourceManager.h"

namespace game {

// Every sprite set the game picks by kind or name at run time.
class GameImageResource : public engine::Component {
public:
    static inline const std::string BlockBoxSpriteNamePrefix = "nei-kuai1-";
    static inline const std::string BlockLUSpriteNamePrefix = "nei-kuai2-";
    static inline const std::string BlockLDSpriteNamePrefix = "nei-kuai3-";
    static inline const std::string BlockRotSpriteNamePrefix = "nei-kuai4-";
    static inline const std::string BallDefaulBallSpriteName = "nei-qiu1";

    engine::Ref<SpriteResourceManager> BlockSpriteManager;
    engine::Ref<SpriteResourceManager> BallSpriteManager;
    std::vector<engine::SpritePtr> BlockBombSprites;
    std::vector<engine::SpritePtr> BlockGhostSprites;
    engine::SpritePtr BlockDisableSprite;
    engine::SpritePtr RotSprite;
    std::vector<engine::SpritePtr> GuidBoosterSprites;
    engine::SpritePtr BallPowerSprite;
    engine::SpritePtr BallLaserSprite;
    engine::SpritePtr GuidLineSprite;
    std::vector<engine::SpritePtr> BallAddSprites;
    std::vector<engine::SpritePtr> InventorySprites;
    std::vector<engine::SpritePtr> UserAvatarSprites;
    std::vector<engine::SpritePtr> DiamondSprite;

    engine::SpritePtr GetInventorySpriteByType(InventoryItemType type) const;
    // Entry 0 for an empty name or one no avatar has.
    engine::SpritePtr GetUserAvatarSpriteByName(const std::string& name) const;
    // The same pile whatever the amount.
    engine::SpritePtr GetDiamondSprite(int num) const;
    // The ball skin by name; the default ball for a name the registry does not know.
    engine::SpritePtr GetBallSprite(const std::string& name) const;
};

}  // namespace game
