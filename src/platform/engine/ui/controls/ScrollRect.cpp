/*
 * Moves a content rectangle behind a view by comparing two boxes, the view's and the content's,
 * both held in the view's local space. Drags, the wheel and scrollbars change the content's
 * anchored position as they arrive; the late update adds glide and spring-back, then compares with
 * the state of the last report to refresh the scrollbars and fire the change event. The boxes are
 * shared cached state, so UpdateBounds has to run after the content or view changes and before an
 * offset or a normalized position is worked out from them.
 */
#include "platform/engine/ui/controls/ScrollRect.hpp"

#include <array>
#include <cmath>

#include "platform/engine/ui/CanvasSystem.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/RectTransformUtility.hpp"
#include "platform/engine/ui/controls/Scrollbar.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Platform::UI {

RectTransform& ScrollRect::viewRect() const {
  if (RectTransform* viewport = m_viewport.Get()) return *viewport;
  return rectTransform();
}

// --- scrollbars --------------------------------------------------------------------------------

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar) {
  // Must come before the assignment: the handles belong to the old bar's event, and once the
  // reference is replaced that bar could no longer be reached to remove them.
  StopListeningToScrollbars();
  m_horizontalScrollbar = scrollbar;
  // Both bars were unhooked above, so both are hooked again. While inactive, nothing is hooked;
  // OnEnable does it later.
  if (IsActive()) ListenToScrollbars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
  StopListeningToScrollbars();
  m_verticalScrollbar = scrollbar;
  if (IsActive()) ListenToScrollbars();
}

void ScrollRect::ListenToScrollbars() {
  // The handlers capture this, so OnDisable has to remove them before the view goes away.
  if (Scrollbar* bar = m_horizontalScrollbar.Get())
    m_horizontalListener = bar->onValueChanged().Add([this](float v) { SetNormalizedPosition(v, 0); });
  if (Scrollbar* bar = m_verticalScrollbar.Get())
    m_verticalListener = bar->onValueChanged().Add([this](float v) { SetNormalizedPosition(v, 1); });
}

void ScrollRect::StopListeningToScrollbars() {
  if (Scrollbar* bar = m_horizontalScrollbar.Get()) bar->onValueChanged().Remove(m_horizontalListener);
  if (Scrollbar* bar = m_verticalScrollbar.Get()) bar->onValueChanged().Remove(m_verticalListener);
  m_horizontalListener = m_verticalListener = {};
}

