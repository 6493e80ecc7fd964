#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/TextLayout.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The few shapes every home-page template is made of: a rect placed by anchors, an image, a label.
class UiParts {
public:
    static engine::RectTransform* Rect(const std::string& name, engine::Transform* parent,
                                       engine::Vector2 anchor, engine::Vector2 position,
                                       engine::Vector2 size);
    // Fills its parent.
    static engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent);
    // An image of the named drawn sprite (plain colour when the name is empty); sliced sprites stay sliced.
    static engine::Image* Picture(const std::string& name, engine::Transform* parent,
                                  const std::string& sprite, engine::Vector2 anchor, engine::Vector2 position,
                                  engine::Vector2 size);
    // A bold white label with a dark outline that shrinks to fit its rect.
    static engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                               int size, engine::Vector2 anchor, engine::Vector2 position,
                               engine::Vector2 box, engine::Color colour = engine::Color::white(),
                               engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
};

}  // namespace game
