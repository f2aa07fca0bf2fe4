#pragma once
// Small steps the challenge screens and widgets share: showing an optional object, emptying
// a container, the unscaled second, and the back key.

#include <string>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc::UI::Challenges {

template <typename T>
void Show(const Platform::Ref<T>& part, bool shown) {
  if (T* object = part.Get()) object->gameObject().SetActive(shown);
}
inline void Show(const Platform::Ref<Platform::GameObject>& part, bool shown) {
  if (Platform::GameObject* object = part.Get()) object->SetActive(shown);
}

inline void DestroyChildren(Platform::Transform* parent) {
  if (!parent) return;
  for (int i = parent->childCount() - 1; i >= 0; --i) Platform::Object::Destroy(&parent->GetChild(i).gameObject());
}

// The children that are not already on their way out.
inline int LiveChildCount(Platform::Transform& parent) {
  int count = 0;
  for (int i = 0; i < parent.childCount(); ++i)
    if (!parent.GetChild(i).gameObject().IsDestroyPending()) ++count;
  return count;
}

// The T of each child that is not on its way out, in order.
template <typename T>
std::vector<T*> ChildrenWith(Platform::Transform* parent) {
  std::vector<T*> found;
  if (!parent) return found;
  for (int i = 0; i < parent->childCount(); ++i) {
    Platform::GameObject& child = parent->GetChild(i).gameObject();
    if (T* part = child.IsDestroyPending() ? nullptr : child.GetComponent<T>()) found.push_back(part);
  }
  return found;
}

// A press of the back key, once per press, for the screen on top: a screen covered by a
// popup leaves the key to it, so one press never closes two screens.
class BackKey {
 public:
  bool Pressed(const SDKScreen& screen) {
    Platform::Keyboard* keyboard = Platform::Keyboard::current();
    const bool down = keyboard && keyboard->IsPressed(Platform::Key::Escape);
    const bool pressed = down && !m_wasDown;
    m_wasDown = down;
    ScreenManager* screens = ScreenManager::Instance();
    return pressed && screens && screens->PeekScreen() == &screen;
  }

 private:
  bool m_wasDown = false;
};

}  // namespace Quillarc::UI::Challenges
