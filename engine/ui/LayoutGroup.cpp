/*
 * Works out how large rows, columns and grids want to be, places their children, and fits a rect
 * to its content. The size methods answer LayoutUtility, which they in turn ask about their
 * children, so sizes are gathered from the bottom up. SetLayout goes the other way: it reads the
 * group's current rect and hands out places through SetChild, so that rect has to be settled
 * first. Axis 0 is horizontal and 1 vertical throughout.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

namespace {
float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float AlignFraction(TextAnchor a, int axis) {
    return axis == 0 ? AnchorX(a) : AnchorY(a);
}
}  // namespace

// Keeps sibling order, which is the order of placement. Children without a RectTransform are left
// out along with the inactive and the ignoring ones.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    // Laid out every frame: one allocation each, not one per growth.
    std::vector<RectTransform*> out;
    out.reserve(gameObject()->children().size());
    for (const auto& child : gameObject()->children()) {
        if (!child->activeSelf()) {
            continue;
        }
        auto* rt = Component::KindCast<RectTransform>(child->transform());
        if (rt && !LayoutUtility::IgnoresLayout(rt)) {
            out.push_back(rt);
        }
    }
    return out;
}

void LayoutGroup::SetChildPosition(RectTransform* child, int axis, float pos) {
    // Passes the child's present size back in, so it moves without being resized, though its
    // anchors on this axis are still pinned.
    SetChild(child, axis, pos, Along(child->rect().size(), axis));
}

void LayoutGroup::SetChild(RectTransform* child, int axis, float pos, float size) {
    // Both anchors of the axis go to one point, the parent's left or top edge, which makes
    // sizeDelta the size itself. The other axis keeps its values, so a full placement takes one
    // call per axis.
    Vector2 amin = child->anchorMin();
    Vector2 amax = child->anchorMax();
    Vector2 sd = child->sizeDelta();
    Vector2 ap = child->anchoredPosition();
    const Vector2 pivot = child->pivot();
    if (axis == 0) {
        amin.x = amax.x = 0.f;
        sd.x = size;
        // The anchored position is that of the pivot, not the edge: pos 10, size 100 and pivot 0.5
        // give 60.
        ap.x = pos + size * pivot.x;
    } else {
        amin.y = amax.y = 1.f;
        sd.y = size;
        // Positions here count down while anchored ones count up, hence the signs: pos 10, size 40
        // and pivot 0.5 give -30.
        ap.y = -pos - size * (1.f - pivot.y);
    }
    // Each setter runs only on a difference, so a layout at rest leaves its children's transforms
    // untouched.
    if (amin != child->anchorMin() || amax != child->anchorMax()) {
        child->setAnchors(amin, amax);
    }
    if (sd != child->sizeDelta()) {
        child->setSizeDelta(sd);
    }
    if (ap != child->anchoredPosition()) {
        child->setAnchoredPosition(ap);
    }
}

// ---- horizontal / vertical ----------------------------------------------------------------------

float HorizontalOrVerticalLayoutGroup::Total(int axis, bool preferred) const {
    // True when the axis asked about is the one the children are lined up along.
    const bool main = (axis == 1) == vertical_;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const auto children = LayoutChildren();
    float total = 0.f;
    for (const RectTransform* c : children) {
        // A child whose size the group does not control counts with its current rect, for the
        // minimum and the preferred size alike.
        const float s = control ? (preferred ? LayoutUtility::GetPreferredSize(c, axis)
                                             : LayoutUtility::GetMinSize(c, axis))
                                : Along(c->rect().size(), axis);
        // Along the line sizes add up; across it the largest child decides.
        total = main ? total + s : std::max(total, s);
    }
    // Three children have two gaps. The check also keeps the unsigned size() - 1 from wrapping
    // when there are none.
    if (main && children.size() > 1) {
        total += spacing * float(children.size() - 1);
    }
    return total + (axis == 0 ? padding.horizontal() : padding.vertical());
}

float HorizontalOrVerticalLayoutGroup::MinSize(int axis) const {
    return Total(axis, false);
}
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    return Total(axis, true);
}

float HorizontalOrVerticalLayoutGroup::FlexibleSize(int axis) const {
    float flex = 0.f;
    for (const RectTransform* c : LayoutChildren()) {
        // The largest weight stands for the group, even along the line; weights are not summed.
        flex = std::max(flex, LayoutUtility::GetFlexibleSize(c, axis));
    }
    return flex;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) {
        return;
    }
    auto children = LayoutChildren();
    if (reverseArrangement) {
        std::reverse(children.begin(), children.end());
    }
    const Vector2 size = rt->rect().size();
    const int mainAxis = vertical_ ? 1 : 0;
    // Width is set before height, so a height asked for in the second pass is answered with the
    // child's new width in place.
    for (int axis = 0; axis < 2; ++axis) {
        const bool control = axis == 0 ? childControlWidth : childControlHeight;
        const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        const float start = axis == 0 ? padding.left : padding.top;
        const float inner = Along(size, axis) - (axis == 0 ? padding.horizontal() : padding.vertical());
        const float align = AlignFraction(childAlignment, axis);
        if (axis != mainAxis) {
            for (RectTransform* c : children) {
                float s = Along(c->rect().size(), axis);
                if (control) {
                    const float flex = LayoutUtility::GetFlexibleSize(c, axis);
                    // Across the line a child fills the space if it may stretch, else takes its
                    // preferred size up to that space. The minimum wins over both: inner 100,
                    // preferred 150 and minimum 120 give 120, and the overflow of 20 is then split
                    // by the alignment.
                    s = (expand || flex > 0.f) ? inner
                                               : std::min(inner, LayoutUtility::GetPreferredSize(c, axis));
                    s = std::max(s, LayoutUtility::GetMinSize(c, axis));
                }
                const float pos = start + (inner - s) * align;
                if (control) {
                    SetChild(c, axis, pos, s);
                } else {
                    SetChildPosition(c, axis, pos);
                }
            }
            continue;
        }
        std::vector<float> sizes;
        std::vector<float> flex;
        sizes.reserve(children.size());
        flex.reserve(children.size());
        float total = 0.f;
        float flexTotal = 0.f;
        for (const RectTransform* c : children) {
            const float s =
                control ? LayoutUtility::GetPreferredSize(c, axis) : Along(c->rect().size(), axis);
            // Force expand gives every child a weight of at least 1. An uncontrolled child can
            // have no other weight, and only its slot grows, not its rect.
            const float f =
                std::max(control ? LayoutUtility::GetFlexibleSize(c, axis) : 0.f, expand ? 1.f : 0.f);
            sizes.push_back(s);
            flex.push_back(f);
            total += s;
            flexTotal += f;
        }
        if (children.size() > 1) {
            total += spacing * float(children.size() - 1);
        }
        // May be negative. Children are not shrunk then; they keep their sizes from the start edge
        // and run past the far one.
        const float extra = inner - total;
        float pos = start;
        // Alignment moves the whole line only when no child takes the spare space, since otherwise
        // the slots use it up.
        if (extra > 0.f && flexTotal <= 0.f) {
            pos += extra * align;
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            // With inner 310, two children of 50, spacing 10 and weights 1 and 3, the spare 200
            // splits into 50 and 150: slots of 100 and 200, the second starting 110 after the
            // first.
            const float share = (extra > 0.f && flexTotal > 0.f) ? extra * flex[i] / flexTotal : 0.f;
            const float slot = sizes[i] + share;
            if (control) {
                SetChild(children[i], axis, pos, slot);
            } else {
                // The child keeps its size and is aligned inside its slot: 50 wide in a slot of
                // 100, centred, it sits 25 in.
                SetChildPosition(children[i], axis, pos + (slot - sizes[i]) * align);
            }
            pos += slot + spacing;
        }
    }
}

// ---- grid ---------------------------------------------------------------------------------------

void GridLayoutGroup::Counts(int n, float width, float height, int& columns, int& rows) const {
    // Both counts are at least 1 on every path, which SetLayout relies on when it divides by them.
    // An empty grid therefore still prefers the size of one cell.
    columns = 1;
    rows = 1;
    if (n <= 0) {
        return;
    }
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        // Division rounded up: 7 children in 3 columns need 3 rows.
        rows = (n + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = (n + rows - 1) / rows;
    } else if (startAxis == Axis::Horizontal) {
        const float inner = width - padding.horizontal();
        // A row of k cells has k - 1 gaps, so one more gap is added to the width before dividing:
        // inner 320, cell 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps rounding from
        // losing a column that just fits, and a rect too narrow for one cell still gets one.
        columns = std::max(1, int(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        columns = std::min(columns, n);
        rows = (n + columns - 1) / columns;
    } else {
        const float inner = height - padding.vertical();
        rows = std::max(1, int(std::floor((inner + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
        rows = std::min(rows, n);
        columns = (n + rows - 1) / rows;
    }
}

float GridLayoutGroup::PreferredSize(int axis) const {
    const int n = int(LayoutChildren().size());
    int columns = 1;
    int rows = 1;
    const RectTransform* rt = rectTransform();
    const Vector2 size = rt ? rt->rect().size() : Vector2{};
    // The preferred width cannot rest on the current width, which may itself be set from this
    // answer, so a near-square grid is assumed: 5 children ask for 3 columns. The height goes
    // through Counts and follows the real width.
    if (constraint == Constraint::Flexible && axis == 0 && startAxis == Axis::Horizontal) {
        columns = std::max(1, int(std::ceil(std::sqrt(float(n)))));
    } else {
        Counts(n, size.x, size.y, columns, rows);
    }
    if (axis == 0) {
        return padding.horizontal() + columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
    }
    return padding.vertical() + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

void GridLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) {
        return;
    }
    const auto children = LayoutChildren();
    const int n = int(children.size());
    const Vector2 size = rt->rect().size();
    int columns = 1;
    int rows = 1;
    Counts(n, size.x, size.y, columns, rows);
    // The block of cells is aligned as a whole; a last row that is not full starts at the same
    // side as the others.
    const float needW = columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
    const float needH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    const float x0 = padding.left + (size.x - padding.horizontal() - needW) * AnchorX(childAlignment);
    const float y0 = padding.top + (size.y - padding.vertical() - needH) * AnchorY(childAlignment);
    const bool right = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool lower = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // For i = 4, filling by rows with 3 columns gives column 1, row 1; filling by columns with
        // 2 rows gives column 2, row 0.
        int col = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        // Mirrors the index, so column 0 of 3 becomes 2 and the gap of an unfilled row falls on
        // the left.
        if (right)
            col = columns - 1 - col;
        if (lower)
            row = rows - 1 - row;
        // Every child gets the cell size; its own minimum and preferred sizes are not asked for.
        SetChild(children[i], 0, x0 + col * (cellSize.x + spacing.x), cellSize.x);
        SetChild(children[i], 1, y0 + row * (cellSize.y + spacing.y), cellSize.y);
    }
}

// ---- content size fitter ------------------------------------------------------------------------

void ContentSizeFitter::SetLayout() {
    auto* rt = Component::KindCast<RectTransform>(transform());
    if (!rt) {
        return;
    }
    // Width goes first, so the height is asked for with the fitted width already in place.
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
        if (fit == FitMode::Unconstrained) {
            continue;
        }
        const float s = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
        // The tolerance keeps rounding noise from rewriting the rect on every layout.
        if (std::abs(Along(rt->rect().size(), axis) - s) > 1e-4f) {
            rt->SetSizeWithCurrentAnchors(axis, s);
        }
    }
}

}  // namespace engine
