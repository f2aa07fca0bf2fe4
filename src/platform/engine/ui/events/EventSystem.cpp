/*
 * Queues injected input and, once per input phase, turns it into handler calls. Process swaps the
 * queue out and sends each event to Press, Move, Release, Scroll or DeliverText. The pointer steps
 * raycast first, store the hit in that pointer's PointerEventData, and then call handlers through
 * ExecuteEvents. That record lives on between events: what Press writes there, such as the
 * pressed, clicked and dragged objects, decides what Drag and Release do later. Handlers run
 * synchronously and may change the scene, so objects are held through Ref and looked up again.
 */
#include "platform/engine/ui/events/EventSystem.hpp"

#include <algorithm>

#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/ui/CanvasSystem.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/ui/events/ExecuteEvents.hpp"
#include "platform/engine/ui/events/GraphicRaycaster.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Platform::UI {

// --- the event records' helpers ---------------------------------------------------------------

GameObject* BaseEventData::selectedObject() const { return eventSystem ? eventSystem->currentSelectedGameObject() : nullptr; }

Camera* PointerEventData::enterEventCamera() const {
  GraphicRaycaster* module = pointerCurrentRaycast.module.Get();
  return module ? module->eventCamera() : nullptr;
}

// Uses the raycast saved at press time, so the camera stays that of the pressed canvas while a
// drag crosses others. Null when the press hit nothing.
Camera* PointerEventData::pressEventCamera() const {
  GraphicRaycaster* module = pointerPressRaycast.module.Get();
  return module ? module->eventCamera() : nullptr;
}

namespace {

constexpr float kDoubleClickSeconds = 0.3f;

bool IsMouse(int pointerId) { return pointerId < 0; }

GameObject* ParentOf(GameObject* object) {
  Transform* parent = object ? object->transform().parent() : nullptr;
  return parent ? &parent->gameObject() : nullptr;
}

// An object counts as its own ancestor here: for a parent and its child the result is the parent.
// Null when either is null or they share no ancestor.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (GameObject* x = a; x; x = ParentOf(x))
    for (GameObject* y = b; y; y = ParentOf(y))
      if (x == y) return x;
  return nullptr;
}

// Overlay before camera-seen canvases; then sorting order; then the later root canvas;
// then, within one root canvas, the later-drawn graphic; then the nearer hit; then the
// order found.
bool Before(const RaycastResult& a, const RaycastResult& b) {
  if (a.overlay != b.overlay) return a.overlay;
  if (!a.overlay && a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  // Depth is compared only within one root canvas. Hits on different camera-seen canvases that tie
  // so far are decided by distance, while overlays first compare rootOrder.
  if (a.rootCanvas != b.rootCanvas) {
    if (a.overlay && a.rootOrder != b.rootOrder) return a.rootOrder > b.rootOrder;
  } else if (a.depth != b.depth) {
    return a.depth > b.depth;
  }
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.index < b.index;
}

}  // namespace

// --- registry and selection -------------------------------------------------------------------

EventSystem* EventSystem::current() {
  CanvasSystem* system = CanvasSystem::Find();
  return system ? system->currentEventSystem() : nullptr;
}

void EventSystem::OnEnable() { CanvasSystem::Current().Register(*this); }

void EventSystem::OnDisable() {
  if (CanvasSystem* system = CanvasSystem::Find()) system->Unregister(*this);
  // Input still waiting is dropped, so it is not replayed when the system is enabled again. The
  // selection and the pointer records are kept.
  m_queue.clear();
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* eventData) {
  if (m_selecting) {
    Console::LogError(std::string("Attempting to select ") + (selected ? selected->GetName() : std::string("null")) +
                          " while already selecting an object.",
                      this);
    return;
  }
  if (selected == m_selected.Get()) return;
  // Both handlers below run inside this call, so the flag makes a nested selection fail instead of
  // interleaving with this one. During OnDeselect the current selection is still the old object;
  // during OnSelect it is already the new one.
  m_selecting = true;
  BaseEventData own(this);
  BaseEventData& data = eventData ? *eventData : own;
  ExecuteEvents::Execute<IDeselectHandler>(m_selected.Get(), data, ExecuteEvents::deselectHandler);
  m_selected = selected;
  ExecuteEvents::Execute<ISelectHandler>(selected, data, ExecuteEvents::selectHandler);
  m_selecting = false;
}

void EventSystem::DeselectIfSelectionChanged(GameObject* over, BaseEventData& data) {
  // Looks up the hierarchy, so pressing a child of the selected object, such as its label, keeps
  // the selection. Pressing empty space gives null and clears it. The new object is not selected
  // here.
  GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
  if (selectable != m_selected.Get()) SetSelectedGameObject(nullptr, &data);
}

