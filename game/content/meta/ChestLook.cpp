/*
 * Poses a chest made of flat images by reading the skin, clip name and clip time of a skeletal
 * animation. The pose is computed afresh on each LateUpdate from three values, open, glow and bob,
 * so no state is carried between frames.
 */
#include "game/content/meta/ChestLook.h"
#include "game/content/shell/ShellLook.h"

#include <cmath>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"

namespace game {

namespace {

engine::Color SkinColour(const std::string& skin) {
    if (skin == "blue_baoxiang") {
        return ShellLook::Secondary;
    }
    if (skin == "violet_baoxiang") {
        return engine::Color::FromBytes(0x8A, 0x5C, 0xD6);
    }
    if (skin == "yellow_baoxiang") {
        return ShellLook::Orange;
    }
    return ShellLook::Grey;
}

}  // namespace

// A clip with another name, or no current track, leaves the three values at zero: lid shut, glow
// invisible.
void ChestLook::LateUpdate() {
    if (!Spine || !Body || !Lid) {
        return;
    }
    const engine::Color colour = SkinColour(Spine->skin());
    Body->setColor(colour);
    Lid->setColor(colour);
    const engine::TrackEntryPtr entry = Spine->GetCurrent(0);
    const std::string clip = entry ? entry->animation : std::string();
    const float t = entry ? entry->trackTime : 0.f;
    float open = 0.f;
    float glow = 0.f;
    float bob = 0.f;
    if (clip == "standbytime") {
        // One full swing a second: at t = 0.25 bob is 6, which puts the lid at 68 and the body,
        // moving half as far, at -17.
        bob = 6.f * std::sin(t * 6.2832f);
    } else if (clip == "show") {
        // The share stops at 1 once the clip has run out, and a zero duration counts as finished,
        // which avoids dividing by zero.
        const float share = entry->duration > 0.f ? std::fmin(t / entry->duration, 1.f) : 1.f;
        open = share;
        glow = share;
    } else if (clip == "daiji") {
        open = 1.f;
        // Breathes between 0.6 and 1.0.
        glow = 0.8f + 0.2f * std::sin(t * 4.f);
    }
    auto* lid = static_cast<engine::RectTransform*>(Lid->transform());
    lid->setAnchoredPosition({-20.f * open, 62.f + bob + 70.f * open});
    lid->setLocalEulerAngles({0.f, 0.f, 24.f * open});
    static_cast<engine::RectTransform*>(Body->transform())->setAnchoredPosition({0.f, -20.f + bob * 0.5f});
    if (Glow) {
        Glow->setColor(Glow->color().WithAlpha(glow));
    }
}

}  // namespace game
