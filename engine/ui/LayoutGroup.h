#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/render/TextLayout.h"

namespace engine {

struct RectOffset {
    float left = 0.f;
    float right = 0.f;
    float top = 0.f;
    float bottom = 0.f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Base of the layout groups: places the active children of its rect that do not ignore layout.
// Layout runs once a frame before drawing (and on LayoutRebuilder::ForceRebuildLayoutImmediate).
class LayoutGroup : public Component {
public:
    static constexpr std::uint32_t kKind = component_kind::kLayoutGroup;
    LayoutGroup() { addKind(kKind); }
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    RectTransform* rectTransform() const { return Component::KindCast<RectTransform>(transform()); }
    std::vector<RectTransform*> LayoutChildren() const;

    virtual void SetLayout() = 0;
    virtual float MinSize(int axis) const { return PreferredSize(axis); }
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int /*axis*/) const { return 0.f; }

protected:
    // Places a child by its top-left corner at pos (from the parent's top-left, y down) with a size.
    static void SetChild(RectTransform* child, int axis, float pos, float size);
    static void SetChildPosition(RectTransform* child, int axis, float pos);
};

// Lines children up along one axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    void SetLayout() override;
    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int axis) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    float Total(int axis, bool preferred) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Cells of a fixed size in rows and columns.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing{};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;
    float PreferredSize(int axis) const override;

private:
    void Counts(int children, float width, float height, int& columns, int& rows) const;
};

// Sizes its own rect to its content's preferred (or minimum) size.
class ContentSizeFitter : public Component {
public:
    static constexpr std::uint32_t kKind = component_kind::kContentSizeFitter;
    ContentSizeFitter() { addKind(kKind); }
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout();
};

}  // namespace engine
