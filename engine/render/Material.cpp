/*
 * Computes the colour drawn under a material: the base times the material's colour and, for the
 * colour shift shader, a trip through hue, saturation and value and back. Apply drives it,
 * changing the parameters between ToHsv and FromHsv.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Hsv {
    float h, s, v;
};

Hsv ToHsv(Color c) {
    const float maxC = std::max({c.r, c.g, c.b});
    const float minC = std::min({c.r, c.g, c.b});
    const float d = maxC - minC;
    float h = 0.f;
    if (d > 0.f) {
        if (maxC == c.r) {
            // fmod keeps the sign, so reds leaning to blue come out negative: r 1, g 0, b 0.5
            // gives -30, which the return turns into 330.
            h = 60.f * std::fmod((c.g - c.b) / d, 6.f);
        } else if (maxC == c.g) {
            h = 60.f * ((c.b - c.r) / d + 2.f);
        } else {
            h = 60.f * ((c.r - c.g) / d + 4.f);
        }
    }
    return {h < 0.f ? h + 360.f : h, maxC > 0.f ? d / maxC : 0.f, maxC};
}

Color FromHsv(Hsv x, float alpha) {
    // Two fmods bring a hue of either sign into one turn: -30 becomes 330 and 400 becomes 40.
    const float h = std::fmod(std::fmod(x.h, 360.f) + 360.f, 360.f);
    const float c = x.v * x.s;
    const float hp = h / 60.f;
    const float m = x.v - c;
    // The middle channel before m is added: at hue 90, hp is 1.5 and k is half of c.
    const float k = c * (1.f - std::fabs(std::fmod(hp, 2.f) - 1.f));
    float r = 0.f, g = 0.f, b = 0.f;
    switch (static_cast<int>(hp) % 6) {
        case 0:
            r = c, g = k;
            break;
        case 1:
            r = k, g = c;
            break;
        case 2:
            g = c, b = k;
            break;
        case 3:
            g = k, b = c;
            break;
        case 4:
            r = k, b = c;
            break;
        default:
            r = c, b = k;
            break;
    }
    return {r + m, g + m, b + m, alpha};
}

}  // namespace

Color Material::Apply(Color base) const {
    Color c{base.r * color.r, base.g * color.g, base.b * color.b, base.a * color.a};
    if (shader != kColorShift) {
        return c;
    }
    Hsv hsv = ToHsv(c);
    // The hue is left unclamped because FromHsv wraps it.
    hsv.h += GetFloat("_HueShift", 0.f);
    hsv.s = std::clamp(hsv.s * GetFloat("_Sat", 1.f), 0.f, 1.f);
    hsv.v = std::clamp(hsv.v * GetFloat("_Val", 1.f), 0.f, 1.f);
    const float keep = std::clamp(GetFloat("_Raviz", 0.f), 0.f, 1.f);
    return Color::Lerp(FromHsv(hsv, c.a), c, keep);
}

}  // namespace engine
