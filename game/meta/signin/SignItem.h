#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/data/RewardInfo.h"
#include "game/services/data/SerialArray.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// One day of the sign-in: its rewards side by side (picture and amount each), a tick and a shade once
// claimed.
class SignItem : public engine::Component {
public:
    static constexpr float PropSize = 103.f;

    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Text> DayText;
    std::vector<engine::Ref<engine::Image>> PropSp;
    std::vector<engine::Ref<engine::Text>> Count;
    engine::Ref<engine::GameObject> Right;
    engine::Ref<engine::GameObject> Mask;
    int Index = 0;

    // Rewards past the cell's slots are granted but not shown; they are logged.
    void Init(bool claimed, int day, const SerialArray<RewardInfo>& rewards);
};

}  // namespace game
