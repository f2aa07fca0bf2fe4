/*
 * Runs a carousel over child rects, with a fractional scroll position in which whole numbers are
 * indices into _items. Drags move that position directly and leave a velocity behind; focus
 * requests set a velocity and a target index. Update turns velocity into movement, lets it decay,
 * snaps to an item, clamps, reports index changes and then lays the items out. A _targetIndex or
 * _startedDragAtIndex of -1 means there is none.
 */
#include "quillarc/root/widgets/ScrollFocusController.hpp"

#include <algorithm>
#include <cmath>

#include "kit/uikit/onboarding/PaginationControlsHandler.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "quillarc/root/widgets/AncestorHandlers.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc {

namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Zero counts as positive.
float SignOf(float value) { return value < 0.0f ? -1.0f : 1.0f; }

}  // namespace

// In the default rounding mode halves go to the even index: 0.5 gives 0 and 1.5 gives 2.
int ScrollFocusController::CurrentIndex() const { return static_cast<int>(std::nearbyint(_scrollPosition)); }

Platform::Vector2 ScrollFocusController::OwnSize() const {
  const Platform::UI::RectTransform* rect = Platform::UI::RectTransform::Find(gameObject());
  return rect ? Platform::Vector2(rect->rect().width, rect->rect().height) : Platform::Vector2::zero;
}

// --- layout -----------------------------------------------------------------------------------

void ScrollFocusController::UpdateLayoutScaling() {
  const Platform::Vector2 own = OwnSize();
  // An own size of zero, as when there is no rect, falls back to the base item size.
  const float W = own.x > 0.0f ? own.x : _baseItemWidth;
  const float H = own.y > 0.0f ? own.y : _baseItemHeight;
  float w = _baseItemWidth, h = _baseItemHeight;
  // Only the first item is measured, and its size stands for all the others.
  if (_dynamicRuntimeItemSizing && !_items.empty() && _items.front()) {
    const Platform::Rect first = _items.front()->rect();
    if (first.width > 0.0f) w = first.width;
    if (first.height > 0.0f) h = first.height;
  }
  // With H and W 400, a share of 0.8 and an item 300 by 200, the height gives 400 * 0.8 / 200 =
  // 1.6. The width would then be 480, over the allowed 320, so the scale drops to 320 / 300, about
  // 1.07. The base sizes must not be zero, since they are the fallback divisors.
  _centerScale = H * _centerScalePerc / h;
  // An item too wide at that scale is held to the share of the width its height would get.
  if (w * _centerScale > W * _centerScalePerc) _centerScale = W * _centerScalePerc / w;
  _sideScale = _centerScale * _sideScalePerc;
  _spacing = _spacingPerc * W;
  _sideStackSpacing = _stackPerc * W;
}

// The items keep the order they came in: the layout moves the focused item to the last
// sibling to draw it on top, so the children's order is the drawing order, not the carousel's.
void ScrollFocusController::UpdateItemCount() {
  const std::size_t before = _items.size();
  // Drops items that were destroyed or moved to another parent; new children are then appended
  // after the remaining ones, wherever they stand among the siblings.
  std::erase_if(_items, [this](const Platform::Ref<Platform::UI::RectTransform>& item) {
    return !item || item->transform().parent() != &transform();
  });
  for (int i = 0; i < transform().childCount(); ++i) {
    Platform::UI::RectTransform* child = &Platform::UI::RectTransform::Of(transform().GetChild(i).gameObject());
    if (std::find(_items.begin(), _items.end(), child) == _items.end()) _items.emplace_back(child);
  }
  // Only a net gain places the items at once. After a loss, Update eases the rest into their new
  // places.
  if (_items.size() > before) UpdateItemPositions(true);
  if (auto* pagination = _paginationControlsHandler.Get()) pagination->Initialise(ItemCount());
  // Called even when the index is the same, because the arrows also depend on the item count. The
  // focus event has its own test for a changed index.
  OnCurrentIndexChanged(CurrentIndex());
}

