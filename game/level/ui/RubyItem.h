#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

// The flying coin: from the board to the coin counter, then back to the effect pool.
class RubyItem : public engine::Component {
public:
    static constexpr const char* kPoolName = "RubyItem";
    static constexpr float kMoveSeconds = 1.2f;

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Transform> myTransform;

    void Awake() override;
    // Flies to endPos spinning about the vertical axis; after the flight the callback runs, the coin
    // sound plays and the item goes back to its pool.
    void StartMove(engine::Vector3 startPos, engine::Vector3 endPos, std::function<void()> callback);
    // Rises and fades by half, then goes back to its pool.
    void MoveUp();

private:
    void Recycle();
};

}  // namespace game
