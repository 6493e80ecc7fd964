#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace game {

// The praise picture of a long combo; back to the pool after 2 s.
class PraisePhrase : public engine::Component {
public:
    std::vector<engine::SpritePtr> sprites;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::SpriteRenderer> spriteBack;
    // The words drawn over the picture, by the same index as the pictures.
    std::vector<std::string> phrases;
    engine::Ref<engine::TextMesh> phraseText;

    void Show(int index);

private:
    engine::Routine CoHide();
};

}  // namespace game
