#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/render/Sprite.h"

namespace engine {

class Engine;

// Sprites by name, for art drawn at start-up and images loaded from the assets. One per engine
// (Engine::GetSystem<SpriteRegistry>()).
class SpriteRegistry final : public FrameSystem {
public:
    explicit SpriteRegistry(Engine&) {}

    // Replaces a sprite of the same name; the sprite takes the name.
    void Register(const std::string& name, SpritePtr sprite);
    // Null when the name is missing.
    SpritePtr Get(const std::string& name) const;
    bool Has(const std::string& name) const { return sprites_.count(name) != 0; }
    bool Remove(const std::string& name) { return sprites_.erase(name) != 0; }
    std::vector<std::string> Names() const;
    std::size_t size() const { return sprites_.size(); }

private:
    std::map<std::string, SpritePtr> sprites_;
};

}  // namespace engine
