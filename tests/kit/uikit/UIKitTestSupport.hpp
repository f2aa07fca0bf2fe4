#pragma once
// Shared pieces of the interface kit's tests: the engine's interface fixture (a 1000 x 800
// screen with an overlay canvas on demand) and a way to set a component's editor fields
// before it wakes, as the editor would; and a fuller scene for the widgets that take input:
// the engine booted (the kit asks whether the game runs), an event system and an overlay
// canvas, and pointer gestures that tick the frames they span.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/UITestSupport.hpp"

namespace UIKitTests {

using namespace Platform;
using namespace Platform::UI;
using UITests::RectNear;
using UITests::Vec2Near;
using UITests::WorldRect;

class KitTest : public UITests::UITest {
 protected:
  // Adds T to `object` while the object is inactive, lets `configure` set its fields, then
  // activates the object so the component wakes with them.
  template <typename T>
  static T& AddConfigured(GameObject& object, const std::function<void(T&)>& configure = {}) {
    const bool wasActive = object.activeSelf();
    object.SetActive(false);
    T& component = object.AddComponent<T>();
    if (configure) configure(component);
    object.SetActive(wasActive);
    return component;
  }

  // A point-anchored box whose lower-left corner is at `position` in its parent.
  static RectTransform& Box(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
    return MakeBox(name, parent, position, size);
  }
};

class KitSceneTest : public KitTest {
 protected:
  KitSceneTest() { engine->Boot(); }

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