// --- raycasts ---------------------------------------------------------------------------------

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) {
  raycastResults.clear();
  CanvasSystem* system = CanvasSystem::Find();
  if (!system) return;
  // Raycasters may come and go while others are asked (a handler is not called here, but
  // a graphic's raycast filter could be anything): ask a snapshot.
  std::vector<Ref<GraphicRaycaster>> local;
  // The member buffer saves an allocation per raycast. It is non-empty only while an outer call is
  // walking it, so a nested RaycastAll falls back to the local vector and leaves the outer loop's
  // list alone.
  std::vector<Ref<GraphicRaycaster>>& raycasters = m_raycasters.empty() ? m_raycasters : local;
  raycasters.assign(system->raycasters().begin(), system->raycasters().end());
  for (auto& ref : raycasters)
    if (GraphicRaycaster* raycaster = ref.Get(); raycaster && raycaster->IsActive())
      raycaster->Raycast(eventData, raycastResults);
  raycasters.clear();
  // The ranking ends on the order found, so it is total and a plain sort is stable enough.
  std::sort(raycastResults.begin(), raycastResults.end(), Before);
}

bool EventSystem::IsPointerOverGameObject() const {
  for (const Pointer& pointer : m_pointers)
    if (pointer.data->pointerEnter) return true;
  return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* data = GetPointerEventData(pointerId);
  return data && data->pointerEnter;
}

const PointerEventData* EventSystem::GetPointerEventData(int pointerId) const {
  for (const Pointer& pointer : m_pointers)
    if (pointer.data->pointerId == pointerId) return pointer.data.get();
  return nullptr;
}

bool EventSystem::IsPointerPressed(int pointerId) const {
  for (const Pointer& pointer : m_pointers)
    if (pointer.data->pointerId == pointerId) return pointer.pressed;
  return false;
}

EventSystem::Pointer& EventSystem::PointerFor(int pointerId) {
  for (Pointer& pointer : m_pointers)
    if (pointer.data->pointerId == pointerId) return pointer;
  // Adding may move the Pointer entries, so a Pointer reference is good only until the next new
  // id; the PointerEventData behind the unique_ptr keeps its address. Records stay after release
  // because the click count needs lastPress and clickTime from the previous press.
  Pointer& added = m_pointers.emplace_back();
  added.data = std::make_unique<PointerEventData>(this);
  added.data->pointerId = pointerId;
  return added;
}

GameObject* EventSystem::RaycastTop(PointerEventData& data) {
  RaycastAll(data, m_results);
  // With no hit the stored raycast is reset, so that a hit from an earlier step does not linger.
  data.pointerCurrentRaycast = m_results.empty() ? RaycastResult() : m_results.front();
  m_results.clear();
  return data.pointerCurrentRaycast.gameObject.Get();
}

// --- injection --------------------------------------------------------------------------------

void EventSystem::InjectPointerDown(Vector2 screenPosition, int pointerId, InputButton button) {
  m_queue.push_back({.kind = Kind::Down, .position = screenPosition, .pointerId = pointerId, .button = button});
}

void EventSystem::InjectPointerMove(Vector2 screenPosition, int pointerId) {
  m_queue.push_back({.kind = Kind::Move, .position = screenPosition, .pointerId = pointerId});
}

// Takes no button, since a pointer holds one press at a time and the record still has the button
// from the press.
void EventSystem::InjectPointerUp(Vector2 screenPosition, int pointerId) {
  m_queue.push_back({.kind = Kind::Up, .position = screenPosition, .pointerId = pointerId});
}

void EventSystem::InjectScroll(Vector2 screenPosition, Vector2 scrollDelta) {
  m_queue.push_back({.kind = Kind::Scroll, .position = screenPosition, .scroll = scrollDelta, .pointerId = -1});
}

void EventSystem::InjectText(std::string text) {
  m_queue.push_back({.kind = Kind::Text, .text = std::move(text)});
}

void EventSystem::InjectKey(TextInputKey key) {
  m_queue.push_back({.kind = Kind::Key, .key = key});
}

// --- the input phase --------------------------------------------------------------------------

