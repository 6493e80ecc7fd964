/*
 * Builds small UI pieces out of one another: Place positions an object, Label and Panel create one
 * and place it, and the button, toggle and field are each a Panel with a control and a Label
 * added. The new objects hang under the given parent, and the returned pointers are for wiring up,
 * not for deleting. Labels ignore the pointer, so a click on a caption reaches the control behind
 * it.
 */
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

// The plain pieces of the developer screens: placed boxes, labels, flat buttons and text fields.
struct DevLayoutParts {
    using Vector2 = engine::Vector2;

    // Both anchors are set to the same point, so the size delta is the real size and does not
    // stretch with the parent. The cast is unchecked: the object must have a RectTransform, as
    // those made with CreateUI here do.
    static engine::RectTransform* Place(engine::GameObject* o, Vector2 anchor, Vector2 pos, Vector2 size) {
        auto* rect = static_cast<engine::RectTransform*>(o->transform());
        rect->setAnchors(anchor, anchor);
        rect->setAnchoredPosition(pos);
        rect->setSizeDelta(size);
        return rect;
    }

    static engine::Text* Label(const char* name, engine::Transform* parent, const std::string& text, int size,
                               Vector2 anchor, Vector2 pos, Vector2 box, engine::Color color) {
        engine::GameObject* o = engine::GameObject::CreateUI(name, parent);
        Place(o, anchor, pos, box);
        auto* t = o->AddComponent<engine::Text>();
        t->setText(text);
        t->setFontSize(size);
        t->setFontStyle(engine::FontStyle::Bold);
        t->setAlignment(engine::TextAnchor::MiddleCenter);
        t->setColor(color);
        t->setRaycastTarget(false);
        return t;
    }

    // Hands back the object and, through image, its Image for further setup; image is written
    // without a test and must not be null.
    static engine::GameObject* Panel(const std::string& name, engine::Transform* parent, Vector2 anchor,
                                     Vector2 pos, Vector2 size, engine::Color color, engine::Image** image) {
        engine::GameObject* o = engine::GameObject::CreateUI(name, parent);
        Place(o, anchor, pos, size);
        *image = o->AddComponent<engine::Image>();
        (*image)->setColor(color);
        return o;
    }

    static engine::Button* MakeButton(const std::string& label, engine::Transform* parent, Vector2 anchor,
                                      Vector2 pos, Vector2 size, engine::Color color) {
        engine::Image* image = nullptr;
        // The object is named after its label, so "Event" becomes "EventButton"; changing a label
        // also changes the name it can be found by.
        engine::GameObject* o = Panel(label + "Button", parent, anchor, pos, size, color, &image);
        auto* button = o->AddComponent<engine::Button>();
        button->setTargetGraphic(image);
        Label("Text", o->transform(), label, 26, {0.5f, 0.5f}, {0.f, 0.f}, size, engine::Color::white());
        return button;
    }

    // A switch: its caption on a flat bar, with a box at the left that is filled while it is on.
    static engine::Toggle* MakeToggle(const std::string& name, const std::string& caption,
                                      engine::Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                                      engine::Color color) {
        engine::Image* image = nullptr;
        engine::GameObject* o = Panel(name, parent, anchor, pos, size, color, &image);
        auto* toggle = o->AddComponent<engine::Toggle>();
        toggle->setTargetGraphic(image);
        // Leaves 10 units above and below: a bar 60 high gets a box of 40, whose centre is 40 from
        // the left edge, so the box starts 20 in.
        const float box = size.y - 20.f;
        engine::Image* frame = nullptr;
        engine::GameObject* boxObject = Panel("Box", o->transform(), {0.f, 0.5f}, {20.f + box / 2.f, 0.f},
                                              {box, box}, engine::Color::white(), &frame);
        // Box and check mark let the pointer through, so the whole bar acts as one target.
        frame->setRaycastTarget(false);
        engine::Image* check = nullptr;
        Panel("Check", boxObject->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {box - 12.f, box - 12.f},
              engine::Color(0.12f, 0.14f, 0.22f), &check);
        check->setRaycastTarget(false);
        // Applies the current state at once: a new toggle is off, so the check mark starts hidden.
        toggle->setGraphic(check);
        // The caption takes the room right of the box: on a bar of 620 by 60 it is 540 wide and
        // shifted right by 20, so it runs from 60, where the box ends, to 600.
        Label("Text", o->transform(), caption, 26, {0.5f, 0.5f}, {box / 2.f, 0.f},
              {size.x - box - 40.f, size.y}, engine::Color::white());
        return toggle;
    }

    // A one-line field on a light box, its text dark and left to right.
    static engine::InputField* Field(const std::string& name, engine::Transform* parent, Vector2 anchor,
                                     Vector2 pos, Vector2 size) {
        engine::Image* image = nullptr;
        engine::GameObject* o = Panel(name, parent, anchor, pos, size, engine::Color::white(), &image);
        auto* field = o->AddComponent<engine::InputField>();
        field->setCharacterLimit(16);
        // Starts empty and is 10 units narrower than the box on either side. The field is given
        // this label to show what is typed.
        engine::Text* text = Label("Text", o->transform(), "", 28, {0.5f, 0.5f}, {0.f, 0.f},
                                   {size.x - 20.f, size.y}, engine::Color(0.12f, 0.14f, 0.22f));
        field->setTextComponent(text);
        return field;
    }
};

}  // namespace game
