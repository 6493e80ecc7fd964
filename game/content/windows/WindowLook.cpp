/*
 * Draws the art of the game's windows in code and assembles the UI objects that show it. A builder
 * such as Panel or Button creates a UI object, lets Place centre and size it, then adds an Image
 * whose sprite comes from Sprite. Sprite looks the name up in the engine's SpriteRegistry and
 * falls back to Make, which paints the picture, so the registry is the state these functions share
 * and the engine must be running before they are called. ItemSprite works the same way for
 * inventory icons, under names built from the item type.
 */
#include "game/content/windows/WindowLook.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/shell/ShellLook.h"
#include "game/shell/resources/GameImageResource.h"
#include "game/shell/widgets/ButtonScaleUpDown.h"

namespace game {

namespace {

using engine::Color;
using engine::ShapePainter;
using engine::SpritePtr;
using engine::Vector2;

// Pixels per unit handed to the sprites made here, so that sizes and slice borders of different
// pictures scale alike.
constexpr float kPpu = 100.f;
// Pictures are laid out on the 720-wide reference canvas and shown at up to twice that on a large
// window; the item and star pictures and the corners of the sliced frames are painted that large, so
// they are drawn at the size they are shown instead of scaled up.
constexpr float kDetail = 2.f;
// The plain block's corners are stretched to whatever radius a template asks (up to some 50 units).
constexpr float kBlockDetail = 4.f;

// Scales the three colour channels and keeps alpha, so a translucent colour stays as translucent
// as it was. Nothing is clamped; the factors used here lie between 0 and 1.
Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// The icons are drawn with y up; the painter's rows run from the top.
SpritePtr Upright(ShapePainter& p) {
    // The size is read from the texture and not from the units the caller painted in, because a
    // painter with a detail factor may hold more pixels than units.
    auto texture = p.texture();
    const int w = texture->width();
    const int h = texture->height();
    // Swaps each row with its mirror row and stops at half the height; running on to the full
    // height would swap everything back. With an odd height the middle row stays where it is.
    for (int y = 0; y < h / 2; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color a = texture->GetPixel(x, y);
            texture->SetPixel(x, y, texture->GetPixel(x, h - 1 - y));
            texture->SetPixel(x, h - 1 - y, a);
        }
    }
    // The pixels were changed directly on the texture, so it is marked before the sprite is made
    // from it.
    texture->MarkDirty();
    return p.MakeSprite(kPpu);
}

// Both anchors sit at the parent's centre, so size is the object's absolute size and pos the
// offset of its pivot from that centre. The cast is unchecked: the object must have a
// RectTransform, as those from CreateUI do here.
engine::RectTransform* Place(engine::GameObject* object, Vector2 pos, Vector2 size) {
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(pos);
    return rect;
}

SpritePtr Sliced(int w, int h, float radius, const std::function<void(ShapePainter&)>& paint,
                 float detail = kDetail) {
    // paint runs before this function returns, so the lambdas passed in may capture the caller's
    // locals by reference.
    ShapePainter p(w, h, detail);
    paint(p);
    // The border is two units wider than the corner radius, which keeps the whole curve inside the
    // corners that slicing does not stretch. The panel's radius of 28 gives borders of 30, leaving
    // 128 - 60 = 68 units in the middle to stretch.
    const float b = radius + 2.f;
    return p.MakeSprite(kPpu, {0.5f, 0.5f}, {b, b, b, b});
}

// Returns ten corners, 36 degrees apart, starting straight up and alternating between the outer
// and inner radius. With centre (60, 58) and radii 56 and 24 the first is (60, 114) and the
// second, at 126 degrees, about (45.9, 77.4). The tip points up only where y grows upwards, so the
// result needs Upright.
std::vector<Vector2> StarPoints(float cx, float cy, float outer, float inner) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        const float a =
            std::numbers::pi_v<float> / 2.f + static_cast<float>(i) * std::numbers::pi_v<float> / 5.f;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

SpritePtr StarShape(Color fill, Color outline) {
    ShapePainter p(120, 120, kDetail);
    const auto points = StarPoints(60.f, 58.f, 56.f, 24.f);
    // The outline is a full star painted first; the smaller star on top leaves a rim of it
    // showing, 7 units at the tips (56 - 49) and 4 at the inner corners (24 - 20).
    p.FillPolygon(points, outline);
    p.FillPolygon(StarPoints(60.f, 58.f, 49.f, 20.f), fill);
    p.FillPolygon({{60, 96}, {70, 66}, {60, 58}}, Color(1.f, 1.f, 1.f, 0.35f));
    return Upright(p);
}

SpritePtr Diamond() {
    ShapePainter p(96, 96);
    const Color c = ShellLook::Coin;
    p.FillPolygon({{48, 4}, {90, 52}, {48, 92}, {6, 52}}, Darker(c, 0.8f));
    // The smaller diamond leaves the darker one visible as a rim, and the two translucent white
    // triangles after it brighten single facets, so the order of the fills matters.
    p.FillPolygon({{48, 12}, {80, 52}, {48, 84}, {16, 52}}, c);
    p.FillPolygon({{48, 12}, {80, 52}, {48, 52}}, Color(1.f, 1.f, 1.f, 0.55f));
    p.FillPolygon({{16, 52}, {48, 52}, {48, 84}}, Color(1.f, 1.f, 1.f, 0.25f));
    return Upright(p);
}

SpritePtr HeartShape(Color c) {
    ShapePainter p(100, 92);
    p.FillCircle({30, 60}, 26, c);
    p.FillCircle({70, 60}, 26, c);
    // The triangle's top edge at y = 54 runs through the lower half of both circles, which closes
    // the gap between them; its tip at y = 6 becomes the bottom of the heart once Upright has
    // flipped the rows.
    p.FillPolygon({{6, 54}, {94, 54}, {50, 6}}, c);
    p.FillCircle({26, 66}, 8, Color(1.f, 1.f, 1.f, 0.45f));
    return Upright(p);
}

SpritePtr Cross() {
    ShapePainter p(48, 48);
    // The two bars are mirror images of each other about the middle row, so the picture looks the
    // same either way up and needs no Upright.
    p.FillPolygon({{6, 12}, {12, 6}, {42, 36}, {36, 42}}, Color::white());
    p.FillPolygon({{36, 6}, {42, 12}, {12, 42}, {6, 36}}, Color::white());
    return p.MakeSprite(kPpu);
}

// A soft round halo in c, peak alpha at the middle fading evenly out to the rim, painted pixel by pixel
// so it shows no rings however large it is drawn.
SpritePtr Glow(Color c, float peak) {
    // The lambda copies c and peak, so it does not depend on this function's locals still being
    // alive when it is called.
    return ShapePainter::Deferred(
        128, 128,
        [c, peak](ShapePainter& p) {
            const auto& t = p.texture();
            // Half the real texture width, so the halo reaches the rim at whatever detail the
            // texture was created.
            const float mid = static_cast<float>(t->width()) / 2.f;
            for (int y = 0; y < t->height(); ++y) {
                for (int x = 0; x < t->width(); ++x) {
                    // Distance from the pixel's centre to the middle, as a share of the radius: 0
                    // in the middle, 1 at the rim and about 1.4 in the corners. Halfway out with a
                    // peak of 0.63 the alpha is 0.63 * 0.5 = 0.315.
                    const float d = std::hypot(x + 0.5f - mid, y + 0.5f - mid) / mid;
                    // The corners lie beyond the rim, where 1 - d is negative; clamping makes them
                    // fully transparent.
                    const float fade = std::clamp(1.f - d, 0.f, 1.f);
                    t->SetPixel(x, y, c.WithAlpha(peak * fade));
                }
            }
            t->MarkDirty();
        },
        kPpu, {0.5f, 0.5f}, {}, kDetail);
}

// The picture of one item kind on a round badge of its own colour.
SpritePtr ItemShape(InventoryItemType type) {
    // The type is switched on twice: first for the badge colour, then, after the badge is painted,
    // for the symbol on top. A new kind needs a case in both. Kinds without one, such as None, the
    // two chests and IronBlocks, get the violet badge with a white diamond.
    ShapePainter p(128, 128, kDetail);
    Color badge = ShellLook::Violet;
    switch (type) {
        case InventoryItemType::Tnt:
            badge = ShellLook::Red;
            break;
        case InventoryItemType::Puzzle:
            badge = ShellLook::Green;
            break;
        case InventoryItemType::Timer:
            badge = ShellLook::Secondary;
            break;
        case InventoryItemType::Hammer:
            badge = ShellLook::Orange;
            break;
        case InventoryItemType::DoubleBall:
            badge = ShellLook::Teal;
            break;
        case InventoryItemType::LaserBall:
            badge = ShellLook::Magenta;
            break;
        case InventoryItemType::Thunder:
            badge = ShellLook::Yellow;
            break;
        case InventoryItemType::Life:
        case InventoryItemType::UnlimitedLives:
            badge = Color::FromBytes(0xFF, 0xD0, 0xDC);
            break;
        default:
            break;
    }
    // The dark disc spans y from 4 to 124 and the face from 12 to 124, so they meet at the top and
    // leave an 8-unit shadow along the bottom.
    p.FillCircle({64, 64}, 60, Darker(badge, 0.75f));
    p.FillCircle({64, 68}, 56, badge);
    const Color w = Color::white();
    const Color dark = ShellLook::TextDark;
    switch (type) {
        case InventoryItemType::Tnt:
            p.FillRoundedRect({40, 30, 48, 62}, 8, dark);
            p.FillRect({40, 50, 48, 12}, w);
            p.FillPolygon({{62, 92}, {66, 92}, {78, 110}, {74, 112}}, w);
            p.FillCircle({78, 112}, 6, WindowLook::Gold);
            break;
        case InventoryItemType::Puzzle:
            p.FillRoundedRect({34, 34, 60, 60}, 10, w);
            p.FillCircle({64, 98}, 12, w);
            p.FillCircle({98, 64}, 12, w);
            // Painted in the badge colour over the white piece, this circle looks like a notch cut
            // into its lower edge, so it has to come after the white fills.
            p.FillCircle({64, 34}, 10, badge);
            break;
        case InventoryItemType::Timer:
            p.FillCircle({64, 60}, 34, w);
            p.FillRect({58, 96, 12, 12}, w);
            // The two hands overlap near the middle of the dial, one pointing up and the other to
            // the right.
            p.FillRect({61, 58, 6, 26}, dark);
            p.FillRect({61, 56, 22, 6}, dark);
            break;
        case InventoryItemType::Hammer:
            p.FillPolygon({{58, 24}, {70, 24}, {70, 80}, {58, 80}}, Color::FromBytes(0x8B, 0x5A, 0x2B));
            p.FillRoundedRect({36, 76, 56, 24}, 6, w);
            break;
        case InventoryItemType::DoubleBall:
            p.FillCircle({48, 64}, 20, w);
            p.FillCircle({82, 64}, 20, w);
            break;
        case InventoryItemType::LaserBall:
            p.FillCircle({64, 64}, 22, w);
            p.FillRect({20, 60, 88, 8}, Color(1.f, 1.f, 1.f, 0.8f));
            break;
        case InventoryItemType::Thunder:
            p.FillPolygon({{70, 108}, {40, 60}, {62, 60}, {54, 20}, {88, 72}, {66, 72}}, w);
            break;
        case InventoryItemType::Life:
        case InventoryItemType::UnlimitedLives:
            p.FillCircle({48, 70}, 20, WindowLook::Heart);
            p.FillCircle({80, 70}, 20, WindowLook::Heart);
            p.FillPolygon({{30, 64}, {98, 64}, {64, 28}}, WindowLook::Heart);
            break;
        default:
            p.FillPolygon({{64, 24}, {100, 64}, {64, 104}, {28, 64}}, w);
            break;
    }
    // A highlight at the upper left, painted last so that it lies over the badge and the symbol
    // alike.
    p.FillCircle({44, 96}, 8, Color(1.f, 1.f, 1.f, 0.5f));
    return Upright(p);
}

// Paints a new sprite on every call and keeps nothing; Sprite does the caching. The names are
// matched exactly, and an unknown one gives null.
SpritePtr Make(const std::string& name) {
    const Color white = Color::white();
    if (name == "window-panel") {
        return Sliced(128, 128, 28.f, [](ShapePainter& p) {
            p.FillRoundedRect({0, 0, 128, 128}, 28.f, ShellLook::PanelBorder);
            // The face is inset by 3 on each side and its radius is smaller by the same 3 (28 -
            // 25), so the border keeps an even width around the corners.
            p.FillRoundedRectGradient({3, 3, 122, 122}, 25.f, ShellLook::PanelTop, ShellLook::PanelBottom);
        });
    }
    // Painted plain white so that the image colour set in Block comes out unchanged. The radius of
    // 14 is also written into Block's corner calculation, so the two must be changed together.
    if (name == "window-block") {
        return Sliced(
            64, 64, 14.f,
            [&](ShapePainter& p) {
                p.FillRoundedRect({0, 0, 64, 64}, 14.f, white);
            },
            kBlockDetail);
    }
    if (name == "window-button") {
        // White face over a darker bottom edge; the image's colour tints it.
        return Sliced(96, 96, 26.f, [&](ShapePainter& p) {
            // Grey and not a colour of its own: once the image is tinted, this edge becomes a
            // darker shade of whatever face colour the button has, so one sprite serves them all.
            p.FillRoundedRect({0, 0, 96, 96}, 26.f, Color(0.62f, 0.62f, 0.62f, 1.f));
            p.FillRoundedRect({0, 8, 96, 88}, 26.f, white);
            p.FillRoundedRect({10, 60, 76, 24}, 12.f, Color(1.f, 1.f, 1.f, 0.6f));
        });
    }
    if (name == "window-close") {
        ShapePainter p(96, 96);
        p.FillCircle({48, 46}, 46, Darker(ShellLook::Close, 0.7f));
        p.FillCircle({48, 50}, 42, ShellLook::Close);
        SpritePtr cross = Cross();
        (void)cross;
        p.FillPolygon({{28, 36}, {36, 28}, {68, 60}, {60, 68}}, white);
        p.FillPolygon({{60, 28}, {68, 36}, {36, 68}, {28, 60}}, white);
        p.StrokeCircle({48, 50}, 41, 3.f, white);
        return p.MakeSprite(kPpu);
    }
    if (name == "window-coin") {
        return Diamond();
    }
    if (name == "window-heart") {
        return HeartShape(WindowLook::Heart);
    }
    if (name == "window-heart-infinite") {
        ShapePainter p(100, 92);
        p.FillCircle({30, 60}, 26, WindowLook::Heart);
        p.FillCircle({70, 60}, 26, WindowLook::Heart);
        p.FillPolygon({{6, 54}, {94, 54}, {50, 6}}, WindowLook::Heart);
        // The rings have radius 12 and centres 24 apart, so they touch at x = 50 and read as an
        // eight lying on its side.
        p.StrokeCircle({38, 54}, 12, 5.f, white);
        p.StrokeCircle({62, 54}, 12, 5.f, white);
        return Upright(p);
    }
    if (name == "window-star") {
        return StarShape(WindowLook::Gold, Color::FromBytes(0xB0, 0x80, 0x10));
    }
    if (name == "window-star-empty") {
        return StarShape(ShellLook::Grey, ShellLook::TextSecondary);
    }
    if (name == "window-check") {
        ShapePainter p(64, 64);
        p.FillCircle({32, 32}, 30, ShellLook::Primary);
        p.FillPolygon({{14, 34}, {22, 26}, {30, 34}, {26, 40}}, white);
        p.FillPolygon({{26, 24}, {48, 46}, {42, 52}, {22, 30}}, white);
        return Upright(p);
    }
    if (name == "window-lock") {
        ShapePainter p(96, 110);
        const Color c = ShellLook::TextSecondary;
        p.StrokeCircle({48, 70}, 24, 9.f, c);
        // The body reaches up to y = 68 and is painted after the ring centred at y = 70, hiding
        // its lower part so that only the upper arc is left as the shackle.
        p.FillRoundedRect({12, 6, 72, 62}, 12.f, c);
        p.FillCircle({48, 40}, 9, white);
        return Upright(p);
    }
    // Both names share the round blue badge; the test inside picks the note or the loudspeaker to
    // put on it.
    if (name == "window-sound" || name == "window-music") {
        ShapePainter p(96, 96);
        p.FillCircle({48, 48}, 46, ShellLook::Secondary);
        if (name == "window-music") {
            p.FillCircle({36, 30}, 12, white);
            p.FillRect({44, 30, 6, 42}, white);
            p.FillPolygon({{44, 72}, {70, 64}, {70, 54}, {44, 62}}, white);
        } else {
            p.FillRect({22, 38, 16, 20}, white);
            p.FillPolygon({{38, 38}, {56, 22}, {56, 74}, {38, 58}}, white);
            p.StrokeCircle({58, 48}, 16, 4.f, white);
        }
        return Upright(p);
    }
    if (name == "window-off") {
        ShapePainter p(96, 96);
        p.FillPolygon({{14, 22}, {22, 14}, {82, 74}, {74, 82}}, ShellLook::Close);
        return p.MakeSprite(kPpu);
    }
    if (name == "window-glow") {
        return Glow(Color(1.f, 0.85f, 0.35f, 1.f), 0.63f);
    }
    if (name == "window-spark") {
        return ShapePainter::CircleSprite(16, Color(1.f, 0.9f, 0.5f, 1.f), 0.f, Color::clear(), kPpu);
    }
    return nullptr;
}

}  // namespace

