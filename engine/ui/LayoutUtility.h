#pragma once

namespace engine {

class RectTransform;

// Sizes of a rect's content as layout groups see them, per axis (0 horizontal, 1 vertical): a
// LayoutElement's values first, else the layout group on it, else its graphic.
struct LayoutUtility {
    static float GetMinSize(const RectTransform* rt, int axis);
    static float GetPreferredSize(const RectTransform* rt, int axis);
    static float GetFlexibleSize(const RectTransform* rt, int axis);
    static bool IgnoresLayout(const RectTransform* rt);
};

}  // namespace engine
