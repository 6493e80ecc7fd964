#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "game/level/board/TimedEffect.h"

namespace game {

// A pooled effect of the brick kinds (a blast line or ring, a burn, a key opening, chain bits, a
// diamond burst, a ball pick-up): each use grows the object from its template scale by `grow` and
// fades its sprites out over its lifetime, then goes back to the pool. Children may fly outward by
// `spread` world units.
class BrickEffect : public TimedEffect {
public:
    BrickEffect(float lifetime, float grow, float spread = 0.f)
        : TimedEffect(lifetime), lifetime_(lifetime), grow_(grow), spread_(spread) {}

protected:
    void Play() override;

private:
    float lifetime_;
    float grow_;
    float spread_;
    bool captured_ = false;
    engine::Vector3 baseScale_;
    std::vector<engine::Color> baseColors_;
    std::vector<engine::Vector3> basePositions_;
};

}  // namespace game