void ScrollFocusController::UpdateItemPositions(bool instant) {
  _sortedItems.clear();
  // Held to 1, so a long frame lands on the target instead of passing it. Unscaled time keeps the
  // motion going while game time is paused.
  const float step = Clamp01(Platform::Time::unscaledDeltaTime() * _animationSpeed);
  for (std::size_t i = 0; i < _items.size(); ++i) {
    Platform::UI::RectTransform* item = _items[i].Get();
    if (!item) {
      Framework::Log::Debug(this, "[UpdateItemPositions] Scroll controller \"{0}\" encountered a null item reference for index {1}",
                            gameObject().GetName(), static_cast<int>(i));
      continue;
    }
    // Signed distance from the focus in items: 0 is the focused one, -1 its left neighbour.
    const float t = static_cast<float>(i) - _scrollPosition;
    _sortedItems.emplace_back(item, t);
    // The curve's input is 1 at the focus and 0 from one item away onwards. Its output is clamped
    // too, which keeps the scale between the side and centre values.
    const float m = Clamp01(_scaleCurve.Evaluate(Clamp01(1.0f - std::fabs(t))));
    const float scale = (_sideScale + (_centerScale - _sideScale) * m) * _childAnimatorScale;
    const float left = -_spacing - std::max(0.0f, -1.0f - t) * _sideStackSpacing;
    const float right = _spacing + std::max(0.0f, t - 1.0f) * _sideStackSpacing;
    // Within one item of the focus x runs evenly between the two spacings; further out each item
    // adds one stack step. With spacing 100 and stack spacing 20, t = 0.5 gives 50, t = 2 gives
    // 120 and t = -3 gives -140.
    const Platform::Vector2 target(left + (right - left) * Clamp01((t + 1.0f) / 2.0f), 0.0f);
    const Platform::Vector3 targetScale(scale, scale, scale);
    if (instant) {
      item->SetAnchoredPosition(target);
      item->transform().SetLocalScale(targetScale);
    } else {
      const Platform::Vector2 position = item->anchoredPosition();
      item->SetAnchoredPosition(position + (target - position) * step);
      const Platform::Vector3 current = item->transform().localScale();
      item->transform().SetLocalScale(current + (targetScale - current) * step);
    }
  }
  // The focused item is drawn last.
  std::stable_sort(_sortedItems.begin(), _sortedItems.end(),
                   [](const auto& a, const auto& b) { return std::fabs(a.second) > std::fabs(b.second); });
  // Assigning places in ascending order leaves those already set undisturbed. With item 1 of three
  // focused, the siblings become 0, 2, 1.
  for (std::size_t place = 0; place < _sortedItems.size(); ++place)
    if (Platform::UI::RectTransform* item = _sortedItems[place].first.Get())
      item->transform().SetSiblingIndex(static_cast<int>(place));
}

void ScrollFocusController::ScaleUpChildren(float duration, float delay) {
  // This factor multiplies each scale in UpdateItemPositions, so the items shrink during the delay
  // as well and grow only once the tween starts. The tween's lambdas capture this; its target lets
  // OnDestroy kill it.
  _childAnimatorScale = 0.0f;
  Platform::Tweening::Tween::To([this] { return _childAnimatorScale; }, [this](float value) { _childAnimatorScale = value; },
                                1.0f, duration)
      .SetDelay(delay)
      .SetEase(Platform::Tweening::Ease::OutSine)
      .SetUpdate(true)
      .SetTarget(this);
}

void ScrollFocusController::SortElements(const std::vector<Platform::Ref<Platform::UI::RectTransform>>& items) {
  UpdateItemCount();
  // Moves each listed item to its place in the list and keeps the others in order: A B C D with
  // the list C, B becomes C B A D. An unknown item is skipped but still uses up its place.
  for (std::size_t place = 0; place < items.size(); ++place) {
    auto found = std::find(_items.begin(), _items.end(), items[place]);
    if (found == _items.end() || place >= _items.size()) continue;
    // Copied first, because erase invalidates found.
    Platform::Ref<Platform::UI::RectTransform> item = *found;
    _items.erase(found);
    _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(place), item);
  }
}