SpritePtr WindowLook::Sprite(const std::string& name) {
    auto& registry = engine::Engine::Get().GetSystem<engine::SpriteRegistry>();
    // A sprite already registered under this name wins over the drawn one, whoever put it there.
    if (SpritePtr s = registry.Get(name)) {
        return s;
    }
    SpritePtr made = Make(name);
    // A null result is not registered, so an unknown name goes through Make again on each call and
    // the caller receives null.
    if (made) {
        registry.Register(name, made);
    }
    return made;
}

SpritePtr WindowLook::ItemSprite(InventoryItemType type) {
    // The key holds the number of the enumerator, so a type with the value 3 is kept as
    // "window-item-3".
    const std::string name = "window-item-" + std::to_string(static_cast<int>(type));
    auto& registry = engine::Engine::Get().GetSystem<engine::SpriteRegistry>();
    if (SpritePtr s = registry.Get(name)) {
        return s;
    }
    SpritePtr made = ItemShape(type);
    // No null test as in Sprite: ItemShape has a default picture and paints something for any
    // type.
    registry.Register(name, made);
    return made;
}

void WindowLook::FillInventorySprites(GameImageResource& images) {
    // Only an empty list is filled. One that already holds entries, even just a few, is left as it
    // is, so repeated calls do not append duplicates.
    if (!images.InventorySprites.empty()) {
        return;
    }
    // In the order of GetInventorySpriteByType's entries.
    const InventoryItemType order[] = {
        InventoryItemType::None,      InventoryItemType::Life,        InventoryItemType::UnlimitedLives,
        InventoryItemType::Tnt,       InventoryItemType::Puzzle,      InventoryItemType::Timer,
        InventoryItemType::Hammer,    InventoryItemType::DoubleBall,  InventoryItemType::LaserBall,
        InventoryItemType::Thunder,   InventoryItemType::RandomChest, InventoryItemType::SelectChest,
        InventoryItemType::IronBlocks};
    for (InventoryItemType type : order) {
        images.InventorySprites.push_back(ItemSprite(type));
    }
}

