#include "game/shell/scenes/SornFxColorChange.h"

namespace game {

void SornFxColorChange::Awake() {
    Apply();
}

void SornFxColorChange::UpdateColor(float hue, float tol, float sat, float bright) {
    HueShift = hue;
    Tolerance = tol;
    Saturation = sat;
    ValueBrightness = bright;
    Apply();
}

void SornFxColorChange::Apply() {
    if (!CurrentSpriteRenderer && !CurrentImage) {
        return;
    }
    if (!_tempMaterial) {
        _tempMaterial = std::make_shared<Material>();
        if (DefaultMaterial) {
            _tempMaterial->shader = DefaultMaterial->shader;
        }
    }
    auto& f = _tempMaterial->floats;
    f["_Raviz"] = 1.f - Raviz;
    f["_Tolerance"] = Tolerance;
    f["_HueShift"] = HueShift;
    f["_Sat"] = Saturation;
    f["_Val"] = ValueBrightness;
}

}  // namespace game