void ScrollFocusController::SortElementsByName() {
  UpdateItemCount();
  std::stable_sort(_items.begin(), _items.end(), [](const auto& a, const auto& b) {
    // Names compare as plain text, so "Item10" comes before "Item2". Equal names keep their order.
    return (a ? a->gameObject().GetName() : std::string()) < (b ? b->gameObject().GetName() : std::string());
  });
  UpdateItemPositions(true);
}

// --- life cycle and frames --------------------------------------------------------------------

void ScrollFocusController::Start() {
  // Scales and spacings come first, since placing the items reads them.
  UpdateLayoutScaling();
  UpdateItemCount();
  UpdateItemPositions(true);
  // Computed once, so a later change to _dragSensitivity does not reach the drag code by itself.
  _effectiveDragSensitivity = _dragSensitivity * DragBaseSensitivity;
  if (_previousPaginationButton) m_previousClick = _previousPaginationButton->onClick().Add([this] { FocusOnPreviousChild(); });
  if (_nextPaginationButton) m_nextClick = _nextPaginationButton->onClick().Add([this] { FocusOnNextChild(); });
  m_lastSize = OwnSize();
}

void ScrollFocusController::OnDestroy() {
  // The click handlers and the tween hold this, so all of them must end with the component.
  if (_previousPaginationButton) _previousPaginationButton->onClick().Remove(m_previousClick);
  if (_nextPaginationButton) _nextPaginationButton->onClick().Remove(m_nextClick);
  Platform::Tweening::Tween::Kill(this);
}

void ScrollFocusController::OnEnable() {
  UpdateItemCount();
  if (_sortByNameOnEnable) SortElementsByName();
  if (_forceEnableChildrenOnEnable) StartCoroutine(EnableChildrenOneByOne());
}

Platform::Routine ScrollFocusController::EnableChildrenOneByOne() {
  // Enables one child per frame. The bound stops a child that keeps being switched off from
  // holding the routine forever; the loop after it enables whatever is left in one go.
  for (int round = 0; round < 10000; ++round) {
    auto inactive = std::find_if(_items.begin(), _items.end(), [](const auto& item) { return item && !item->gameObject().activeSelf(); });
    if (inactive == _items.end()) co_return;
    co_await Platform::WaitForEndOfFrame{};
    (*inactive)->gameObject().SetActive(true);
  }
  for (const auto& item : _items)
    if (item) item->gameObject().SetActive(true);
}

void ScrollFocusController::ClampPosition() {
  // With no children the count gives -1, and the maximum keeps the upper bound from falling below
  // the lower one.
  const float last = std::max(0.0f, static_cast<float>(transform().childCount() - 1));
  _scrollPosition = std::clamp(_scrollPosition, 0.0f, last);
}