// Returns the root and not the holder, so callers that want their content inside the holder must
// fetch it as the root's first child.
engine::GameObject* WindowLook::Root(const char* name, engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI(name, parent);
    root->setLayer(kUiLayer);
    auto* rect = static_cast<engine::RectTransform*>(root->transform());
    rect->setSizeDelta({720.f, 1280.f});
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->setRenderMode(engine::Canvas::RenderMode::WorldSpace);
    canvas->setSortingLayerName("Dialog");
    root->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* holder = engine::GameObject::CreateUI("Holder", root->transform());
    auto* h = static_cast<engine::RectTransform*>(holder->transform());
    // Anchored to the parent's corners with no extra size, the holder covers the whole root and
    // follows it when its size changes.
    h->setAnchors({0.f, 0.f}, {1.f, 1.f});
    h->setSizeDelta({0.f, 0.f});
    return root;
}

engine::GameObject* WindowLook::Panel(engine::Transform* parent, Vector2 size, Vector2 pos) {
    engine::GameObject* object = engine::GameObject::CreateUI("Panel", parent);
    Place(object, pos, size);
    auto* image = object->AddComponent<engine::Image>();
    image->setSprite(Sprite("window-panel"));
    image->setType(engine::Image::Type::Sliced);
    return object;
}

