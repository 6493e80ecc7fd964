#include "game/content/meta/HomeSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "game/content/meta/MapLayout.h"
#include "game/content/shell/ShellLook.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

namespace {

using engine::Color;
using engine::Rect;
using engine::ShapePainter;
using engine::SpritePtr;
using engine::Vector2;

constexpr float kPi = std::numbers::pi_v<float>;
// Section backgrounds are drawn at half size and shown stretched: soft shapes lose nothing.
constexpr float kBgScale = 0.5f;

Color Hex(std::uint32_t rgb, float a = 1.f) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, a};
}
Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}
Color Lighter(Color c, float f) {
    return {c.r + (1.f - c.r) * f, c.g + (1.f - c.g) * f, c.b + (1.f - c.b) * f, c.a};
}

const Color kGold = Hex(0xFFC83D);
const Color kGoldEdge = Hex(0xC98A12);
const Color kGrey = Hex(0x9AA3B8);
const Color kPink = Hex(0xFF4F7B);

// Bottom colours of the three section kinds; each kind fades at its top into the next one's bottom, so
// the sections run into one another (first, 0, 1, 2, 0, 1, 2, 0). The first section keeps the ground's
// colour all the way up, as kind 0 follows it.
const Color kThemes[] = {Hex(0x1E5A63), Hex(0x24427E), Hex(0x4A2F78)};

// The road's outer edge and its fill, in picture pixels.
constexpr float kRoadEdge = 31.f;
constexpr float kRoadFill = 26.f;
// How far past its own band a picture draws the road, in section shares: every stamp that reaches into
// the picture is drawn, so the two pictures at a joint show the same road to the pixel.
constexpr float kRoadOverlap = (kRoadEdge + 2.f) / (MapLayout::kHeight * kBgScale);
// Centre dots per section: a whole number, so the dots run on evenly across a joint.
constexpr int kRoadDots = 154;

// A small deterministic generator for the scattered decorations.
struct Scatter {
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = -kPi / 2.f + static_cast<float>(i) * kPi / 5.f;
        points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return points;
}

SpritePtr Star(Color fill, Color edge) {
    ShapePainter p(56, 56);
    p.FillPolygon(StarPoints({28.f, 30.f}, 26.f, 11.5f), edge);
    p.FillPolygon(StarPoints({28.f, 30.f}, 21.f, 9.f), fill);
    p.FillPolygon(StarPoints({25.f, 25.f}, 7.f, 3.f), Lighter(fill, 0.6f).WithAlpha(0.8f));
    return p.MakeSprite();
}

SpritePtr Node(Color body, Color edge) {
    ShapePainter p(112, 112);
    p.FillCircle({56.f, 56.f}, 54.f, Color::white());
    p.FillCircle({56.f, 59.f}, 48.f, edge);
    p.FillCircle({56.f, 54.f}, 47.f, body);
    p.StrokeCircle({56.f, 54.f}, 40.f, 3.f, Lighter(body, 0.35f).WithAlpha(0.6f));
    return p.MakeSprite();
}

// The road's centre at section share u, in the pixels of a picture whose top edge stands `top` shares
// above the section's bottom (1 for a section, 0 for the ground under the first one). Below the first
// section (`ground`) the road runs straight down to the Play button; elsewhere it winds on.
Vector2 RoadPixel(float u, float top, bool ground) {
    const Vector2 v = u < 0.f && ground ? Vector2{0.f, (u - 0.5f) * MapLayout::kHeight} : MapLayout::Road(u);
    return {(v.x + MapLayout::kWidth / 2.f) * kBgScale, ((top - 0.5f) * MapLayout::kHeight - v.y) * kBgScale};
}

