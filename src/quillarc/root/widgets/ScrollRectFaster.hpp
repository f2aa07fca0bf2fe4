#pragma once
// The services screens' scroll view: the engine's scroll view with a drag multiplier, a drag
// velocity that follows the finger faster, and a flexible width the screens can set.
// NestedScrollRectFaster hands a drag that runs mostly along the axis it does not scroll to
// the views around it.

#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"

namespace Quillarc {

class ScrollRectFaster : public Platform::UI::ScrollRect {
 public:
  float scrollFactor() const noexcept { return m_ScrollFactor; }
  void SetScrollFactor(float factor) noexcept { m_ScrollFactor = factor; }
  float InertiaVelocityMultuplier() const noexcept { return m_InertiaVelocityMultuplier; }
  void SetInertiaVelocityMultuplier(float multiplier) noexcept { m_InertiaVelocityMultuplier = multiplier; }
  float flexibleWidth() const override { return m_flexibleWidth; }
  void SetFlexibleWidth(float width) noexcept { m_flexibleWidth = width; }
  Platform::Vector2 Velocity() const noexcept { return velocity(); }
  Platform::Vector2 Velocity1() const noexcept { return velocity(); }

  // For display only: the normalised position at the end of the last late update.
  Platform::Vector2 editorVisibleNormalizedPosition;

 protected:
  float DragFactor() const override { return m_ScrollFactor; }
  float DragVelocityFollowRate() const override { return m_InertiaVelocityMultuplier; }
  void LateUpdate() override;

 private:
  float m_ScrollFactor = 1.0f;
  float m_InertiaVelocityMultuplier = 40.0f;
  float m_flexibleWidth = -1.0f;
};

class NestedScrollRectFaster : public ScrollRectFaster {
 public:
  void OnInitializePotentialDrag(Platform::UI::PointerEventData& eventData) override;
  void OnBeginDrag(Platform::UI::PointerEventData& eventData) override;
  void OnDrag(Platform::UI::PointerEventData& eventData) override;
  void OnEndDrag(Platform::UI::PointerEventData& eventData) override;
  void OnScroll(Platform::UI::PointerEventData& eventData) override;
  bool RoutesToParent() const noexcept { return routeToParent; }

 private:
  // True when the movement runs along the axis this view does not scroll.
  bool BelongsToParent(Platform::Vector2 delta) const;

  bool routeToParent = false;
};

}  // namespace Quillarc