engine::Image* WindowLook::Block(const char* name, engine::Transform* parent, Vector2 size, Vector2 pos,
                                 Color color, float radius) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
    Place(object, pos, size);
    auto* image = object->AddComponent<engine::Image>();
    image->setSprite(Sprite("window-block"));
    image->setType(engine::Image::Type::Sliced);
    // The sprite's corners are painted with radius 14, and a larger multiplier draws them smaller:
    // radius 28 gives 0.5 and doubles them, radius 7 gives 2 and halves them. A radius of zero or
    // less falls back to 14, which avoids dividing by zero but still gives rounded corners.
    image->setPixelsPerUnitMultiplier(14.f / (radius > 0.f ? radius : 14.f));
    image->setColor(color);
    // Blocks are decoration; as raycast targets they could catch presses meant for a control they
    // cover.
    image->setRaycastTarget(false);
    return image;
}

engine::Text* WindowLook::Label(const char* name, engine::Transform* parent, const std::string& text,
                                int size, Color color, Vector2 pos, Vector2 rect, bool bold) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
    Place(object, pos, rect);
    auto* label = object->AddComponent<engine::Text>();
    label->setText(text);
    label->setFontSize(size);
    label->setFontStyle(bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
    label->setColor(color);
    label->setAlignment(engine::TextAnchor::MiddleCenter);
    label->setHorizontalOverflow(engine::Text::Overflow::Wrap);
    // Shrinks to fit down to 70 %, then wraps.
    label->setResizeTextForBestFit(true);
    label->setResizeTextMaxSize(size);
    // The lower limit is 70 % of the size, rounded to a whole number: a title of 48 may shrink to
    // 34 (33.6) and body text of 28 to 20 (19.6).
    label->setResizeTextMinSize(static_cast<int>(std::lround(size * 0.7f)));
    label->setRaycastTarget(false);
    return label;
}