// The road from share fromU to toU: a band with a border and a dashed centre line, drawn opaque in the
// colour of the background beneath each point so overlapping stamps do not darken. Dots stand only
// where the road winds (u from 0 on).
void Road(ShapePainter& p, const std::function<Color(float)>& bgAt, float fromU, float toU, float top,
          bool ground) {
    const float h = static_cast<float>(p.height());
    const auto bgNear = [&](float py) { return bgAt(std::clamp(py, 0.f, h)); };
    constexpr int kStamps = 1250;
    const int first = static_cast<int>(std::floor(fromU * kStamps));
    const int last = static_cast<int>(std::ceil(toU * kStamps));
    // One call: each stamp covers most of the one before, which is then never painted.
    std::vector<ShapePainter::Circle> stamps;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = first; i <= last; ++i) {
            const Vector2 at = RoadPixel(static_cast<float>(i) / kStamps, top, ground);
            const Color bg = bgNear(at.y);
            stamps.push_back({at, pass == 0 ? kRoadEdge : kRoadFill,
                              pass == 0 ? Lighter(bg, 0.16f) : Darker(bg, 0.72f)});
        }
    }
    const int dotFrom = std::max(0, static_cast<int>(std::ceil(fromU * kRoadDots)));
    for (int i = dotFrom; i <= static_cast<int>(std::floor(toU * kRoadDots)); ++i) {
        const Vector2 at = RoadPixel(static_cast<float>(i) / kRoadDots, top, ground);
        stamps.push_back({at, 3.2f, Lighter(bgNear(at.y), 0.45f)});
    }
    p.FillCircles(stamps);
}

void Sparkles(ShapePainter& p, Scatter& rnd, int count, float alpha) {
    // Off the top and bottom rows, so none is cut at a joint.
    const float h = static_cast<float>(p.height()) - 6.f;
    for (int i = 0; i < count; ++i) {
        const Vector2 at{rnd.Next() * static_cast<float>(p.width()), 3.f + rnd.Next() * h};
        p.FillCircle(at, 0.8f + rnd.Next() * 1.8f,
                     Color::white().WithAlpha(alpha * (0.3f + rnd.Next() * 0.7f)));
    }
}

// Rounded hills along both edges and little trees or crystals between them, kept off the road.
void Scenery(ShapePainter& p, Scatter& rnd, Color base, int kind) {
    const float w = static_cast<float>(p.width());
    const float h = static_cast<float>(p.height());
    for (int i = 0; i < 7; ++i) {
        const bool left = i % 2 == 0;
        const float y = h * (0.1f + 0.13f * static_cast<float>(i)) + rnd.Next() * 30.f;
        // Kept inside the section, so no hill is cut at a seam.
        const float r = std::min({70.f + rnd.Next() * 50.f, y - 2.f, h - y - 2.f});
        p.FillCircle({left ? -r * 0.35f : w + r * 0.35f, y}, r, Lighter(base, 0.07f + 0.04f * rnd.Next()));
    }
    for (int i = 0; i < 26; ++i) {
        const float drawnY = rnd.Next() * h;
        const float u = 1.f - drawnY / h;
        const float roadX = (MapLayout::Road(u).x + MapLayout::kWidth / 2.f) * kBgScale;
        float x = rnd.Next() * w;
        if (std::fabs(x - roadX) < 58.f) {
            x = roadX + (x < roadX ? -70.f : 70.f);
        }
        if (x < 16.f || x > w - 16.f) {
            continue;
        }
        const float s = 8.f + rnd.Next() * 8.f;
        // Whole inside the section, so no tree is cut at a joint.
        const float y = std::clamp(drawnY, s * 1.2f + 1.f, h - s * 1.2f - 1.f);
        const Color c = Lighter(base, 0.22f + 0.1f * rnd.Next());
        if (kind == 0) {  // pines
            p.FillRect({x - 1.5f, y + s * 0.6f, 3.f, s * 0.5f}, Darker(base, 0.6f));
            p.FillPolygon({{x, y - s * 1.2f}, {x + s * 0.8f, y + s * 0.7f}, {x - s * 0.8f, y + s * 0.7f}}, c);
        } else if (kind == 1) {  // bubbles
            p.StrokeCircle({x, y}, s * 0.6f, 1.6f, c);
            p.FillCircle({x - s * 0.2f, y - s * 0.2f}, s * 0.15f, Lighter(c, 0.5f));
        } else {  // crystals
            p.FillPolygon({{x, y - s}, {x + s * 0.5f, y}, {x, y + s}, {x - s * 0.5f, y}}, c);
            p.FillPolygon({{x, y - s}, {x + s * 0.5f, y}, {x, y}}, Lighter(c, 0.3f));
        }
    }
}