void ScrollFocusController::Update() {
  // An inactive controller stops the layout as well as the scrolling.
  if (!IsActive) return;
  const float dt = Platform::Time::unscaledDeltaTime();
  if (const Platform::Vector2 size = OwnSize(); size != m_lastSize) {
    m_lastSize = size;
    UpdateLayoutScaling();
  }
  // While this flag is set, changed layout percentages take effect every frame.
  if (_isModifying) UpdateLayoutScaling();
  if (ItemCount() != transform().childCount()) UpdateItemCount();

  // During a drag OnDrag owns the position, so coasting and snapping wait for its end.
  if (_canScroll && !_isDragging) {
    if (std::fabs(_scrollVelocity) > 0.001f) {
      if (_targetIndex >= 0) {
        // Near a requested item, do not shoot past it.
        const float remaining = static_cast<float>(_targetIndex) - (_scrollPosition + _scrollVelocity * dt);
        // A remaining distance whose sign differs from the velocity means this frame would pass
        // the target. With target 3, position 2.9, velocity 10 and dt 0.02, the move ends at 3.1
        // and remaining is -0.1; a lock threshold of 0.05 then cuts the velocity to min(5, 0.05) =
        // 0.05.
        if (SignOf(remaining) != SignOf(_scrollVelocity) && std::fabs(remaining) > _paginationLockThreshold)
          _scrollVelocity = SignOf(_scrollVelocity) * std::min(std::fabs(_scrollVelocity) / 2.0f, _paginationLockThreshold);
      }
      _scrollPosition += _scrollVelocity * dt;
      // The factor applies once per frame, whatever dt is. Falling below the minimum zeroes the
      // velocity, which starts the snap on the next frame.
      _scrollVelocity *= _runningPaginationWithoutTouch ? _paginationInertia : _inertia;
      if (std::fabs(_scrollVelocity) < _inertiaMinThreshold) _scrollVelocity = 0.0f;
      if (std::fabs(_scrollVelocity) > _inertiaMaxThreshold) _scrollVelocity = SignOf(_scrollVelocity) * _inertiaMaxThreshold;
    } else {
      float anchor = std::nearbyint(_scrollPosition);
      // A short drag can still move on by one item while the nearest index is the one it began at.
      // With a threshold of 0.2, a drag from 2 released at 2.3 snaps to 3, and one released at 2.1
      // returns to 2.
      if (_startedDragAtIndex == static_cast<int>(anchor)) {
        const float offset = _scrollPosition - anchor;
        if (offset > _skipToNextIndexThreshold)
          anchor += 1.0f;
        else if (offset < -_skipToNextIndexThreshold)
          anchor -= 1.0f;
      }
      _scrollPosition += (anchor - _scrollPosition) * Clamp01(dt * _snapSpeed);
      // The easing only approaches the anchor, so the last 0.001 is closed here. Arrival also ends
      // the drag and any focus request.
      if (std::fabs(_scrollPosition - anchor) < 0.001f) {
        _scrollPosition = anchor;
        _startedDragAtIndex = -1;
        _targetIndex = -1;
      }
    }
  }
  if (_canScroll) {
    ClampPosition();
    // _previousIndex is updated after the call, because OnCurrentIndexChanged compares against it
    // to decide whether to raise the event.
    if (CurrentIndex() != _previousIndex) OnCurrentIndexChanged(CurrentIndex());
    _previousIndex = CurrentIndex();
  }
  UpdateItemPositions(false);
}

void ScrollFocusController::OnCurrentIndexChanged(int index) {
  // While a focus request runs, the items passed on the way are not announced: going from 0 to 3
  // raises the event for 3 alone. Pagination and arrows still follow each change.
  if (index != _previousIndex && (_targetIndex < 0 || index == _targetIndex)) OnFocusReachedChild.Invoke(index);
  if (auto* pagination = _paginationControlsHandler.Get()) pagination->OnSlideChanged(index);
  if (_previousPaginationButton) _previousPaginationButton->gameObject().SetActive(index > 0);
  if (_nextPaginationButton) _nextPaginationButton->gameObject().SetActive(index < ItemCount() - 1);
}

// --- focus requests ---------------------------------------------------------------------------

void ScrollFocusController::FocusOnChildIndex(int index) {
  if (index < 0) return;
  _targetIndex = index;
  // Speed grows with distance, so an item three places away starts three times as fast as a
  // neighbour. For the current item it is zero, and Update goes straight to the snap.
  _scrollVelocity = _focusSensitivity * static_cast<float>(index - CurrentIndex()) * FocusVelocity;
  _runningPaginationWithoutTouch = true;
}

void ScrollFocusController::FocusOnChild(const Platform::UI::RectTransform& child) {
  // Searches _items, because the layout changes sibling indices; a rect not in the carousel is
  // ignored.
  for (std::size_t i = 0; i < _items.size(); ++i)
    if (_items[i] == &child) return FocusOnChildIndex(static_cast<int>(i));
}

void ScrollFocusController::FocusOnChildName(const std::string& name) {
  // The first match in carousel order wins when names repeat.
  for (std::size_t i = 0; i < _items.size(); ++i)
    if (_items[i] && _items[i]->gameObject().GetName() == name) return FocusOnChildIndex(static_cast<int>(i));
}