void ScrollRect::OnEnable() {
  ListenToScrollbars();
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ScrollRect::OnDisable() {
  StopListeningToScrollbars();
  // A drag cut off by disabling does not resume: OnDrag ignores movement until another OnBeginDrag
  // sets this flag.
  m_dragging = false;
  m_scrolling = false;
  m_velocity = Vector2::zero;
}

// --- bounds ---------------------------------------------------------------------------------------

void ScrollRect::EnsureLayoutHasRebuilt() const {
  // The layout pass is not started again from inside itself, as when a position is set while
  // layout is being rebuilt.
  if (CanvasSystem* system = CanvasSystem::Find(); system && !system->isRebuildingLayout())
    system->PerformLayoutUpdate();
}

Bounds ScrollRect::ContentBoundsInView() const {
  RectTransform* content = m_content.Get();
  if (!content) return {};
  std::array<Vector3, 4> corners;
  content->GetWorldCorners(corners);
  // The corners go through world space into the view's space, so the two boxes can be compared
  // whatever parents, scale or rotation lie between content and view.
  const Matrix4x4& toView = viewRect().transform().worldToLocalMatrix();
  Vector3 first = toView.MultiplyPoint3x4(corners[0]);
  Bounds bounds(first, Vector3::zero);
  for (int i = 1; i < 4; ++i)
    bounds.Encapsulate(toView.MultiplyPoint3x4(corners[static_cast<std::size_t>(i)]));
  return bounds;
}

// Const because the position getters call it; the two boxes it writes are mutable.
void ScrollRect::UpdateBounds() const {
  Rect view = viewRect().rect();
  m_viewBounds =
      Bounds(Vector3(view.center().x, view.center().y, 0.0f), Vector3(view.width, view.height, 0.0f));
  m_contentBounds = ContentBoundsInView();
  RectTransform* content = m_content.Get();
  if (!content) return;

  // Content smaller than the view counts as the view's size, grown away from its pivot.
  auto adjust = [&](Vector3& size, Vector3& centre) {
    // For a view 100 wide and content spanning 0..60 with pivot 0, the excess is 40, the centre
    // moves from 30 to 50 and the box becomes 0..100: the pivot's edge stays put. A pivot of 0.5
    // grows both sides equally.
    Vector2 pivot = content->pivot();
    Vector3 excess = m_viewBounds.size() - size;
    if (excess.x > 0.0f) {
      centre.x -= excess.x * (pivot.x - 0.5f);
      size.x = m_viewBounds.size().x;
    }
    if (excess.y > 0.0f) {
      centre.y -= excess.y * (pivot.y - 0.5f);
      size.y = m_viewBounds.size().y;
    }
  };
  Vector3 size = m_contentBounds.size(), centre = m_contentBounds.center;
  adjust(size, centre);
  m_contentBounds.SetSize(size);
  m_contentBounds.center = centre;

  if (m_movementType == MovementType::Clamped) {
    // Content that shrank may leave a gap: pull it back against the view.
    Vector2 delta;
    Vector3 vmin = m_viewBounds.min(), vmax = m_viewBounds.max(), cmin = m_contentBounds.min(),
            cmax = m_contentBounds.max();
    for (int a = 0; a < 2; ++a) {
      // A gap on the upper side: with the view at 0..100 and the content box at -150..50, the
      // candidates are 150 and 50. The smaller closes the gap without opening one on the other
      // side, giving -50..100. The branch below mirrors this for the lower side.
      if (vmax[a] > cmax[a])
        delta[a] = Mathf::Min(vmin[a] - cmin[a], vmax[a] - cmax[a]);
      else if (vmin[a] < cmin[a])
        delta[a] = Mathf::Max(vmin[a] - cmin[a], vmax[a] - cmax[a]);
    }
    if (delta.sqrMagnitude() > Mathf::Epsilon) {
      Vector2 anchored = content->anchoredPosition();
      Vector2 position = anchored + delta;
      if (!m_horizontal) position.x = anchored.x;
      if (!m_vertical) position.y = anchored.y;
      Vector3 moved =
          m_contentBounds.center + Vector3(position.x - anchored.x, position.y - anchored.y, 0.0f);
      Vector3 movedSize = m_contentBounds.size();
      adjust(movedSize, moved);
      m_contentBounds.SetSize(movedSize);
      m_contentBounds.center = moved;
    }
  }
}

// Relies on boxes that are up to date. With the view at 0..100 and content at 0..300, a delta of
// 20 gives 20..320 and so an offset of -20, back to the edge. An axis that is switched off yields
// 0, and gaps within 0.001 count as rounding.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (m_movementType == MovementType::Unrestricted) return offset;
  Vector3 min = m_contentBounds.min(), max = m_contentBounds.max();
  Vector3 vmin = m_viewBounds.min(), vmax = m_viewBounds.max();
  if (m_horizontal) {
    min.x += delta.x, max.x += delta.x;
    float maxOffset = vmax.x - max.x, minOffset = vmin.x - min.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (m_vertical) {
    min.y += delta.y, max.y += delta.y;
    float maxOffset = vmax.y - max.y, minOffset = vmin.y - min.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

// For a view of 100, a pull of 50 past the edge gives (1 - 1 / 1.275) x 100, about 21.6. The
// result keeps the pull's sign and approaches the view size without reaching it, however long the
// pull.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         Mathf::Sign(overStretching);
}

// --- positions ----------------------------------------------------------------------------------

bool ScrollRect::Scrolls(int axis) const {
  // UpdateBounds has already grown small content to the view's size, so such content compares
  // equal here and does not scroll.
  return m_contentBounds.size()[axis] > m_viewBounds.size()[axis] + 0.001f;
}

float ScrollRect::horizontalNormalizedPosition() const {
  UpdateBounds();
  float content = m_contentBounds.size().x, view = m_viewBounds.size().x;
  // Also keeps the division below from a zero or tiny divisor. Otherwise, a view at 0..100 over
  // content at -50..250 reads 50 / 200 = 0.25; content pulled past an edge reads below 0 or above
  // 1.
  if (content <= view || Mathf::Approximately(content, view))
    return m_viewBounds.min().x > m_contentBounds.min().x ? 1.0f : 0.0f;
  return (m_viewBounds.min().x - m_contentBounds.min().x) / (content - view);
}

float ScrollRect::verticalNormalizedPosition() const {
  UpdateBounds();
  float content = m_contentBounds.size().y, view = m_viewBounds.size().y;
  if (content <= view || Mathf::Approximately(content, view))
    return m_viewBounds.min().y > m_contentBounds.min().y ? 1.0f : 0.0f;
  return (m_viewBounds.min().y - m_contentBounds.min().y) / (content - view);
}

Vector2 ScrollRect::normalizedPosition() const {
  return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* content = m_content.Get();
  if (!content) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  // The reverse of the getters: with 200 hidden and a value of 0.25, the content's lower edge
  // belongs 50 below the view's. The anchored position then shifts by the distance from the
  // present edge to that one. The value is not clamped here.
  float hidden = m_contentBounds.size()[axis] - m_viewBounds.size()[axis];
  float contentMin = m_viewBounds.min()[axis] - value * hidden;
  Vector2 anchored = content->anchoredPosition();
  float target = anchored[axis] + contentMin - m_contentBounds.min()[axis];
  // Differences up to 0.01 are ignored, so setting the position it already has does not stop a
  // glide.
  if (std::fabs(anchored[axis] - target) > 0.01f) {
    anchored[axis] = target;
    content->SetAnchoredPosition(anchored);
    m_velocity[axis] = 0.0f;
    UpdateBounds();
  }
}

// Drags, the wheel and the late update all move the content through here, which holds a
// switched-off axis still. SetNormalizedPosition bypasses it and can move either axis.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = m_content.Get();
  if (!content) return;
  Vector2 anchored = content->anchoredPosition();
  if (!m_horizontal) position.x = anchored.x;
  if (!m_vertical) position.y = anchored.y;
  if (position.x != anchored.x || position.y != anchored.y) {
    content->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

// --- input ------------------------------------------------------------------------------------------

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  m_velocity = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsActive() || !m_content) return;
  UpdateBounds();
  m_pointerStartLocalCursor = Vector2::zero;
  // The cursor and content positions at the start are kept for the whole drag. OnDrag measures
  // from them each time, so errors do not add up from one event to the next.
  RectTransformUtility::ScreenPointToLocalPointInRectangle(
      viewRect(), eventData.position, eventData.pressEventCamera(), m_pointerStartLocalCursor);
  m_contentStartPosition = m_content->anchoredPosition();
  m_dragging = true;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  // The velocity is kept: it is what the late update glides on with after release.
  m_dragging = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  RectTransform* content = m_content.Get();
  if (!m_dragging || eventData.button != InputButton::Left || !IsActive() || !content) return;
  Vector2 cursor;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                eventData.pressEventCamera(), cursor))
    return;
  UpdateBounds();
  Vector2 position = m_contentStartPosition + (cursor - m_pointerStartLocalCursor) * DragFactor();
  // The boxes describe the content where it is now, so the wanted position is passed as a
  // difference from the current one.
  Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  // Adding the offset put the content exactly on the edge; Elastic gives part of the pull back.
  // Pulled 50 too far in a view of 100, the offset is -50 and subtracting -21.6 leaves the content
  // about 21.6 past the edge.
  if (m_movementType == MovementType::Elastic) {
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, m_viewBounds.size().x);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, m_viewBounds.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  RectTransform* content = m_content.Get();
  if (!IsActive() || !content) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  Vector2 delta = eventData.scrollDelta;
  delta.y *= -1.0f;  // wheels report down as positive; content moves up for that
  // A view that scrolls one way takes the larger of the two components, so a plain vertical wheel
  // also scrolls a horizontal list.
  if (m_vertical && !m_horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0.0f;
  }
  if (m_horizontal && !m_vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0.0f;
  }
  if (eventData.IsScrolling()) m_scrolling = true;
  Vector2 position = content->anchoredPosition() + delta * m_scrollSensitivity;
  // Only Clamped is held at the edge here. Elastic content may overshoot, and the late update
  // springs it back.
  if (m_movementType == MovementType::Clamped)
    position += CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

