#pragma once
// ScrollRect: a scroll view. Dragging (through the event system) moves the content inside
// the viewport; once released the content glides on and slows down (inertia: the velocity
// is multiplied by decelerationRate every second, and stops below 1 unit per second),
// and, with Elastic movement, springs back inside the view (a smoothed move whose time is
// the elasticity) after being pulled past an edge, where dragging only gets a rubber-band
// share of the pull: (1 - 1 / (|overshoot| x 0.55 / view size + 1)) x view size. Clamped
// movement never leaves the bounds; Unrestricted has none. The view advances in its late
// update with the unscaled frame time, so it moves while the game's time scale is 0.
//
// Positions: normalizedPosition is (0, 0) with the content's lower-left corner at the
// view's, (1, 1) with its upper-right at the view's; content no larger than the view reads
// 1 or 0 by which side sticks out. onValueChanged fires with it whenever the content or
// the bounds moved in a late update. Scrollbars, when given, show and set the position
// (AutoHide hides one while nothing scrolls that way; AutoHideAndExpandViewport hides it
// the same way and leaves the viewport as it is).
//
// As a layout element it has no opinion (all -1, priority -1).

#include "platform/engine/math/Bounds.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/ui/events/EventHandlers.hpp"
#include "platform/engine/ui/layout/LayoutInterfaces.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"

namespace Platform::UI {

class RectTransform;
class Scrollbar;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler,
                   public ILayoutElement,
                   public ILayoutGroup {
 public:
  AERORIG_NESTED_ENUM(MovementType, int, (Unrestricted, 0), (Elastic, 1), (Clamped, 2));
  AERORIG_NESTED_ENUM(ScrollbarVisibility, int, (Permanent, 0), (AutoHide, 1),
                      (AutoHideAndExpandViewport, 2));

  RectTransform* content() const noexcept { return m_content.Get(); }
  void SetContent(RectTransform* content) noexcept { m_content = content; }
  RectTransform* viewport() const noexcept { return m_viewport.Get(); }
  void SetViewport(RectTransform* viewport) noexcept { m_viewport = viewport; }
  // The viewport, else the scroll view's own rect.
  RectTransform& viewRect() const;
  bool horizontal() const noexcept { return m_horizontal; }
  void SetHorizontal(bool value) noexcept { m_horizontal = value; }
  bool vertical() const noexcept { return m_vertical; }
  void SetVertical(bool value) noexcept { m_vertical = value; }
  MovementType movementType() const noexcept { return m_movementType; }
  void SetMovementType(MovementType type) noexcept { m_movementType = type; }
  float elasticity() const noexcept { return m_elasticity; }
  void SetElasticity(float value) noexcept { m_elasticity = value; }
  bool inertia() const noexcept { return m_inertia; }
  void SetInertia(bool value) noexcept { m_inertia = value; }
  float decelerationRate() const noexcept { return m_decelerationRate; }
  void SetDecelerationRate(float value) noexcept { m_decelerationRate = value; }
  float scrollSensitivity() const noexcept { return m_scrollSensitivity; }
  void SetScrollSensitivity(float value) noexcept { m_scrollSensitivity = value; }

  Scrollbar* horizontalScrollbar() const noexcept { return m_horizontalScrollbar.Get(); }
  void SetHorizontalScrollbar(Scrollbar* scrollbar);
  Scrollbar* verticalScrollbar() const noexcept { return m_verticalScrollbar.Get(); }
  void SetVerticalScrollbar(Scrollbar* scrollbar);
  ScrollbarVisibility horizontalScrollbarVisibility() const noexcept { return m_horizontalVisibility; }
  void SetHorizontalScrollbarVisibility(ScrollbarVisibility v) noexcept { m_horizontalVisibility = v; }
  ScrollbarVisibility verticalScrollbarVisibility() const noexcept { return m_verticalVisibility; }
  void SetVerticalScrollbarVisibility(ScrollbarVisibility v) noexcept { m_verticalVisibility = v; }
  float horizontalScrollbarSpacing() const noexcept { return m_horizontalSpacing; }
  void SetHorizontalScrollbarSpacing(float spacing) noexcept { m_horizontalSpacing = spacing; }
  float verticalScrollbarSpacing() const noexcept { return m_verticalSpacing; }
  void SetVerticalScrollbarSpacing(float spacing) noexcept { m_verticalSpacing = spacing; }

  Event<Vector2>& onValueChanged() noexcept { return m_onValueChanged; }
  Vector2 velocity() const noexcept { return m_velocity; }
  void SetVelocity(Vector2 velocity) noexcept { m_velocity = velocity; }
  void StopMovement() { m_velocity = Vector2::zero; }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 value);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

  // --- layout ---
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return -1.0f; }
  float preferredWidth() const override { return -1.0f; }
  float flexibleWidth() const override { return -1.0f; }
  float minHeight() const override { return -1.0f; }
  float preferredHeight() const override { return -1.0f; }
  float flexibleHeight() const override { return -1.0f; }
  int layoutPriority() const override { return -1; }
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override { UpdateBounds(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  virtual void SetContentAnchoredPosition(Vector2 position);
  virtual void SetNormalizedPosition(float value, int axis);
  // How far the content follows the pointer while dragged (1: exactly), and how fast the
  // velocity follows the drag's own speed (the share of the gap closed per second).
  virtual float DragFactor() const { return 1.0f; }
  virtual float DragVelocityFollowRate() const { return 10.0f; }
  void EnsureLayoutHasRebuilt() const;
  void UpdateBounds() const;
  // How far the content must move to lie inside the view after moving by delta.
  Vector2 CalculateOffset(Vector2 delta) const;
  static float RubberDelta(float overStretching, float viewSize);
  void UpdatePrevData();
  void UpdateScrollbars(Vector2 offset);
  void UpdateScrollbarVisibility();

  // Drag and motion state, for derived views.
  Vector2 m_pointerStartLocalCursor;
  Vector2 m_contentStartPosition;
  mutable Bounds m_viewBounds;
  mutable Bounds m_contentBounds;
  Bounds m_prevViewBounds;
  Bounds m_prevContentBounds;
  Vector2 m_velocity;
  Vector2 m_prevPosition;
  bool m_dragging = false;
  bool m_scrolling = false;

 private:
  Bounds ContentBoundsInView() const;
  bool Scrolls(int axis) const;
  void ListenToScrollbars();
  void StopListeningToScrollbars();

  Ref<RectTransform> m_content;
  Ref<RectTransform> m_viewport;
  bool m_horizontal = true;
  bool m_vertical = true;
  MovementType m_movementType = MovementType::Elastic;
  float m_elasticity = 0.1f;
  bool m_inertia = true;
  float m_decelerationRate = 0.135f;
  float m_scrollSensitivity = 1.0f;
  Ref<Scrollbar> m_horizontalScrollbar;
  Ref<Scrollbar> m_verticalScrollbar;
  ScrollbarVisibility m_horizontalVisibility = ScrollbarVisibility::Permanent;
  ScrollbarVisibility m_verticalVisibility = ScrollbarVisibility::Permanent;
  float m_horizontalSpacing = -3.0f;
  float m_verticalSpacing = -3.0f;
  EventHandle m_horizontalListener, m_verticalListener;
  Event<Vector2> m_onValueChanged;
};

}  // namespace Platform::UI
