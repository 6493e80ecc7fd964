/*
 * Keeps one 32-bit mask per layer and writes every pair change into both layers' masks, so a
 * lookup needs to read only one of them.
 */
#include "engine/physics/CollisionMatrix.h"

namespace engine {

namespace {
bool ValidLayer(int layer) {
    return layer >= 0 && layer < CollisionMatrix::kLayerCount;
}
}  // namespace

CollisionMatrix::CollisionMatrix() {
    SetAll(true);
}

void CollisionMatrix::SetAll(bool collide) {
    masks_.fill(collide ? 0xFFFFFFFFu : 0u);
}

void CollisionMatrix::SetCollision(int layerA, int layerB, bool collide) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        return;
    }
    const std::uint32_t bitA = 1u << layerA;
    const std::uint32_t bitB = 1u << layerB;
    // For layers 2 and 5, masks_[2] changes bit 5 (0x20) and masks_[5] changes bit 2 (0x04). With
    // equal layers both lines touch the same bit.
    if (collide) {
        masks_[layerA] |= bitB;
        masks_[layerB] |= bitA;
    } else {
        masks_[layerA] &= ~bitB;
        masks_[layerB] &= ~bitA;
    }
}

bool CollisionMatrix::ShouldCollide(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        return false;
    }
    return (masks_[layerA] >> layerB) & 1u;
}

std::uint32_t CollisionMatrix::Mask(int layer) const {
    return ValidLayer(layer) ? masks_[layer] : 0u;
}

}  // namespace engine
