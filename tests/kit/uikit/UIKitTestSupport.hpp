#pragma once
// Shared pieces of the interface kit's tests: the engine's interface fixture, booted (the kit
// asks whether the game runs), with an event system and an overlay canvas over the 1000 x 800
// screen, and pointer gestures that tick the frames they span.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/UITestSupport.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/Time.hpp"

namespace UIKitTests {

using namespace Platform;
using namespace Platform::UI;
using UITests::RectNear;
using UITests::Vec2Near;
using UITests::WorldRect;

class KitTest : public UITests::UITest {
 protected:
  KitTest() { engine->Boot(); }

  static Vector2 Centre(const RectTransform& rect) { return WorldRect(rect).center(); }

  // Seconds of frames.
  void TickSeconds(float seconds) { Tick(static_cast<int>(seconds / EngineTests::kStep + 0.5f)); }

  void Tap(Vector2 at) {
    events.InjectPointerDown(at);
    events.InjectPointerUp(at);
    Tick();
  }
  void Tap(const RectTransform& rect) { Tap(Centre(rect)); }

  // Presses at `from` and moves by `step` once a frame, `moves` times; the first move that
  // reaches the drag threshold starts the drag. Released where it ended when asked.
  Vector2 Drag(Vector2 from, Vector2 step, int moves, bool release = true) {
    events.InjectPointerDown(from);
    Tick();
    Vector2 at = from;
    for (int i = 0; i < moves; ++i) {
      at += step;
      events.InjectPointerMove(at);
      Tick();
    }
    if (release) {
      events.InjectPointerUp(at);
      Tick();
    }
    return at;
  }

  // An image that pointer events can hit, of `size` with its lower-left corner at `position`.
  static RectTransform& MakeTarget(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
    RectTransform& rect = MakeBox(name, parent, position, size);
    rect.gameObject().AddComponent<Image>();
    return rect;
  }

  static Text& MakeText(const std::string& name, Transform& parent) {
    return MakeBox(name, parent, {0, 0}, {200, 40}).gameObject().AddComponent<Text>();
  }

  EventSystem& events = MakeEventSystem();
  Canvas& canvas = MakeCanvas();
};

}  // namespace UIKitTests
