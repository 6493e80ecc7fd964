#pragma once

namespace engine {

class RectTransform;

// Runs the layout of a tree top-down: content size fitters size their rects, then layout groups
// place their children, then the children's own layouts run.
struct LayoutRebuilder {
    static void Rebuild(RectTransform* root);
    static void ForceRebuildLayoutImmediate(RectTransform* root) { Rebuild(root); }
};

}  // namespace engine
