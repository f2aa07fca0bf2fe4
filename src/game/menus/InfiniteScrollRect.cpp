/*
 * Makes a horizontal row of items scroll without end: when an end is reached, the active item at
 * the far end moves to the near one and the row shifts by its width, so the others stay in place
 * on screen. Update sends the pointer to HandleInput, which drags the row and averages its speed;
 * on release that speed becomes rotateVelocity, which moves the row and decays. Update does
 * nothing unless Start has found a raycaster and canScroll is set, which CheckIfCanScroll decides
 * from the active items.
 */
#include "game/menus/InfiniteScrollRect.hpp"

#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/events/EventSystem.hpp"
#include "platform/engine/ui/events/GraphicRaycaster.hpp"

namespace SKV {

using Platform::UI::RectTransform;

namespace {

bool PrimaryDown() {
  const auto* mouse = Platform::Mouse::current();
  return mouse && mouse->button(Platform::MouseButton::Left).isPressed();
}

// A result that is not null has at least one touch, which is why callers may dereference the first
// one without a check.
const Platform::Touchscreen* Touches() {
  const auto* touches = Platform::Touchscreen::current();
  return touches && touches->touchCount() > 0 ? touches : nullptr;
}

}  // namespace

Platform::Transform* InfiniteScrollRect::Row() const {
  const auto* scroll = optionScroll.Get();
  RectTransform* content = scroll ? scroll->content() : nullptr;
  return content ? &content->transform() : nullptr;
}

void InfiniteScrollRect::Start() {
  if (auto* input = scrollRectInput.Get()) raycaster = input->GetComponentInParent<Platform::UI::GraphicRaycaster>();
}

void InfiniteScrollRect::CheckIfCanScroll() {
  Platform::Transform* row = Row();
  int active = 0;
  if (row)
    for (int i = 0; i < row->childCount(); ++i)
      if (row->GetChild(i).gameObject().activeSelf()) ++active;
  canScroll = static_cast<float>(active) >= minItems;
  if (auto* scroll = optionScroll.Get()) scroll->SetEnabled(canScroll);
  if (canScroll || !row) return;
  // A row too short to scroll is stopped and put back to x = 0, or it would stay wherever the last
  // drag left it; its y is kept.
  rotateVelocity = 0.0f;
  RectTransform& rect = RectTransform::Of(row->gameObject());
  rect.SetAnchoredPosition({0.0f, rect.anchoredPosition().y});
}

// Rotates the row, first child to the end, until the entry is the third child. With A B C D E and
// entry E, two moves give C D E A B. Inactive children count as places. An entry that is not in
// the row costs one full turn, which restores the original order.
void InfiniteScrollRect::FocusScrollOnEntry(const Platform::Transform& entry) {
  Platform::Transform* row = Row();
  if (!row) return;
  for (int moves = 0; moves < row->childCount(); ++moves) {
    if (row->childCount() > 2 && &row->GetChild(2) == &entry) return;
    row->GetChild(0).SetAsLastSibling();
  }
}

void InfiniteScrollRect::Update() {
  auto* scroll = optionScroll.Get();
  if (!canScroll || !scroll || !raycaster) return;
  const float frame = Platform::Time::deltaTime();
  // Touches go before the mouse, and the release branch is reached only when neither is down.
  if (const auto* touches = Touches()) {
    HandleInput(touches->touches().begin()->second);
    if (PrimaryDown()) HandleInput(Platform::Mouse::current()->position());
  } else if (PrimaryDown()) {
    HandleInput(Platform::Mouse::current()->position());
  } else if (panning) {
    panning = false;
    // The averaged drag speed carries on as free motion. Clearing the samples and their sum
    // together keeps totalVelocity equal to the sum of the list for the next drag.
    rotateVelocity = panVelocity;
    averageVelocities.clear();
    totalVelocity = 0.0f;
  }
  if (Platform::Transform* row = Row()) {
    RectTransform& rect = RectTransform::Of(row->gameObject());
    rect.SetAnchoredPosition(rect.anchoredPosition() + Platform::Vector2(rotateVelocity * frame, 0.0f));
  }
  // Dividing instead of subtracting slows the row without turning it round: with a frame of 0.02
  // and a friction of 5 the speed is multiplied by 1 / 1.1, about 0.91.
  if (rotateVelocity != 0.0f) rotateVelocity *= 1.0f / (frame * rotateFriction + 1.0f);
  // Moves the speed towards the default by the frame time's share of the gap: from 0 towards 50, a
  // frame of 0.02 adds 1. The clamp prevents overshooting on a frame longer than a second.
  if (defaultPanSpeed != 0.0f && rotateVelocity != defaultPanSpeed && !panning)
    rotateVelocity += (defaultPanSpeed - rotateVelocity) * Platform::Mathf::Clamp01(frame);
  const float at = scroll->horizontalNormalizedPosition();
  if (at <= 0.0f) WrapLastToFront();
  else if (at >= 1.0f) WrapFirstToBack();
}

void InfiniteScrollRect::HandleInput(Platform::Vector2 position) {
  // The first call of a press only tests whether the pointer is over the input area and notes
  // where; the row moves from the next call on. After a miss the test is repeated each frame while
  // the press lasts, so a pointer that slides onto the area starts the pan there.
  if (!panning) {
    auto* events = Platform::UI::EventSystem::current();
    auto* input = scrollRectInput.Get();
    if (!events || !input || !raycaster) return;
    Platform::UI::PointerEventData probe(events);
    probe.position = position;
    m_hits.clear();
    raycaster->Raycast(probe, m_hits);
    for (const auto& hit : m_hits)
      if (hit.gameObject.Get() == &input->gameObject()) {
        initialPosition = position;
        panning = true;
        return;
      }
    return;
  }
  Platform::Transform* row = Row();
  if (!row) return;
  RectTransform& rect = RectTransform::Of(row->gameObject());
  // While the pointer holds the row, only the drag below moves it; free motion resumes on release.
  rotateVelocity = 0.0f;
  const float width = static_cast<float>(Platform::Screen::width());
  // The pointer's path as a fraction of the screen, scaled to the row: 108 pixels on a 1080 wide
  // screen over a row of 2000 give 200. initialPosition then advances, so each delta covers one
  // call only.
  const float delta = width > 0.0f ? (position.x - initialPosition.x) / width * rect.rect().width : 0.0f;
  initialPosition = position;
  const float sample = delta * panRatio * scrollSensitivity;
  totalVelocity += sample;
  averageVelocities.push_front(sample);
  // New samples enter at the front, so index maxVelocities is the oldest once the list is one too
  // long. It has to leave the sum before it is erased.
  if (static_cast<int>(averageVelocities.size()) > maxVelocities) {
    totalVelocity -= averageVelocities[static_cast<std::size_t>(maxVelocities)];
    averageVelocities.erase(averageVelocities.begin() + maxVelocities);
  }
  panVelocity = totalVelocity / static_cast<float>(averageVelocities.size());
  rect.SetAnchoredPosition(rect.anchoredPosition() + Platform::Vector2(delta * 1.5f * scrollSensitivity, 0.0f));
}

void InfiniteScrollRect::WrapLastToFront() {
  Platform::Transform* row = Row();
  if (!row) return;
  // Searches from the end past inactive children and returns after one move, so at most one item
  // wraps per frame.
  for (int i = row->childCount() - 1; i >= 0; --i) {
    Platform::Transform& child = row->GetChild(i);
    if (!child.gameObject().activeSelf()) continue;
    child.SetAsFirstSibling();
    // An item added in front pushes the others right, so the row goes left by the same amount:
    // width 200 and itemShiftAmount 20 give -220. WrapFirstToBack does the reverse.
    Adjust(-(itemShiftAmount + RectTransform::Of(child.gameObject()).rect().width));
    return;
  }
}

void InfiniteScrollRect::WrapFirstToBack() {
  Platform::Transform* row = Row();
  if (!row) return;
  for (int i = 0; i < row->childCount(); ++i) {
    Platform::Transform& child = row->GetChild(i);
    if (!child.gameObject().activeSelf()) continue;
    child.SetAsLastSibling();
    Adjust(itemShiftAmount + RectTransform::Of(child.gameObject()).rect().width);
    return;
  }
}

void InfiniteScrollRect::Adjust(float amount) {
  if (amount == 0.0f) return;
  auto* scroll = optionScroll.Get();
  Platform::Transform* row = Row();
  if (!scroll || !row) return;
  RectTransform& rect = RectTransform::Of(row->gameObject());
  rect.SetAnchoredPosition(rect.anchoredPosition() + Platform::Vector2(amount, 0.0f));
  // A finger on the row keeps dragging it from where it now is.
  if (auto* events = Platform::UI::EventSystem::current(); events && (PrimaryDown() || Touches())) {
    Platform::UI::PointerEventData restart(events);
    restart.button = Platform::UI::InputButton::Left;
    if (const auto* touches = Touches()) {
      restart.position = touches->touches().begin()->second;
      Platform::Console::Log("Start scrolling");
    } else {
      // Without a touch, the condition above can only have held through PrimaryDown, so the mouse
      // exists here.
      restart.position = Platform::Mouse::current()->position();
    }
    scroll->OnBeginDrag(restart);
  }
  // Stops the scroll view's own motion; rotateVelocity is kept, so the row glides on after a wrap.
  scroll->StopMovement();
}

}  // namespace SKV