void PaintSection(ShapePainter& p, int index) {
    const int w = p.width();
    const int h = p.height();
    const int kind = index == 0 ? 0 : index - 1;
    const Color bottom = kThemes[kind];
    const Color top = index == 0 ? bottom : kThemes[(kind + 1) % 3];
    auto bgAt = [&](float py) { return Color::Lerp(top, bottom, py / static_cast<float>(h)); };
    for (int y = 0; y < h; y += 2) {
        p.FillRect({0.f, static_cast<float>(y), static_cast<float>(w), 2.f},
                   bgAt(static_cast<float>(y) + 1.f));
    }
    Scatter rnd{static_cast<std::uint32_t>(1234 + index * 77)};
    Sparkles(p, rnd, 90, 0.5f);
    Scenery(p, rnd, Color::Lerp(top, bottom, 0.5f), kind);
    Road(p, bgAt, -kRoadOverlap, 1.f + kRoadOverlap, 1.f, index == 0);
}

// The largest pictures of the home screen, painted when a section first scrolls into view.
SpritePtr Section(int index) {
    const int w = static_cast<int>(MapLayout::kWidth * kBgScale);
    const int h = static_cast<int>(MapLayout::kHeight * kBgScale);
    return ShapePainter::Deferred(
        w, h, [index](ShapePainter& p) { PaintSection(p, index); }, 100.f * kBgScale);
}

SpritePtr Ground() {
    const int w = static_cast<int>(MapLayout::kWidth * kBgScale);
    const int h = static_cast<int>(MapLayout::kGroundHeight * kBgScale);
    const Color top = kThemes[0];
    const Color bottom = Darker(kThemes[0], 0.55f);
    auto bgAt = [&](float py) { return Color::Lerp(top, bottom, py / static_cast<float>(h)); };
    ShapePainter p(w, h);
    for (int y = 0; y < h; y += 2) {
        p.FillRect({0.f, static_cast<float>(y), static_cast<float>(w), 2.f},
                   bgAt(static_cast<float>(y) + 1.f));
    }
    Scatter rnd{99};
    Sparkles(p, rnd, 25, 0.35f);
    p.FillCircle({40.f, h * 0.95f}, 110.f, Darker(top, 0.8f));
    p.FillCircle({w - 30.f, h * 1.05f}, 130.f, Darker(top, 0.75f));
    // The road leaves from just above the Play button, and its first bend reaches down from the first
    // section.
    const float start = -h * 0.45f / (MapLayout::kHeight * kBgScale);
    Road(p, bgAt, start, kRoadOverlap, 0.f, true);
    return p.MakeSprite(100.f * kBgScale);
}

SpritePtr CapClouds() {
    const int w = static_cast<int>(MapLayout::kWidth * kBgScale);
    const int h = static_cast<int>(MapLayout::kCapHeight * kBgScale);
    ShapePainter p(w, h);
    Scatter rnd{7};
    Sparkles(p, rnd, 40, 0.8f);
    for (int layer = 0; layer < 2; ++layer) {
        const Color c = layer == 0 ? Hex(0x8FA3CF) : Hex(0xDCE6F8);
        const float base = h * (layer == 0 ? 0.62f : 0.82f);
        for (float x = -20.f; x < w + 30.f; x += 34.f) {
            const float r = 30.f + 18.f * std::fabs(std::sin(x * 0.05f + layer));
            p.FillCircle({x + layer * 17.f, base - r * 0.4f}, r, c);
        }
        p.FillRect({0.f, base, static_cast<float>(w), h - base}, c);
    }
    // A little banner: the end of the road, for now.
    p.FillPolygon(StarPoints({w / 2.f, h * 0.36f}, 34.f, 14.f), kGoldEdge);
    p.FillPolygon(StarPoints({w / 2.f, h * 0.36f}, 28.f, 12.f), kGold);
    return p.MakeSprite(100.f * kBgScale);
}

SpritePtr Indicator() {
    ShapePainter p(200, 200);
    p.StrokeCircle({100.f, 100.f}, 88.f, 6.f, ShellLook::Primary.WithAlpha(0.55f));
    p.StrokeCircle({100.f, 100.f}, 74.f, 3.f, Color::white().WithAlpha(0.35f));
    return p.MakeSprite();
}