// Builds the background, the button and the press animation, but attaches no click handler; the
// caller does that on the returned button.
engine::Button* WindowLook::Button(const char* name, engine::Transform* parent, const std::string& label,
                                   Color face, Color edge, Vector2 pos, Vector2 size) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
    Place(object, pos, size);
    auto* back = object->AddComponent<engine::Image>();
    back->setSprite(Sprite("window-button"));
    back->setType(engine::Image::Type::Sliced);
    back->setColor(face);
    (void)edge;
    auto* button = object->AddComponent<engine::Button>();
    button->setTargetGraphic(back);
    auto* press = object->AddComponent<ButtonScaleUpDown>();
    press->scaleFactor = 0.95f;
    // With an empty label no "Text" child is created, so code that looks for it on such a button
    // finds none.
    if (!label.empty()) {
        // The text box is smaller than the button, so the label shrinks or wraps before it touches
        // the border: a 300 x 100 button leaves 276 x 84.
        engine::Text* text = Label("Text", object->transform(), label, kButton, Color::white(), {0.f, 4.f},
                                   {size.x - 24.f, size.y - 16.f});
        text->setOutlineWidth(2.f);
        // The outline is taken from the face colour, which keeps the white text readable on any
        // face without another parameter.
        text->setOutlineColor(Darker(face, 0.6f));
    }
    return button;
}

