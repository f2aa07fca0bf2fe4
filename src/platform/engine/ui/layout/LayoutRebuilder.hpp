#pragma once
// LayoutRebuilder: runs layout passes. A pass over a layout root calls, on every rect below
// it that has layout elements or a layout group:
//   1. CalculateLayoutInputHorizontal, children before parents
//   2. SetLayoutHorizontal, parents before children (self controllers before groups)
//   3. CalculateLayoutInputVertical, children before parents
//   4. SetLayoutVertical, parents before children
// A subtree whose root has no layout element, group or controller is not entered.
//
// Marking a rect finds its layout root: the outermost ancestor reachable through parents
// that each have an enabled layout group. The canvas system rebuilds marked roots after the
// frame's late update, after its deferred destruction and before the input phase (see
// CanvasSystem). A root is rebuilt at most once per pass: marks made while it is being
// rebuilt (its own children resizing) are answered by that rebuild.

namespace Platform::UI {

class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
  static void MarkLayoutForRebuild(RectTransform& rect);

  // One pass over a root, as the canvas system runs it.
  static void Rebuild(RectTransform& layoutRoot);
};

}  // namespace Platform::UI