void ScrollFocusController::FocusOnNextChild() {
  // Counts from the item nearest now, not from a pending target: a second call at position 0.3
  // asks for item 1 again.
  if (CurrentIndex() < ItemCount() - 1) FocusOnChildIndex(CurrentIndex() + 1);
}

void ScrollFocusController::FocusOnPreviousChild() {
  if (CurrentIndex() >= 1) FocusOnChildIndex(CurrentIndex() - 1);
}

void ScrollFocusController::FocusOnEnd() {
  if (ItemCount() > 0) FocusOnChildIndex(ItemCount() - 1);
}

void ScrollFocusController::FocusOnIndicator(const Platform::Transform& indicator) {
  // The indicator's place among its siblings is taken as the item index, so indicators must stand
  // in carousel order.
  FocusOnChildIndex(indicator.GetSiblingIndex());
}

void ScrollFocusController::OnIndicatorPressed(const Platform::Transform& indicator) {
  const Platform::Transform* parent = indicator.parent();
  // Only the last indicator raises the event, and nothing scrolls here.
  if (parent && indicator.GetSiblingIndex() == parent->childCount() - 1) OnChildIndicatorPressedUpdate.Invoke(true);
}

// --- dragging ---------------------------------------------------------------------------------

void ScrollFocusController::OnInitializePotentialDrag(Platform::UI::PointerEventData& eventData) {
  // Passed on for every press, since the direction that decides who takes the drag is known only
  // in OnBeginDrag.
  ForAncestorHandlers<Platform::UI::IInitializePotentialDragHandler>(
      gameObject(), [&](auto& handler) { handler.OnInitializePotentialDrag(eventData); });
}

void ScrollFocusController::OnBeginDrag(Platform::UI::PointerEventData& eventData) {
  // A mostly vertical drag in a nested carousel goes to the ancestors, and the flag keeps the
  // whole gesture there until OnEndDrag. Equal deltas stay here.
  if (std::fabs(eventData.delta.x) < std::fabs(eventData.delta.y) && _isNested) {
    ForAncestorHandlers<Platform::UI::IBeginDragHandler>(gameObject(), [&](auto& handler) { handler.OnBeginDrag(eventData); });
    _doForParents = true;
    return;
  }
  _isDragging = true;
  // Taking hold cancels coasting and any focus request; the index is kept for the snap's
  // short-drag rule.
  _startedDragAtIndex = CurrentIndex();
  _scrollVelocity = 0.0f;
  _lastDragPosition = eventData.position;
  _runningPaginationWithoutTouch = false;
  _targetIndex = -1;
}

void ScrollFocusController::OnDrag(Platform::UI::PointerEventData& eventData) {
  if (_doForParents) {
    ForAncestorHandlers<Platform::UI::IDragHandler>(gameObject(), [&](auto& handler) { handler.OnDrag(eventData); });
    return;
  }
  const float dx = eventData.position.x - _lastDragPosition.x;
  // Dragging left raises the position: dx = -50 at sensitivity 0.01 adds 0.5, and with dt 0.02
  // leaves a velocity of 25 items per second.
  _scrollPosition -= dx * _effectiveDragSensitivity;
  ClampPosition();
  const float dt = Platform::Time::unscaledDeltaTime();
  _scrollVelocity = dt > 0.0f ? -dx * _effectiveDragSensitivity / dt : 0.0f;
  _lastDragPosition = eventData.position;
}

void ScrollFocusController::OnEndDrag(Platform::UI::PointerEventData& eventData) {
  if (_doForParents) {
    ForAncestorHandlers<Platform::UI::IEndDragHandler>(gameObject(), [&](auto& handler) { handler.OnEndDrag(eventData); });
    _doForParents = false;
    return;
  }
  // The last velocity stays, so Update coasts on from it before snapping.
  _isDragging = false;
}

}  // namespace Quillarc
