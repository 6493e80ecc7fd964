#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Color.h"

namespace engine {

// What a renderer draws with besides its own colour: a colour that multiplies it and the named float
// parameters of a shader. The one shader this engine knows is the colour shift (kColorShift): "_HueShift"
// (degrees), "_Sat" and "_Val" (factors) move the tint in hue, saturation and value, and "_Raviz" mixes
// the shifted tint back towards the unshifted one (0: fully shifted, 1: unshifted).
class Material {
public:
    static constexpr const char* kColorShift = "ColorShift";

    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    float GetFloat(const std::string& name, float fallback) const {
        auto it = floats.find(name);
        return it == floats.end() ? fallback : it->second;
    }
    void SetFloat(const std::string& name, float value) { floats[name] = value; }

    // The colour a renderer of colour base draws with this material.
    Color Apply(Color base) const;

    std::string shader;
    Color color = Color::white();
    std::map<std::string, float> floats;
};

// A renderer's material: shared as given, or its own instance made from it on first use (so changing
// it touches no other renderer). None: the renderer draws its colour unchanged.
class MaterialSlot {
public:
    const std::shared_ptr<Material>& shared() const { return material_; }
    void setShared(std::shared_ptr<Material> material) {
        material_ = std::move(material);
        owned_ = false;
    }
    // The renderer's own instance: a copy of the shared material (a default one when none is set).
    Material& instance() {
        if (!owned_) {
            material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
            owned_ = true;
        }
        return *material_;
    }
    Color Apply(Color base) const { return material_ ? material_->Apply(base) : base; }

private:
    std::shared_ptr<Material> material_;
    bool owned_ = false;
};

}  // namespace engine
