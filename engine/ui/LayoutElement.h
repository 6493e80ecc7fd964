#pragma once

#include "engine/core/Component.h"

namespace engine {

// Overrides the sizes a layout group reads for this child; a negative value leaves the size to the
// child's content. ignoreLayout takes the child out of its parent's layout.
class LayoutElement : public Component {
public:
    static constexpr std::uint32_t kKind = component_kind::kLayoutElement;
    LayoutElement() { addKind(kKind); }
    bool ignoreLayout = false;
    float minWidth = -1.f;
    float minHeight = -1.f;
    float preferredWidth = -1.f;
    float preferredHeight = -1.f;
    float flexibleWidth = -1.f;
    float flexibleHeight = -1.f;
};

}  // namespace engine