// --- the late update ---------------------------------------------------------------------------

void ScrollRect::LateUpdate() {
  RectTransform* content = m_content.Get();
  if (!content) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  float dt = Time::unscaledDeltaTime();
  // Taken before this frame's motion; a non-zero component means the content lies past an edge on
  // that axis. It steers the spring and later shortens the scrollbar handle.
  Vector2 offset = CalculateOffset(Vector2::zero);
  if (dt > 0.0f) {
    if (!m_dragging && (offset != Vector2::zero || m_velocity != Vector2::zero)) {
      Vector2 anchored = content->anchoredPosition();
      Vector2 position = anchored;
      for (int axis = 0; axis < 2; ++axis) {
        // Each axis is handled alone: one can spring back while the other glides. The spring
        // starts from the current velocity, so a fast release first carries on outwards.
        if (m_movementType == MovementType::Elastic && offset[axis] != 0.0f) {
          float speed = m_velocity[axis];
          // Wheel scrolling since the last late update makes the spring three times slower, so it
          // resists the wheel less.
          float smoothTime = m_scrolling ? m_elasticity * 3.0f : m_elasticity;
          position[axis] = Mathf::SmoothDamp(anchored[axis], anchored[axis] + offset[axis], speed, smoothTime,
                                             Mathf::Infinity, dt);
          if (std::fabs(speed) < 1.0f) speed = 0.0f;
          m_velocity[axis] = speed;
        } else if (m_inertia) {
          // Raising the rate to the frame time makes the slowdown independent of frame rate: at
          // 0.135, a velocity of 1000 falls to about 367 after half a second, in one step or many.
          m_velocity[axis] *= std::pow(m_decelerationRate, dt);
          if (std::fabs(m_velocity[axis]) < 1.0f) m_velocity[axis] = 0.0f;
          position[axis] += m_velocity[axis] * dt;
        } else {
          m_velocity[axis] = 0.0f;
        }
      }
      if (m_movementType == MovementType::Clamped) position += CalculateOffset(position - anchored);
      SetContentAnchoredPosition(position);
    }
    if (m_dragging && m_inertia) {
      // The previous position is still the last recorded one, because UpdatePrevData runs further
      // down. Blending smooths uneven pointer movement: at 0.02 s and a follow rate of 10, the
      // velocity closes a fifth of the gap to the drag's speed.
      Vector2 dragVelocity = (content->anchoredPosition() - m_prevPosition) / dt;
      m_velocity = Vector2::Lerp(m_velocity, dragVelocity, dt * DragVelocityFollowRate());
    }
  }
  Vector2 anchored = content->anchoredPosition();
  // Comparing with the recorded state also catches changes made elsewhere, such as a resized view
  // or content moved directly by other code.
  if (!(m_viewBounds == m_prevViewBounds) || !(m_contentBounds == m_prevContentBounds) ||
      anchored != m_prevPosition) {
    UpdateScrollbars(offset);
    m_onValueChanged.Invoke(normalizedPosition());
    // Recorded after the handlers run, so a move a handler makes through SetNormalizedPosition is
    // not itself reported in the next frame.
    UpdatePrevData();
  }
  UpdateScrollbarVisibility();
  m_scrolling = false;
}

