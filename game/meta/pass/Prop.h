#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class PassProp;
struct GoldPassInfo;

// One row of the pass: a pass level's free cell, its gold cell and the highlight behind them of the level
// reached. The row's image lights once the level is reached.
class Prop : public engine::Component {
public:
    static constexpr float kBarWidth = 690.f;
    static constexpr float kBarHeight = 142.f;

    int Level = 0;
    engine::Ref<PassProp> Left;
    engine::Ref<PassProp> Right;
    engine::Ref<engine::GameObject> MaxLine;
    engine::Ref<engine::Image> RowImage;
    engine::Ref<engine::RectTransform> Bar;

    void LeftInit(int level, int curLevel, bool claimed, const GoldPassInfo* entry, bool isEnd);
    void RightInit(bool gold, bool claimed, const GoldPassInfo* entry, int curLevel);
    void ShowBar(bool on, float width = kBarWidth);
};

}  // namespace game
