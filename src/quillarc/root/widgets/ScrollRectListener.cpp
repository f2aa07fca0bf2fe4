/*
 * Turns a scroll view's velocity and pointer events into shared start and end announcements, and
 * switches buttons off between the two. A drag announces the start and leaves an end owed in
 * _pendingScrollEnd. That end comes from Update once the list rests with no press on it, or from
 * ScrollEndRoutine, which a press after a drag starts. Buttons subscribe while enabled and compare
 * the announcing listener with the lists they sit in.
 */
#include "quillarc/root/widgets/ScrollRectListener.hpp"

#include "platform/engine/core/Time.hpp"

namespace Quillarc {

namespace {

bool IsInside(const Platform::GameObject& object, const Platform::GameObject& ancestor) {
  for (const Platform::Transform* node = &object.transform(); node; node = node->parent())
    if (&node->gameObject() == &ancestor) return true;
  return false;
}

}  // namespace

Framework::LockFreeEvent<ScrollRectListener*>& ScrollRectListener::OnScrollStart() {
  static Framework::LockFreeEvent<ScrollRectListener*> event;
  return event;
}

Framework::LockFreeEvent<ScrollRectListener*>& ScrollRectListener::OnScrollEnd() {
  static Framework::LockFreeEvent<ScrollRectListener*> event;
  return event;
}

void ScrollRectListener::OnEnable() {
  _scrollRect = GetComponent<Platform::UI::ScrollRect>();
  // Squared once here, so a threshold changed later takes effect at the next enable.
  _lowVelocityThresholdSquare = _SnapToZeroVelocityThreshold * _SnapToZeroVelocityThreshold;
}

// Compares squares: with a threshold of 18 the limit is 324, so (10, 10) at 200 reads as zero and
// (15, 12) at 369 passes unchanged.
Platform::Vector2 ScrollRectListener::EffectiveVelocity() const {
  const Platform::UI::ScrollRect* view = _scrollRect.Get();
  if (!view) return Platform::Vector2::zero;
  const Platform::Vector2 velocity = view->velocity();
  return velocity.sqrMagnitude() < _lowVelocityThresholdSquare ? Platform::Vector2::zero : velocity;
}

// The pressed object is shared by all listeners, so a press on a list nested in this one also
// counts and holds back this one's end.
bool ScrollRectListener::PressedOnThisView() const {
  const Platform::GameObject* pressed = _currentPointerScroll.Get();
  return pressed && IsInside(*pressed, gameObject());
}

void ScrollRectListener::EndScroll() {
  // The flags fall before the event goes out, so subscribers already see IsMoving as false.
  _isMoving = false;
  _startedDrag = false;
  OnScrollEnd().InvokeEach([](std::exception_ptr) {}, this);
  _pendingScrollEnd = false;
}

void ScrollRectListener::Update() {
  if (!_scrollRect) return;
  const Platform::Vector2 velocity = EffectiveVelocity();
  if (velocity != Platform::Vector2::zero) _isMoving = true;
  const bool atRest = velocity.sqrMagnitude() < 1e-10f;
  if (atRest && !_isPointerDown && !PressedOnThisView() &&
      (_isMoving || _startedDrag || (_pendingScrollEnd && !_pendingInputCooldown)))
    EndScroll();
}

void ScrollRectListener::OnPointerDown(Platform::UI::PointerEventData&) {
  _isPointerDown = true;
  if (Platform::UI::ScrollRect* view = _scrollRect.Get()) view->StopMovement();
  // A press after a drag clears the two flags below, but _pendingScrollEnd keeps the end owed. The
  // new routine replaces one still running.
  if (_startedDrag) {
    if (m_scrollEnd) StopCoroutine(m_scrollEnd);
    m_scrollEnd = StartCoroutine(ScrollEndRoutine());
  }
  _isMoving = false;
  _startedDrag = false;
  _currentPointerScroll = &gameObject();
  OnScrollPressed.Invoke();
}

void ScrollRectListener::OnPointerUp(Platform::UI::PointerEventData&) {
  _isPointerDown = false;
  if (_currentPointerScroll == &gameObject()) _currentPointerScroll.Reset();
}

void ScrollRectListener::OnBeginDrag(Platform::UI::PointerEventData&) {
  _startedDrag = true;
  _isMoving = true;
  OnScrollStart().InvokeEach([](std::exception_ptr) {}, this);
  _pendingScrollEnd = true;
  OnScrollPressed.Invoke();
}

Platform::Routine ScrollRectListener::ScrollEndRoutine() {
  _pendingInputCooldown = true;
  co_await Platform::WaitForSecondsRealtime{kInputCooldownSeconds};
  _pendingInputCooldown = false;
  if (!_pendingScrollEnd || _isPointerDown || PressedOnThisView()) co_return;
  if (!_isMoving || EffectiveVelocity() == Platform::Vector2::zero) {
    EndScroll();
    co_return;
  }
  float waited = 0.0f;
  while (EffectiveVelocity() != Platform::Vector2::zero && waited < scrollSlowdownTimeout) {
    co_await Platform::WaitForNextFrame{};
    waited += Platform::Time::unscaledDeltaTime();
  }
  // Update may have announced the end during the wait; the flag prevents a second announcement.
  if (_pendingScrollEnd) EndScroll();
}

// --- buttons in moving lists ------------------------------------------------------------------

void DisableButtonOnScroll::OnEnable() {
  // Ends announced while this was disabled went unheard, so entries from before cannot be relied
  // on.
  _movingScrollParents.clear();
  _button = GetComponent<Platform::UI::Button>();
  _parentListener = GetComponentInParent<ScrollRectListener>(true);
  m_start = ScrollRectListener::OnScrollStart().Add([this](ScrollRectListener* listener) { DisableOnScroll(listener); });
  m_end = ScrollRectListener::OnScrollEnd().Add([this](ScrollRectListener* listener) { EnableOnScroll(listener); });
}

void DisableButtonOnScroll::OnDisable() {
  ScrollRectListener::OnScrollStart().Remove(m_start);
  ScrollRectListener::OnScrollEnd().Remove(m_end);
}

void DisableButtonOnScroll::SetReacting(bool reacting) {
  if (_button) _button->SetInteractable(reacting);
  if (_localFixScrollRect) _localFixScrollRect->SetEnabled(reacting);
}

void DisableButtonOnScroll::DisableOnScroll(ScrollRectListener* listener) {
  if (!gameObject().activeInHierarchy() || !listener) return;
  if (!listenToMultipleScrollRectListener) {
    if (listener == _parentListener.Get()) SetReacting(false);
    return;
  }
  if (!IsInside(gameObject(), listener->gameObject())) return;
  _movingScrollParents.insert(listener);
  SetReacting(false);
}

void DisableButtonOnScroll::EnableOnScroll(ScrollRectListener* listener) {
  if (!gameObject().activeInHierarchy() || !listener) return;
  if (!listenToMultipleScrollRectListener) {
    if (listener == _parentListener.Get()) SetReacting(true);
    return;
  }
  // With an inner and an outer list both moving, the first end leaves one entry and the button
  // stays off; the second empties the set and turns it on. An end whose start was not recorded is
  // ignored.
  if (_movingScrollParents.erase(listener) == 0) return;
  if (_movingScrollParents.empty()) SetReacting(true);
}

}  // namespace Quillarc
