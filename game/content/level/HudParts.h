/*
 * Builds UI objects under a given parent from an anchor, an offset and a size in canvas units.
 * Both widget makers go through the same placing step and then add their component, so pictures
 * and labels share one layout rule. Sprites are looked up by name in the running engine's
 * registry, so they must be registered before a picture is made.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Vector2.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/shell/ShellLook.h"

namespace game {

// The pieces the play page's HUD is built from, on its 720 x 1280 overlay canvas: placed rects,
// pictures by sprite name and bold white labels with a dark outline.
struct HudParts {
    // The cast is unchecked, so pass only objects made by CreateUI, whose transform is a
    // RectTransform.
    static engine::RectTransform* Rect(engine::GameObject* o) {
        return static_cast<engine::RectTransform*>(o->transform());
    }

    // Both anchors sit on one point, so the size delta is the full size and the rect does not
    // stretch with its parent.
    static engine::GameObject* Place(const char* name, engine::Transform* parent, engine::Vector2 anchor,
                                     engine::Vector2 pos, engine::Vector2 size) {
        engine::GameObject* o = engine::GameObject::CreateUI(name, parent);
        Rect(o)->setAnchors(anchor, anchor);
        Rect(o)->setAnchoredPosition(pos);
        Rect(o)->setSizeDelta(size);
        return o;
    }

    static engine::Image* Picture(const char* name, engine::Transform* parent, const char* sprite,
                                  engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size) {
        auto* image = Place(name, parent, anchor, pos, size)->AddComponent<engine::Image>();
        image->setSprite(engine::Engine::Get().GetSystem<engine::SpriteRegistry>().Get(sprite));
        // Off, so a picture laid over a button lets the click through to it.
        image->setRaycastTarget(false);
        return image;
    }

    static engine::Text* Label(const char* name, engine::Transform* parent, int fontSize,
                               engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                               engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
        auto* text = Place(name, parent, anchor, pos, size)->AddComponent<engine::Text>();
        text->setFontSize(fontSize);
        text->setFontStyle(engine::FontStyle::Bold);
        text->setAlignment(align);
        text->setColor(engine::Color::white());
        text->setOutlineWidth(2.f);
        text->setOutlineColor(ShellLook::NightBottom);
        text->setRaycastTarget(false);
        return text;
    }
};

}  // namespace game
