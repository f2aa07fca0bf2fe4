#pragma once
// Shared pieces of the interface kit's tests: the engine's interface fixture (a 1000 x 800
// screen with an overlay canvas on demand) and a way to set a component's editor fields
// before it wakes, as the editor would.

#include <functional>
#include <string>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/UITestSupport.hpp"

namespace UIKitTests {

using namespace Platform;
using namespace Platform::UI;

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

}  // namespace UIKitTests