void ScrollRect::UpdatePrevData() {
  m_prevPosition = m_content ? m_content->anchoredPosition() : Vector2::zero;
  m_prevViewBounds = m_viewBounds;
  m_prevContentBounds = m_contentBounds;
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  if (Scrollbar* bar = m_horizontalScrollbar.Get()) {
    float content = m_contentBounds.size().x;
    // The handle shrinks while the content is past an edge: a view of 100 over content of 200
    // gives 0.5, but 0.35 with an overshoot of 30. Empty content fills the bar.
    bar->SetSize(content > 0.0f ? Mathf::Clamp01((m_viewBounds.size().x - std::fabs(offset.x)) / content)
                                : 1.0f);
    // Set without notifying, since the listener added above would otherwise call
    // SetNormalizedPosition in the middle of the update and could stop the glide.
    bar->SetValueWithoutNotify(horizontalNormalizedPosition());
  }
  if (Scrollbar* bar = m_verticalScrollbar.Get()) {
    float content = m_contentBounds.size().y;
    bar->SetSize(content > 0.0f ? Mathf::Clamp01((m_viewBounds.size().y - std::fabs(offset.y)) / content)
                                : 1.0f);
    bar->SetValueWithoutNotify(verticalNormalizedPosition());
  }
}

void ScrollRect::UpdateScrollbarVisibility() {
  auto apply = [](Scrollbar* bar, ScrollbarVisibility visibility, bool needed) {
    if (!bar) return;
    // Both hiding modes act alike here. An axis that is switched off counts as not needed, so its
    // bar hides too unless it is Permanent.
    bool show = visibility == ScrollbarVisibility::Permanent || needed;
    if (bar->gameObject().activeSelf() != show) bar->gameObject().SetActive(show);
  };
  apply(m_horizontalScrollbar.Get(), m_horizontalVisibility, m_horizontal && Scrolls(0));
  apply(m_verticalScrollbar.Get(), m_verticalVisibility, m_vertical && Scrolls(1));
}

}  // namespace Platform::UI
