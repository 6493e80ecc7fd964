/*
 * Draws the avatar faces from simple shapes and hands them out by index. Get checks the index,
 * looks in the sprite registry and calls Draw only on a miss, so a face is painted once and then
 * shared. The look depends on the index alone, so a given index gives the same face on every run.
 */
#include "game/content/shell/AvatarPictures.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "game/content/shell/ShellLook.h"

namespace game {

namespace {

using engine::Color;
using engine::ShapePainter;
using engine::SpritePtr;

// One face on a round badge; the variants differ in badge colour, skin, hair and accessory.
SpritePtr Draw(int index) {
    static const Color badges[] = {ShellLook::Teal,   ShellLook::Green,    ShellLook::Yellow,
                                   ShellLook::Orange, ShellLook::Red,      ShellLook::Magenta,
                                   ShellLook::Violet, ShellLook::Secondary};
    static const Color skins[] = {Color::FromBytes(0xFF, 0xDB, 0xB8), Color::FromBytes(0xE8, 0xB9, 0x8A),
                                  Color::FromBytes(0xB9, 0x7F, 0x55), Color::FromBytes(0x7A, 0x4E, 0x32)};
    static const Color hairs[] = {Color::FromBytes(0x2B, 0x1D, 0x14), Color::FromBytes(0x8B, 0x5A, 0x2B),
                                  Color::FromBytes(0xF2, 0xC1, 0x4E), Color::FromBytes(0xD9, 0x4A, 0x2B),
                                  Color::FromBytes(0x3A, 0x3F, 0x58)};
    // Different multipliers and table lengths keep the colours from changing in step. Index 9
    // takes badge 9 % 8 = 1, skin 27 % 4 = 3 and hair 19 % 5 = 4. The index must not be negative,
    // or these lookups would leave the tables.
    const Color badge = badges[index % 8];
    const Color skin = skins[(index * 3) % 4];
    const Color hair = hairs[(index * 2 + 1) % 5];
    const Color dark = ShellLook::TextDark;
    ShapePainter p(128, 128);
    p.FillCircle({64, 64}, 63, ShellLook::Darker(badge, 0.75f));
    // Smaller and two pixels higher than the circle below, so the dark rim is 2 pixels thick at
    // the top and 6 at the bottom.
    p.FillCircle({64, 62}, 59, badge);
    // Shoulders, then the head over them.
    p.FillCircle({64, 134}, 46, ShellLook::Darker(badge, 0.55f));
    // Drawn before the hair and the eyes, which have to lie over it.
    p.FillCircle({64, 62}, 32, skin);
    switch (index % 4) {
        case 0:  // short hair
            p.FillRoundedRect({32, 26, 64, 20}, 10.f, hair);
            break;
        case 1:  // long hair at the sides
            p.FillRoundedRect({28, 28, 72, 18}, 9.f, hair);
            p.FillRoundedRect({26, 36, 12, 50}, 6.f, hair);
            p.FillRoundedRect({90, 36, 12, 50}, 6.f, hair);
            break;
        case 2:  // cap
            p.FillRoundedRect({30, 22, 68, 22}, 11.f, ShellLook::Darker(badge, 0.5f));
            p.FillRect({64, 38, 42, 7}, ShellLook::Darker(badge, 0.5f));
            break;
        default:  // curls
            // Five overlapping circles, at x 38, 51, 64, 77 and 90.
            for (int x = 38; x <= 90; x += 13) {
                p.FillCircle({static_cast<float>(x), 34.f}, 10.f, hair);
            }
            break;
    }
    p.FillCircle({52, 62}, 4.5f, dark);
    p.FillCircle({76, 62}, 4.5f, dark);
    p.FillRoundedRect({52, 76, 24, 6}, 3.f, ShellLook::Darker(skin, 0.6f));
    // From index 8 on, badge, skin and hair style repeat those of index 0 on. Indexes 2 and 10
    // both wear the cap, which shows no hair colour, so the glasses are all that tells them apart.
    if (index >= 8) {  // glasses on the last few
        p.StrokeCircle({52, 62}, 9.f, 2.5f, dark);
        p.StrokeCircle({76, 62}, 9.f, 2.5f, dark);
        p.FillRect({61, 61, 6, 2}, dark);
    }
    p.FillCircle({40, 40}, 6.f, Color(1.f, 1.f, 1.f, 0.35f));
    SpritePtr sprite = p.MakeSprite(100.f);
    sprite->setName("avatar_" + std::to_string(index + 1));
    return sprite;
}

}  // namespace

SpritePtr AvatarPictures::Get(int index) {
    if (index < 0 || index >= kCount) {
        return nullptr;
    }
    // Names count from 1, so index 11 is "avatar_12". Draw gives the sprite this same name from
    // its own literal, so a new prefix must be changed in both places.
    const std::string name = kPrefix + std::to_string(index + 1);
    auto& registry = engine::Engine::Get().GetSystem<engine::SpriteRegistry>();
    if (SpritePtr s = registry.Get(name)) {
        return s;
    }
    SpritePtr made = Draw(index);
    registry.Register(name, made);
    return made;
}

}  // namespace game
