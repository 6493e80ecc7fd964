#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace game {

// The colour shift of the transition background: a material of DefaultMaterial's shader, made once and
// handed to the sprite renderer or the image, carrying "_Raviz", "_Tolerance", "_HueShift", "_Sat" and
// "_Val".
class SornFxColorChange : public engine::Component {
public:
    using Material = engine::Material;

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
