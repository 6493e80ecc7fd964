#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Which pairs of the 32 layers touch. Symmetric; every pair touches until told otherwise.
class CollisionMatrix {
public:
    static constexpr int kLayerCount = 32;

    CollisionMatrix();

    // Out-of-range layers are ignored (they never touch anything, see ShouldCollide).
    void SetCollision(int layerA, int layerB, bool collide);
    bool ShouldCollide(int layerA, int layerB) const;
    // Bit b set when `layer` touches layer b.
    std::uint32_t Mask(int layer) const;
    void SetAll(bool collide);

private:
    std::array<std::uint32_t, kLayerCount> masks_{};
};

}  // namespace engine
