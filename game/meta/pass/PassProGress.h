#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The pass level and the experience towards the next: the level's number, "exp/need" and the bar.
class PassProGress : public engine::Component {
public:
    engine::Ref<engine::Text> Level;
    engine::Ref<engine::Text> ProgressText;
    engine::Ref<engine::Image> Fill;

    void Init(int level, int exp, int need);
};

}  // namespace game