void EventSystem::Process() {
  if (m_queue.empty()) return;
  // Handlers may inject more: those wait for the next input phase.
  m_processing.swap(m_queue);
  // A handler may destroy this event system. The ref then turns empty, and neither the loop nor
  // the cleanup may touch members after that. If it was only disabled, the remaining events are
  // discarded.
  Ref<EventSystem> self(*this);
  for (const Injected& event : m_processing) {
    if (!self || !isActiveAndEnabled()) break;
    switch (event.kind) {
      case Kind::Down:
        Press(PointerFor(event.pointerId), event.position, event.button);
        break;
      case Kind::Move:
        Move(PointerFor(event.pointerId), event.position);
        break;
      case Kind::Up:
        Release(PointerFor(event.pointerId), event.position);
        break;
      case Kind::Scroll:
        Scroll(event.position, event.scroll);
        break;
      case Kind::Text:
      case Kind::Key:
        DeliverText(event);
        break;
    }
  }
  // Must be empty before the next swap, or events already handled would return to the queue.
  if (self) m_processing.clear();
}

void EventSystem::Press(Pointer& pointer, Vector2 position, InputButton button) {
  if (pointer.pressed) Release(pointer, pointer.data->position);  // a second press without a release
  PointerEventData& data = *pointer.data;
  data.Reset();
  data.button = button;
  data.position = position;
  data.delta = Vector2::zero;
  GameObject* over = RaycastTop(data);

  data.eligibleForClick = true;
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  DeselectIfSelectionChanged(over, data);
  // Enter handlers run before OnPointerDown. For a touch this is the first chance to enter, as
  // Move ignores touches that are not pressed.
  if (data.pointerEnter.Get() != over) HandlePointerExitAndEnter(data, over);

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data, ExecuteEvents::pointerDownHandler);
  GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // An object that handles clicks but not presses still becomes the pressed object, so it can
  // count repeated clicks.
  if (!pressed) pressed = click;
  float now = Time::unscaledTime();
  // Presses are timed from press to press. On one object, presses at 1.0 s and 1.2 s give a count
  // of 2; another at 1.6 s is 0.4 s later and starts again at 1.
  if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < kDoubleClickSeconds)
    ++data.clickCount;
  else
    data.clickCount = 1;
  data.clickTime = now;
  data.pointerPress = pressed;
  data.rawPointerPress = over;
  data.pointerClick = click;
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  // Runs after useDragThreshold was set to true, so the drag handler can turn it off for this
  // press, as Slider does.
  if (GameObject* drag = data.pointerDrag.Get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, data, ExecuteEvents::initializePotentialDrag);
  // Set last, so IsPointerPressed still reports false to the handlers called during the press.
  pointer.pressed = true;
}

void EventSystem::Move(Pointer& pointer, Vector2 position) {
  PointerEventData& data = *pointer.data;
  data.Reset();
  // The delta needs the old position, so it is taken before the position is overwritten.
  data.delta = position - data.position;
  data.position = position;
  GameObject* over = RaycastTop(data);
  if (pointer.pressed || IsMouse(data.pointerId)) HandlePointerExitAndEnter(data, over);
  if (pointer.pressed) Drag(data);
}

void EventSystem::Drag(PointerEventData& data) {
  GameObject* drag = data.pointerDrag.Get();
  if (!data.IsPointerMoving() || !drag) return;
  if (!data.dragging) {
    float threshold = static_cast<float>(m_pixelDragThreshold);
    // Squared lengths avoid a square root. With a threshold of 10, moving from (100, 100) to (106,
    // 108) gives 36 + 64 = 100, which just starts the drag; moving by (5, 5) gives 50 and does
    // not.
    bool far = (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
    if (!data.useDragThreshold || far) {
      ExecuteEvents::Execute<IBeginDragHandler>(drag, data, ExecuteEvents::beginDragHandler);
      data.dragging = true;
    }
  }
  if (!data.dragging) return;
  // Dragging a parent from a pressed child cancels the child's press. Clearing pointerPress also
  // leaves lastPress null after release, so the next press counts as 1. When one object takes both
  // press and drag, as a slider can, it keeps its press and may still be clicked.
  if (data.pointerPress.Get() != data.pointerDrag.Get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data, ExecuteEvents::pointerUpHandler);
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), data, ExecuteEvents::dragHandler);
}

