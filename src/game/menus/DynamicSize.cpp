/*
 * Measures the distance between two marker rectangles and gives it to a list of target rectangles
 * as their height or width. Awake stores the topmost rectangle above the object, in whose space
 * the distance is taken, so it has to run before a calculation. The Calculate methods only start a
 * coroutine that finishes a frame later; the targets still have their old size when the call
 * returns.
 */
#include "game/menus/DynamicSize.hpp"

#include <cmath>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace SKV {

namespace {

using Platform::UI::RectTransform;

RectTransform* RootRect(Platform::Transform& from) {
  Platform::Transform* root = &from;
  while (root->parent()) root = root->parent();
  return &RectTransform::Of(root->gameObject());
}

// The two markers' positions in the root's space, along one axis (0 across, 1 up).
float Span(const RectTransform* root, const RectTransform* a, const RectTransform* b, int axis) {
  // A distance is never negative, so -1 tells the caller that a rectangle was missing.
  if (!root || !a || !b) return -1.0f;
  // World positions include the root's scale, while sizes are set in local units. Under an
  // unrotated root scaled by 0.5, markers 100 world units apart are 200 apart here.
  const Platform::Vector3 pa = root->transform().InverseTransformPoint(a->transform().position());
  const Platform::Vector3 pb = root->transform().InverseTransformPoint(b->transform().position());
  // The absolute value makes the order of the two markers irrelevant.
  return std::abs(axis == 0 ? pa.x - pb.x : pa.y - pb.y);
}

// After the layout has settled: the markers' distance along one axis becomes that side of
// every target, the other side kept.
Platform::Routine MeasureAndSet(Platform::Ref<RectTransform> root, Platform::Ref<RectTransform> a,
                                Platform::Ref<RectTransform> b, std::vector<Platform::Ref<RectTransform>> targets,
                                RectTransform::Axis axis) {
  // The first pass applies layout changes already pending; the second, after the wait, takes in
  // what the frame between has changed.
  Platform::UI::Canvas::ForceUpdateCanvases();
  co_await Platform::WaitForNextFrame{};
  Platform::UI::Canvas::ForceUpdateCanvases();
  // The references are resolved only after the wait, so one that has become null by then ends in
  // -1 instead of a stale pointer.
  const float span = Span(root.Get(), a.Get(), b.Get(), axis == RectTransform::Axis::Horizontal ? 0 : 1);
  if (span < 0.0f) co_return;
  // A span of 0 does get here and collapses the targets; null targets are skipped.
  for (const auto& target : targets)
    if (auto* rect = target.Get()) rect->SetSizeWithCurrentAnchors(axis, span);
}

}  // namespace

void DynamicHeight::Awake() { m_canvasRect = RootRect(transform()); }

void DynamicHeight::CalculateAndSetHeight() {
  // The routine takes its own copy of the objectives, so changing the list during the wait does
  // not affect this run.
  StartCoroutine(MeasureAndSet(m_canvasRect, m_topTransform, m_bottomTransform, m_objectives, RectTransform::Axis::Vertical));
}

void DynamicWidth::Awake() { m_canvasRect = RootRect(transform()); }

void DynamicWidth::CalculateAndSetWidth() {
  StartCoroutine(MeasureAndSet(m_canvasRect, m_rightTransform, m_leftTransform, m_objectives, RectTransform::Axis::Horizontal));
}

}  // namespace SKV
