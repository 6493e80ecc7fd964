/*
 * Makes the basic pieces of the home-page templates: placed rects, pictures and labels. Rect
 * creates the object and the other helpers build on it, then add their component or change the
 * anchors. The returned pointers let the caller adjust the piece further.
 */
#include "game/content/meta/UiParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/meta/HomeSprites.h"

namespace game {

engine::RectTransform* UiParts::Rect(const std::string& name, engine::Transform* parent,
                                     engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    // With both anchors on one point the size delta is the rect's real size, and the position is
    // an offset from that point.
    rect->setAnchors(anchor, anchor);
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(position);
    return rect;
}

engine::RectTransform* UiParts::Stretch(const std::string& name, engine::Transform* parent) {
    engine::RectTransform* rect = Rect(name, parent, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    // Rect left a size delta of zero, so spreading the anchors makes the rect match its parent
    // exactly.
    rect->setAnchors({0.f, 0.f}, {1.f, 1.f});
    return rect;
}

engine::Image* UiParts::Picture(const std::string& name, engine::Transform* parent, const std::string& sprite,
                                engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    engine::RectTransform* rect = Rect(name, parent, anchor, position, size);
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    if (!sprite.empty()) {
        image->setSprite(HomeSprites::Get(sprite));
        // A sprite with a border is drawn sliced, so its corners keep their shape at any size; a
        // missing sprite is passed over.
        if (image->sprite() && !image->sprite()->border().empty()) {
            image->setType(engine::Image::Type::Sliced);
        }
    }
    return image;
}

engine::Text* UiParts::Label(const std::string& name, engine::Transform* parent, const std::string& text,
                             int size, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 box,
                             engine::Color colour, engine::TextAnchor align) {
    engine::RectTransform* rect = Rect(name, parent, anchor, position, box);
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->setText(text);
    label->setFontSize(size);
    label->setFontStyle(engine::FontStyle::Bold);
    label->setColor(colour);
    label->setAlignment(align);
    label->setHorizontalOverflow(engine::Text::Overflow::Wrap);
    label->setResizeTextForBestFit(true);
    label->setResizeTextMaxSize(size);
    // The text may shrink to 70 percent, in whole numbers: 30 gives 21, 25 gives 17.
    label->setResizeTextMinSize(size * 7 / 10);
    label->setOutlineWidth(2.f);
    label->setOutlineColor(engine::Color{0.04f, 0.06f, 0.14f, 0.9f});
    // Lets a touch pass through to the button under the label.
    label->setRaycastTarget(false);
    return label;
}

}  // namespace game
