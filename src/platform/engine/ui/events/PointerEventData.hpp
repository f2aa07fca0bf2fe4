#pragma once
// The records the event system hands to handlers: a raycast hit, and the state of one
// pointer (a touch or the mouse) as the event system tracks it from press to release.
// Plain data: handlers read and write the fields.

#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class Camera;
}

namespace Platform::UI {

class EventSystem;
class GraphicRaycaster;

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<GraphicRaycaster> module;
  float distance = 0.0f;   // from the event camera; 0 on overlay canvases
  float index = 0.0f;      // order in which the hit was found
  int depth = 0;           // drawing order within the root canvas: higher is on top
  int sortingLayer = 0;
  int sortingOrder = 0;    // the canvas's sorting order in effect
  Vector3 worldPosition;
  Vector3 worldNormal;
  Vector2 screenPosition;
  int displayIndex = 0;

  // Ranking keys the event system sorts by (see Canvas).
  bool overlay = true;
  int rootOrder = 0;
  float cameraDepth = 0.0f;
  const void* rootCanvas = nullptr;

  bool isValid() const { return module && gameObject; }
  void Clear() { *this = RaycastResult(); }
};

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* eventSystem = nullptr) : eventSystem(eventSystem) {}
  virtual ~BaseEventData() = default;

  // A handler that used the event says so; the event system resets it per step.
  void Use() noexcept { used = true; }
  void Reset() noexcept { used = false; }
  GameObject* selectedObject() const;

  EventSystem* eventSystem = nullptr;
  bool used = false;
};

AERORIG_ENUM(InputButton, int, (Left, 0), (Right, 1), (Middle, 2));

class PointerEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;

  // Pointer ids: touches are 0 and up; the mouse is -1 (it hovers between presses).
  int pointerId = 0;
  InputButton button = InputButton::Left;
  Vector2 position;       // screen pixels
  Vector2 delta;          // since the previous event of this pointer
  Vector2 pressPosition;
  Vector2 scrollDelta;
  float clickTime = 0.0f;  // unscaled time of the last press
  int clickCount = 0;      // presses on the same object less than 0.3 s apart
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  bool dragging = false;

  Ref<GameObject> pointerEnter;     // the object the pointer is over (the top hit)
  Ref<GameObject> lastPress;
  Ref<GameObject> rawPointerPress;  // the object pressed, handler or not
  Ref<GameObject> pointerPress;     // the object that took the press
  Ref<GameObject> pointerClick;     // the object that will get the click
  Ref<GameObject> pointerDrag;      // the object that takes the drag
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;  // pointerEnter and its ancestors that got the enter

  bool IsPointerMoving() const noexcept { return delta.sqrMagnitude() > 0.0f; }
  bool IsScrolling() const noexcept { return scrollDelta.sqrMagnitude() > 0.0f; }
  Camera* enterEventCamera() const;
  Camera* pressEventCamera() const;
};

}  // namespace Platform::UI