SpritePtr AvatarPin() {
    ShapePainter p(40, 28);
    p.FillPolygon({{2.f, 0.f}, {38.f, 0.f}, {20.f, 26.f}}, Color::white());
    return p.MakeSprite();
}

SpritePtr Sliced(int w, int h, float radius, Color fill, Color edge, float edgeHeight, Color border) {
    ShapePainter p(w, h);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    if (border.a > 0.f) {
        p.FillRoundedRect({0.f, 0.f, fw, fh}, radius, border);
    }
    const float inset = border.a > 0.f ? 3.f : 0.f;
    p.FillRoundedRect({inset, inset, fw - 2 * inset, fh - 2 * inset}, radius - inset, edge);
    p.FillRoundedRectGradient({inset, inset, fw - 2 * inset, fh - 2 * inset - edgeHeight}, radius - inset,
                              Lighter(fill, 0.12f), fill);
    return p.MakeSprite(100.f, {0.5f, 0.5f}, {radius + 2.f, radius + 2.f, radius + 2.f, radius + 2.f});
}

// The top bar made taller to run up under a notch: its top runs off the screen's edge, so only its
// bottom corners are round.
SpritePtr LongBar() {
    constexpr float kW = 96.f, kH = 96.f, kRadius = 28.f;
    ShapePainter p(96, 96);
    const Color border = Hex(0x2C3A66);
    const Color fill = Hex(0x1B2547);
    p.FillRoundedRect({0.f, -kRadius, kW, kH + kRadius}, kRadius, border);
    p.FillRoundedRect({3.f, -kRadius, kW - 6.f, kH + kRadius - 3.f}, kRadius - 3.f, Hex(0x10172F));
    p.FillRoundedRectGradient({3.f, -kRadius, kW - 6.f, kH + kRadius - 7.f}, kRadius - 3.f,
                              Lighter(fill, 0.12f), fill);
    const float b = kRadius + 2.f;
    return p.MakeSprite(100.f, {0.5f, 0.5f}, {b, b, b, b});
}

SpritePtr Heart() {
    ShapePainter p(76, 68);
    auto shape = [&](float dy, Color c) {
        p.FillCircle({23.f, 24.f + dy}, 19.f, c);
        p.FillCircle({53.f, 24.f + dy}, 19.f, c);
        p.FillPolygon({{5.5f, 31.f + dy}, {70.5f, 31.f + dy}, {38.f, 64.f + dy}}, c);
    };
    shape(3.f, Darker(kPink, 0.7f));
    shape(0.f, kPink);
    p.FillCircle({20.f, 19.f}, 6.f, Color::white().WithAlpha(0.65f));
    return p.MakeSprite();
}

SpritePtr Diamond() {
    ShapePainter p(68, 64);
    const Color c = ShellLook::Coin;
    p.FillPolygon({{17.f, 8.f}, {51.f, 8.f}, {64.f, 24.f}, {34.f, 60.f}, {4.f, 24.f}}, Darker(c, 0.7f));
    p.FillPolygon({{18.f, 10.f}, {50.f, 10.f}, {61.f, 24.f}, {34.f, 56.f}, {7.f, 24.f}}, c);
    p.FillPolygon({{18.f, 10.f}, {34.f, 24.f}, {7.f, 24.f}}, Lighter(c, 0.55f));
    p.FillPolygon({{34.f, 24.f}, {50.f, 10.f}, {61.f, 24.f}}, Lighter(c, 0.3f));
    p.FillPolygon({{7.f, 24.f}, {34.f, 24.f}, {34.f, 56.f}}, Lighter(c, 0.2f));
    return p.MakeSprite();
}

SpritePtr Bag() {
    ShapePainter p(68, 68);
    const Color c = Hex(0xF39237);
    p.StrokeCircle({34.f, 20.f}, 12.f, 5.f, Darker(c, 0.7f));
    p.FillRoundedRect({8.f, 22.f, 52.f, 42.f}, 12.f, Darker(c, 0.7f));
    p.FillRoundedRect({8.f, 20.f, 52.f, 40.f}, 12.f, c);
    p.FillRoundedRect({8.f, 20.f, 52.f, 14.f}, 8.f, Lighter(c, 0.25f));
    p.FillRoundedRect({28.f, 28.f, 12.f, 12.f}, 3.f, Hex(0xF6D55C));
    return p.MakeSprite();
}

