/*
 * Keeps colour values and writes them to one private material that is created on first use. Awake
 * and UpdateColor both end in Apply, which needs a sprite renderer or an image; without either,
 * the values just stay in the fields.
 */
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
        if (CurrentSpriteRenderer) {
            CurrentSpriteRenderer->setSharedMaterial(_tempMaterial);
        } else {
            // The check at the top guarantees the image here, as the sprite renderer is missing.
            CurrentImage->setSharedMaterial(_tempMaterial);
        }
    }
    // Sent inverted: the default of 1 reaches the shader as 0.
    _tempMaterial->SetFloat("_Raviz", 1.f - Raviz);
    _tempMaterial->SetFloat("_Tolerance", Tolerance);
    _tempMaterial->SetFloat("_HueShift", HueShift);
    _tempMaterial->SetFloat("_Sat", Saturation);
    _tempMaterial->SetFloat("_Val", ValueBrightness);
}

}  // namespace game
