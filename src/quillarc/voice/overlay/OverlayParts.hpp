#pragma once
// Small pieces the voice chat overlay and its participant rows are built from.

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace Quillarc::UI::VoiceChat::OverlayParts {

inline Platform::GameObject& Child(Platform::GameObject& parent, const char* name) {
  Platform::GameObject& child = Platform::GameObject::Create(name, parent.transform());
  Platform::UI::RectTransform::Of(child);
  return child;
}

inline void Show(Platform::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

inline void Show(Platform::Component* component, bool shown) {
  if (component) component->gameObject().SetActive(shown);
}

}  // namespace Quillarc::UI::VoiceChat::OverlayParts