SpritePtr Plus() {
    ShapePainter p(44, 44);
    p.FillCircle({22.f, 22.f}, 21.f, Color::white());
    p.FillCircle({22.f, 22.f}, 17.f, ShellLook::Primary);
    p.FillRoundedRect({11.f, 19.f, 22.f, 6.f}, 2.f, Color::white());
    p.FillRoundedRect({19.f, 11.f, 6.f, 22.f}, 2.f, Color::white());
    return p.MakeSprite();
}

SpritePtr Arrow(bool up) {
    ShapePainter p(44, 30);
    const float t = up ? 4.f : 26.f;
    const float b = up ? 26.f : 4.f;
    p.FillPolygon({{4.f, b}, {22.f, t}, {40.f, b}, {32.f, b}, {22.f, t + (up ? 10.f : -10.f)}, {12.f, b}},
                  ShellLook::TextDark);
    return p.MakeSprite();
}

SpritePtr RoundButton() {
    ShapePainter p(120, 120);
    p.FillCircle({60.f, 64.f}, 56.f, ShellLook::PanelBorder);
    p.FillCircle({60.f, 58.f}, 56.f, ShellLook::PanelTop);
    p.StrokeCircle({60.f, 58.f}, 54.f, 3.f, ShellLook::PanelBorder);
    return p.MakeSprite();
}

SpritePtr Badge() {
    ShapePainter p(280, 280);
    p.FillCircle({140.f, 146.f}, 130.f, Darker(ShellLook::Secondary, 0.45f));
    p.FillCircle({140.f, 140.f}, 130.f, Hex(0x233060));
    p.StrokeCircle({140.f, 140.f}, 126.f, 6.f, Hex(0x3C4F8F));
    return p.MakeSprite();
}

SpritePtr Tab(const std::string& page) {
    ShapePainter p(96, 96);
    if (page == "shop") {
        const Color c = ShellLook::Coin;
        p.FillPolygon({{24.f, 20.f}, {72.f, 20.f}, {90.f, 42.f}, {48.f, 86.f}, {6.f, 42.f}}, Darker(c, 0.7f));
        p.FillPolygon({{26.f, 22.f}, {70.f, 22.f}, {86.f, 42.f}, {48.f, 82.f}, {10.f, 42.f}}, c);
        p.FillPolygon({{26.f, 22.f}, {48.f, 42.f}, {10.f, 42.f}}, Lighter(c, 0.55f));
        p.FillPolygon({{48.f, 42.f}, {70.f, 22.f}, {86.f, 42.f}}, Lighter(c, 0.3f));
    } else if (page == "balls") {
        p.FillCircle({34.f, 60.f}, 22.f, kPink);
        p.FillCircle({64.f, 62.f}, 20.f, ShellLook::Coin);
        p.FillCircle({50.f, 34.f}, 22.f, Color::white());
        p.FillCircle({43.f, 27.f}, 6.f, Color::white().WithAlpha(0.9f));
        p.StrokeCircle({50.f, 34.f}, 22.f, 2.f, kGrey);
    } else if (page == "map") {
        const Color c = Hex(0xE94F4F);
        p.FillCircle({48.f, 38.f}, 28.f, c);
        p.FillPolygon({{24.f, 50.f}, {72.f, 50.f}, {48.f, 90.f}}, c);
        p.FillCircle({48.f, 38.f}, 11.f, Color::white());
    } else if (page == "rank") {
        p.StrokeCircle({24.f, 34.f}, 11.f, 5.f, kGoldEdge);
        p.StrokeCircle({72.f, 34.f}, 11.f, 5.f, kGoldEdge);
        p.FillPolygon({{22.f, 16.f}, {74.f, 16.f}, {68.f, 48.f}, {56.f, 60.f}, {40.f, 60.f}, {28.f, 48.f}},
                      kGold);
        p.FillRect({43.f, 58.f, 10.f, 14.f}, kGoldEdge);
        p.FillRoundedRect({28.f, 72.f, 40.f, 12.f}, 4.f, kGoldEdge);
        p.FillPolygon(StarPoints({48.f, 36.f}, 10.f, 4.5f), Color::white().WithAlpha(0.85f));
    } else {  // settings: a gear
        std::vector<Vector2> gear;
        for (int i = 0; i < 32; ++i) {
            const float a = static_cast<float>(i) * 2.f * kPi / 32.f;
            const float r = (i / 2) % 2 == 0 ? 40.f : 31.f;
            gear.push_back({48.f + r * std::cos(a), 48.f + r * std::sin(a)});
        }
        p.FillPolygon(gear, Hex(0xB8C3DC));
        p.FillCircle({48.f, 48.f}, 14.f, Hex(0x6A7596));
    }
    return p.MakeSprite();
}

