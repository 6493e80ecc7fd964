#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/services/data/InventoryItemType.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class GameImageResource;

// The full-screen "you received" popup of one reward: the screen darkens, the picture pops up with its
// glow and "+N", then flies into the bag, which bumps, shows "+N" rising and shrinks away; then the
// popup destroys itself and runs its close action. It only shows: the reward is granted before it
// opens, so leaving the game mid-animation loses nothing.
class WindowGetProp : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::Image> Prop;
    engine::Ref<engine::Text> Count;
    engine::Ref<engine::Transform> Bag;
    engine::Ref<engine::Text> BagCount;
    engine::Ref<engine::GameObject> BagLight;
    engine::Ref<engine::GameObject> Light;
    engine::Ref<engine::GameObject> Particle;
    engine::Ref<engine::Image> Mask;
    float PropSize = 218.f;
    Action Cancel;

    // Item-type form: coins show the diamond pile for the count, other kinds their inventory picture.
    void Init(InventoryItemType sp, int count, Action cancel, const GameImageResource* images);
    // Ball-skin form: the sprite as it is, no count, the short fly-out.
    void Init1(engine::SpritePtr sp);
    void Close();
    // Fades the mask from clear to EndNum alpha over 2 s, then runs ac.
    void DoColorA(float EndNum, Action ac);

    // The scale the picture pops up to: its longer side becomes PropSize.
    float PropScale() const { return propScale_; }

private:
    void Appear(bool withCount);
    void FlyOut(bool withCount);
    // The picture shrinks and moves into the bag, then arrived runs.
    void FlyToBag(Action arrived);
    void BagBump();
    void BagExit();

    float propScale_ = 1.f;
    bool closed_ = false;
};

}  // namespace game