void EventSystem::Release(Pointer& pointer, Vector2 position) {
  if (!pointer.pressed) {
    Move(pointer, position);
    return;
  }
  // The final move lets a drag reach, or even begin at, the release point. Its handlers may alter
  // the scene, so the raycast is repeated below.
  if (position != pointer.data->position) Move(pointer, position);
  PointerEventData& data = *pointer.data;
  data.Reset();
  data.delta = Vector2::zero;
  GameObject* over = RaycastTop(data);

  // Goes to the object that was pressed, wherever the pointer is now; only the click depends on
  // what is under it.
  ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data, ExecuteEvents::pointerUpHandler);
  GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  if (click && data.pointerClick.Get() == click && data.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(click, data, ExecuteEvents::pointerClickHandler);
  // The drop comes before the end of the drag, while pointerDrag still names the dragged object
  // for the drop handler to read.
  if (data.pointerDrag && data.dragging)
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data, ExecuteEvents::dropHandler);

  data.eligibleForClick = false;
  // Saved before pointerPress is cleared, because the next Press compares against it to count
  // clicks.
  data.lastPress = data.pointerPress;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.pointerClick = nullptr;
  if (data.pointerDrag && data.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), data, ExecuteEvents::endDragHandler);
  data.dragging = false;
  data.pointerDrag = nullptr;
  pointer.pressed = false;

  if (IsMouse(data.pointerId)) {
    if (over != data.pointerEnter.Get()) HandlePointerExitAndEnter(data, over);
  } else {
    HandlePointerExitAndEnter(data, nullptr);
  }
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
  // Scrolling shares the mouse's record, so it also updates the mouse's position and hover. It
  // does not call Drag, even while the mouse is pressed.
  Pointer& pointer = PointerFor(-1);
  PointerEventData& data = *pointer.data;
  data.Reset();
  data.delta = position - data.position;
  data.position = position;
  data.scrollDelta = delta;
  GameObject* over = RaycastTop(data);
  HandlePointerExitAndEnter(data, over);
  GameObject* handler = ExecuteEvents::GetEventHandler<IScrollHandler>(over);
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(handler, data, ExecuteEvents::scrollHandler);
  // Cleared so that later events on this record do not carry an old scroll amount.
  data.scrollDelta = Vector2::zero;
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
  // pointerEnter also reads as null when the entered object is gone. Its ancestors may still be in
  // hovered, so they all get their exit before anything new is entered. The list is swapped out
  // first, so handlers cannot change it during the loop.
  if (!newEnterTarget || !data.pointerEnter) {
    std::vector<Ref<GameObject>> hovered;
    hovered.swap(data.hovered);
    for (auto& ref : hovered) ExecuteEvents::Execute<IPointerExitHandler>(ref.Get(), data, ExecuteEvents::pointerExitHandler);
    if (!newEnterTarget) {
      data.pointerEnter = nullptr;
      return;
    }
  }
  if (data.pointerEnter.Get() == newEnterTarget) return;

  // Moving from A to B under one Panel exits A and enters B, while Panel stays hovered and hears
  // nothing. Moving from Panel onto its child A only enters A.
  GameObject* commonRoot = FindCommonRoot(data.pointerEnter.Get(), newEnterTarget);
  for (GameObject* t = data.pointerEnter.Get(); t && t != commonRoot; t = ParentOf(t)) {
    ExecuteEvents::Execute<IPointerExitHandler>(t, data, ExecuteEvents::pointerExitHandler);
    std::erase_if(data.hovered, [t](const Ref<GameObject>& h) { return h.Get() == t; });
  }
  // Set before the enter handlers run, so they already see the new target.
  data.pointerEnter = newEnterTarget;
  for (GameObject* t = newEnterTarget; t && t != commonRoot; t = ParentOf(t)) {
    ExecuteEvents::Execute<IPointerEnterHandler>(t, data, ExecuteEvents::pointerEnterHandler);
    data.hovered.emplace_back(t);
  }
}

void EventSystem::DeliverText(const Injected& event) {
  GameObject* selected = m_selected.Get();
  if (!selected) return;
  // Collected first because a handler may add, remove or destroy components. Each is checked again
  // just before its call, so one disabled by an earlier handler is skipped. Only the selected
  // object itself is asked, not its parents.
  std::vector<Ref<Component>> handlers;
  for (std::size_t i = 0; i < selected->componentCount(); ++i) {
    Component& component = selected->GetComponentAt(i);
    if (dynamic_cast<ITextInputHandler*>(&component)) handlers.emplace_back(component);
  }
  for (auto& ref : handlers) {
    Component* component = ref.Get();
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    // Components that are not Behaviours have no enabled state to check, so they are called as
    // long as they exist.
    if (!component || (behaviour && !behaviour->isActiveAndEnabled())) continue;
    auto* handler = dynamic_cast<ITextInputHandler*>(component);
    ObjectLifecycle::Guard(component, [&] {
      if (event.kind == Kind::Text)
        handler->OnTextInput(event.text);
      else
        handler->OnTextKey(event.key);
    });
  }
}

}  // namespace Platform::UI