SpritePtr PageBackground() {
    ShapePainter p(72, 128);
    p.FillRoundedRectGradient({0.f, 0.f, 72.f, 128.f}, 0.f, ShellLook::NightTop, ShellLook::NightBottom);
    return p.MakeSprite(10.f);
}

SpritePtr Draw(const std::string& name) {
    const std::string section = HomeSprites::kSectionBackground;
    if (name.rfind(section, 0) == 0 && name.size() == section.size() + 1) {
        const int index = name.back() - '0';
        return index >= 0 && index <= 3 ? Section(index) : nullptr;
    }
    const std::string tab = HomeSprites::kTab;
    if (name.rfind(tab, 0) == 0) {
        const std::string page = name.substr(tab.size());
        if (page == "shop" || page == "balls" || page == "map" || page == "rank" || page == "settings") {
            return Tab(page);
        }
        return nullptr;
    }
    static const std::map<std::string, std::function<SpritePtr()>> simple = {
        {HomeSprites::kGround, Ground},
        {HomeSprites::kCapClouds, CapClouds},
        {HomeSprites::kNodeLocked, [] { return Node(Hex(0x56607E), Hex(0x39405A)); }},
        {HomeSprites::kNodeCurrent, [] { return Node(ShellLook::Primary, ShellLook::PrimaryEdge); }},
        {HomeSprites::kNodePassed, [] { return Node(ShellLook::Secondary, Hex(0x2266CC)); }},
        {HomeSprites::kStar, [] { return Star(kGold, kGoldEdge); }},
        {HomeSprites::kStarEmpty, [] { return Star(kGrey, Hex(0x6E7792)); }},
        {HomeSprites::kIndicator, Indicator},
        {HomeSprites::kAvatarPin, AvatarPin},
        {HomeSprites::kPageBackground, PageBackground},
        {HomeSprites::kBar,
         [] { return Sliced(96, 96, 28.f, Hex(0x1B2547), Hex(0x10172F), 4.f, Hex(0x2C3A66)); }},
        {HomeSprites::kBarLong, LongBar},
        {HomeSprites::kPill,
         [] { return Sliced(80, 64, 30.f, Hex(0x0E1430), Hex(0x0E1430), 0.f, Hex(0x3A4A7E)); }},
        {HomeSprites::kTabSelected,
         [] { return Sliced(96, 96, 28.f, Hex(0x33478A), Hex(0x223163), 5.f, Color::clear()); }},
        {HomeSprites::kPlayButton,
         [] {
             return Sliced(120, 120, 36.f, ShellLook::Primary, ShellLook::PrimaryEdge, 9.f, Color::white());
         }},
        {HomeSprites::kHeart, Heart},
        {HomeSprites::kDiamond, Diamond},
        {HomeSprites::kBag, Bag},
        {HomeSprites::kPlus, Plus},
        {HomeSprites::kRoundButton, RoundButton},
        {HomeSprites::kArrowUp, [] { return Arrow(true); }},
        {HomeSprites::kArrowDown, [] { return Arrow(false); }},
        {HomeSprites::kBadge, Badge},
    };
    const auto it = simple.find(name);
    return it == simple.end() ? nullptr : it->second();
}

}  // namespace

SpritePtr HomeSprites::Get(const std::string& name) {
    engine::SpriteRegistry& registry = engine::Engine::Get().GetSystem<engine::SpriteRegistry>();
    if (registry.Has(name)) {
        return registry.Get(name);
    }
    SpritePtr sprite = Draw(name);
    if (!sprite) {
        LogManager::Error(LogTags::GENERAL, "HomeSprites > no picture named {0}", name);
        return nullptr;
    }
    registry.Register(name, sprite);
    return sprite;
}

}  // namespace game
