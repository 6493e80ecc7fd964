/*
 * Keeps sprites in a map ordered by name, so Names() comes out sorted; registering null removes
 * the name instead of storing an empty entry.
 */
#include "engine/render/SpriteRegistry.h"

namespace engine {

void SpriteRegistry::Register(const std::string& name, SpritePtr sprite) {
    if (!sprite) {
        sprites_.erase(name);
        return;
    }
    // Renaming comes first, as the move below gives the pointer away.
    sprite->setName(name);
    sprites_[name] = std::move(sprite);
}

SpritePtr SpriteRegistry::Get(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteRegistry::Names() const {
    std::vector<std::string> out;
    out.reserve(sprites_.size());
    for (const auto& [n, s] : sprites_) {
        out.push_back(n);
    }
    return out;
}

}  // namespace engine
