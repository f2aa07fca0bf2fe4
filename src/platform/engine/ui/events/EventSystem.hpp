#pragma once
// EventSystem: turns pointer input into handler calls on interface objects, keeps the
// selected object, and raycasts the canvases.
//
// Input is injected (by tests and by the program's input layer) and queued; the input phase
// at the start of the next frame (see CanvasSystem) processes the queue in order, one step
// per injected event, each with its own raycast:
//   down   the top hit (its nearest handler up the hierarchy) gets OnPointerDown; the
//          nearest drag handler gets OnInitializePotentialDrag; a touch enters the objects
//          it is over
//   move   enter/exit as the pointer crosses objects (the mouse hovers; a touch only while
//          pressed); while pressed, a move of at least pixelDragThreshold from the press
//          starts a drag: OnBeginDrag, then OnDrag on every move (the pressed object, when
//          it is not the dragged one, gets OnPointerUp and loses its click)
//   up     an up at a new position first moves there; then OnPointerUp to the pressed
//          object, OnPointerClick when the click handler under the pointer is the one
//          pressed, OnDrop and OnEndDrag after a drag; a touch then exits everything
//   scroll OnScroll to the nearest scroll handler under the point
// Pointer ids: touches 0 and up, the mouse -1. Text and editing keys go to the selected
// object's ITextInputHandler.
//
// The current event system is the first one enabled (per engine).

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/events/EventHandlers.hpp"
#include "platform/engine/ui/events/PointerEventData.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {

class GraphicRaycaster;

class EventSystem final : public Behaviour {
 public:
  static EventSystem* current();

  int pixelDragThreshold() const noexcept { return m_pixelDragThreshold; }
  void SetPixelDragThreshold(int pixels) noexcept { m_pixelDragThreshold = pixels; }
  GameObject* firstSelectedGameObject() const noexcept { return m_firstSelected.Get(); }
  void SetFirstSelectedGameObject(GameObject* object) noexcept { m_firstSelected = object; }

  GameObject* currentSelectedGameObject() const noexcept { return m_selected.Get(); }
  // Deselects the current object (OnDeselect) and selects this one (OnSelect). Selecting
  // from inside a select or deselect handler is refused with an error.
  void SetSelectedGameObject(GameObject* selected, BaseEventData* eventData = nullptr);
  bool alreadySelecting() const noexcept { return m_selecting; }

  // Every hit of every enabled raycaster at eventData.position, best first.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults);
  // Whether the pointer (any pointer, without an id) is over an interface object.
  bool IsPointerOverGameObject() const;
  bool IsPointerOverGameObject(int pointerId) const;

  void InjectPointerDown(Vector2 screenPosition, int pointerId = 0, InputButton button = InputButton::Left);
  void InjectPointerMove(Vector2 screenPosition, int pointerId = 0);
  void InjectPointerUp(Vector2 screenPosition, int pointerId = 0);
  void InjectScroll(Vector2 screenPosition, Vector2 scrollDelta);
  void InjectText(std::string text);
  void InjectKey(TextInputKey key);

  // The event system's record of a pointer, or null before its first event.
  const PointerEventData* GetPointerEventData(int pointerId) const;
  bool IsPointerPressed(int pointerId) const;

  // The input phase: processes what was injected since the last one.
  void Process();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class Kind { Down, Move, Up, Scroll, Text, Key };
  struct Injected {
    Kind kind = Kind::Down;
    Vector2 position{};
    Vector2 scroll{};
    int pointerId = 0;
    InputButton button = InputButton::Left;
    std::string text{};
    TextInputKey key = TextInputKey::Submit;
  };
  struct Pointer {
    std::unique_ptr<PointerEventData> data;
    bool pressed = false;
  };

  Pointer& PointerFor(int pointerId);
  GameObject* RaycastTop(PointerEventData& data);
  void Press(Pointer& pointer, Vector2 position, InputButton button);
  void Move(Pointer& pointer, Vector2 position);
  void Release(Pointer& pointer, Vector2 position);
  void Drag(PointerEventData& data);
  void Scroll(Vector2 position, Vector2 delta);
  void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget);
  void DeselectIfSelectionChanged(GameObject* over, BaseEventData& data);
  void DeliverText(const Injected& event);

  int m_pixelDragThreshold = 10;
  Ref<GameObject> m_firstSelected;
  Ref<GameObject> m_selected;
  bool m_selecting = false;
  std::vector<Injected> m_queue;
  std::vector<Injected> m_processing;
  std::vector<Pointer> m_pointers;
  std::vector<RaycastResult> m_results;  // reused by every step
  std::vector<Ref<GraphicRaycaster>> m_raycasters;
};

}  // namespace Platform::UI
