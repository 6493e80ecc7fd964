#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The player's own row, fixed at the bottom of the list: rank, avatar, name, stars and level.
// Refreshed on every update of the list.
class MyLeaderBoardRowView : public engine::Component {
public:
    engine::Ref<engine::Image> Avatar;
    engine::Ref<engine::Text> Rank;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> StarCount;
    engine::Ref<engine::Text> Level;
    bool isInit = false;

    void Init(const std::string& rankCount);
};

}  // namespace game
