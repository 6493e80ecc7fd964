#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// What a skeletal animation offers: named clips with their lengths, and named skins. The stand-in
// of the skeletal runtime plays these by time; the look comes from the object's renderers.
struct SkeletonData {
    struct Clip {
        std::string name;
        float duration = 1.f;
    };
    std::vector<Clip> animations;
    std::vector<std::string> skins{"default"};

    const Clip* FindAnimation(const std::string& name) const {
        for (const auto& a : animations) {
            if (a.name == name) {
                return &a;
            }
        }
        return nullptr;
    }
    bool HasSkin(const std::string& name) const {
        for (const auto& s : skins) {
            if (s == name) {
                return true;
            }
        }
        return false;
    }
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

}  // namespace engine