engine::Button* WindowLook::Primary(const char* name, engine::Transform* parent, const std::string& label,
                                    Vector2 pos, Vector2 size) {
    return Button(name, parent, label, ShellLook::Primary, ShellLook::PrimaryEdge, pos, size);
}

engine::Button* WindowLook::Secondary(const char* name, engine::Transform* parent, const std::string& label,
                                      Vector2 pos, Vector2 size) {
    return Button(name, parent, label, ShellLook::Secondary, ShellLook::SecondaryEdge, pos, size);
}

engine::Button* WindowLook::Close(engine::Transform* parent, Vector2 pos) {
    engine::GameObject* object = engine::GameObject::CreateUI("CloseBtn", parent);
    // The size is fixed at 84 x 84. The picture is round and is not sliced, so an uneven size
    // would turn it into an oval.
    Place(object, pos, {84.f, 84.f});
    auto* image = object->AddComponent<engine::Image>();
    image->setSprite(Sprite("window-close"));
    auto* button = object->AddComponent<engine::Button>();
    button->setTargetGraphic(image);
    object->AddComponent<ButtonScaleUpDown>()->scaleFactor = 0.95f;
    return button;
}

engine::Image* WindowLook::Icon(const char* name, engine::Transform* parent, SpritePtr sprite, Vector2 pos,
                                Vector2 size) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
    Place(object, pos, size);
    auto* image = object->AddComponent<engine::Image>();
    image->setSprite(std::move(sprite));
    // Sprites that are not square keep their shape inside the given size: the 100 x 92 heart in a
    // 50 x 50 box is shown as 50 x 46.
    image->setPreserveAspect(true);
    image->setRaycastTarget(false);
    return image;
}

engine::Image* WindowLook::Bar(engine::Transform* parent, Vector2 pos, Vector2 size) {
    engine::Image* back =
        Block("ProgressBack", parent, size, pos, Color::FromBytes(0xD5, 0xDC, 0xEC), size.y / 2.f);
    engine::GameObject* fill = engine::GameObject::CreateUI("Progress", back->transform());
    // The fill is 8 units smaller both ways and centred, so 4 units of the back show on each side.
    Place(fill, {0.f, 0.f}, {size.x - 8.f, size.y - 8.f});
    auto* image = fill->AddComponent<engine::Image>();
    // This picture does not go through Sprite, so each bar paints and holds its own copy.
    ShapePainter p(256, 32);
    p.FillRoundedRectGradient({0, 0, 256, 32}, 16.f, ShellLook::Green, ShellLook::Teal);
    image->setSprite(p.MakeSprite(kPpu));
    image->setType(engine::Image::Type::Filled);
    image->setFillMethod(engine::Image::FillMethod::Horizontal);
    image->setFillOrigin(0);
    // The bar starts empty; the caller shows progress by setting the fill amount, from 0 to 1, on
    // the returned image.
    image->setFillAmount(0.f);
    image->setRaycastTarget(false);
    return image;
}

}  // namespace game
