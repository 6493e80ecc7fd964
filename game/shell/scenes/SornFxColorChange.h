#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace game {

// The colour shift of the transition background. The engine draws no shaders, so the material is the
// set of named parameters the shift would read ("_Raviz", "_Tolerance", "_HueShift", "_Sat", "_Val").
class SornFxColorChange : public engine::Component {
public:
    struct Material {
        std::string shader;
        std::map<std::string, float> floats;
    };

    engine::Ref<engine::SpriteRenderer> CurrentSpriteRenderer;
    engine::Ref<engine::Image> CurrentImage;
    std::shared_ptr<const Material> DefaultMaterial;
    float Raviz = 1.f;
    float Tolerance = 1.f;
    float HueShift = 360.f;
    float Saturation = 1.f;
    float ValueBrightness = 1.f;

    void Awake() override;
    void UpdateColor(float hue, float tol, float sat, float bright);
    const Material* material() const { return _tempMaterial.get(); }

private:
    void Apply();

    std::shared_ptr<Material> _tempMaterial;
};

}  // namespace game
