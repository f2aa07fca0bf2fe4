#pragma once
// Shared pieces of the interface tests: a 1000 x 800 screen, an overlay canvas with a
// raycaster and an event system, helpers that build rect transforms, and checks of rects
// and corners within a small tolerance.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "EngineTestSupport.hpp"
#include "MathTestSupport.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/events/EventSystem.hpp"
#include "platform/engine/ui/events/GraphicRaycaster.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/device/Screen.hpp"

namespace Platform {
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "Rect(x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << ")";
}
}  // namespace Platform

namespace UITests {

using namespace Platform;
using namespace Platform::UI;

inline testing::AssertionResult RectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.width - expected.width) <= tolerance && std::fabs(actual.height - expected.height) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got " << testing::PrintToString(actual) << ", expected "
                                     << testing::PrintToString(expected);
}

inline testing::AssertionResult Vec2Near(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got " << testing::PrintToString(actual) << ", expected "
                                     << testing::PrintToString(expected);
}

// The screen-space rectangle from the world corners (for overlay canvases: screen pixels).
inline Rect WorldRect(const RectTransform& rect) {
  std::array<Vector3, 4> corners;
  rect.GetWorldCorners(corners);
  return Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

class UITest : public EngineTests::EngineTest {
 protected:
  UITest() { Screen::SetResolution(1000, 800); }

  // An overlay canvas covering the 1000 x 800 screen, with a raycaster.
  Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject& object = GameObject::Create(name);
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    object.AddComponent<GraphicRaycaster>();
    return canvas;
  }

  EventSystem& MakeEventSystem() { return GameObject::Create("EventSystem").AddComponent<EventSystem>(); }

  static RectTransform& MakeRect(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                                 Vector2 pivot, Vector2 sizeDelta, Vector2 anchoredPosition = {}) {
    GameObject& object = GameObject::Create(name, parent);
    RectTransform& rect = RectTransform::Of(object);
    rect.SetPivot(pivot);
    rect.SetAnchorsSizeAndPosition(anchorMin, anchorMax, sizeDelta, anchoredPosition);
    return rect;
  }

  // A point-anchored element of `size` whose lower-left corner is at `position` in its
  // parent's rect (anchors and pivot at the lower left).
  static RectTransform& MakeBox(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
    return MakeRect(name, parent, {0, 0}, {0, 0}, {0, 0}, size, position);
  }
};

}  // namespace UITests
