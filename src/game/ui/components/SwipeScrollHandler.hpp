#pragma once
// A scroll view inside other scroll views: a drag across the way it scrolls goes to the
// scroll views around it instead, for the whole drag; one along its way scrolls it.

#include <functional>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"

namespace SKV {

class SwipeScrollHandler : public Platform::UI::ScrollRect {
 public:
  bool RoutesToParent() const noexcept { return routeToParent; }

  void OnInitializePotentialDrag(Platform::UI::PointerEventData& eventData) override;
  void OnBeginDrag(Platform::UI::PointerEventData& eventData) override;
  void OnDrag(Platform::UI::PointerEventData& eventData) override;
  void OnEndDrag(Platform::UI::PointerEventData& eventData) override;

  // Runs `action` on every handler of kind T on every ancestor, from the parent up.
  template <typename T>
  void DoForParents(const std::function<void(T&)>& action) {
    for (Platform::Transform* up = transform().parent(); up; up = up->parent())
      for (T* handler : up->gameObject().GetComponents<T>()) action(*handler);
  }

 private:
  bool routeToParent = false;
};

}  // namespace SKV
