#pragma once
// ExecuteEvents: how an event reaches its handlers.
//   Execute           every enabled handler of that kind on the target object
//   ExecuteHierarchy  the target, else its parent, and so on: the first object that has
//                     a handler of that kind takes the event (returned)
//   GetEventHandler   the object ExecuteHierarchy would deliver to, without delivering
// A component may re-dispatch an event it got to its ancestors by calling ExecuteHierarchy
// from its parent (a list item handing a drag on to the scroll view around it).
// Exceptions out of handlers are logged and the other handlers still run.

#include <vector>

#include "platform/engine/ui/events/EventHandlers.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/ObjectLifecycle.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Platform::UI {

class ExecuteEvents {
 public:
  template <typename Handler>
  using EventFunction = void (*)(Handler&, BaseEventData&);

  static void pointerEnterHandler(IPointerEnterHandler& h, BaseEventData& d);
  static void pointerExitHandler(IPointerExitHandler& h, BaseEventData& d);
  static void pointerDownHandler(IPointerDownHandler& h, BaseEventData& d);
  static void pointerUpHandler(IPointerUpHandler& h, BaseEventData& d);
  static void pointerClickHandler(IPointerClickHandler& h, BaseEventData& d);
  static void initializePotentialDrag(IInitializePotentialDragHandler& h, BaseEventData& d);
  static void beginDragHandler(IBeginDragHandler& h, BaseEventData& d);
  static void dragHandler(IDragHandler& h, BaseEventData& d);
  static void endDragHandler(IEndDragHandler& h, BaseEventData& d);
  static void dropHandler(IDropHandler& h, BaseEventData& d);
  static void scrollHandler(IScrollHandler& h, BaseEventData& d);
  static void selectHandler(ISelectHandler& h, BaseEventData& d);
  static void deselectHandler(IDeselectHandler& h, BaseEventData& d);

  // True when the object had at least one handler of that kind to call.
  template <typename Handler>
  static bool Execute(GameObject* target, BaseEventData& data, EventFunction<Handler> function) {
    if (!target) return false;
    std::vector<Ref<Component>> handlers;
    for (std::size_t i = 0; i < target->componentCount(); ++i) {
      Component& component = target->GetComponentAt(i);
      if (dynamic_cast<Handler*>(&component) && ShouldSend(component)) handlers.emplace_back(component);
    }
    for (auto& ref : handlers) {
      Component* component = ref.Get();
      if (!component || !ShouldSend(*component)) continue;
      Handler* handler = dynamic_cast<Handler*>(component);
      ObjectLifecycle::Guard(component, [&] { function(*handler, data); });
    }
    return !handlers.empty();
  }

  template <typename Handler>
  static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& data, EventFunction<Handler> function) {
    for (GameObject* object = root; object; object = Parent(*object))
      if (Execute<Handler>(object, data, function)) return object;
    return nullptr;
  }

  template <typename Handler>
  static bool CanHandleEvent(const GameObject* object) {
    if (!object) return false;
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
      Component& component = object->GetComponentAt(i);
      if (dynamic_cast<Handler*>(&component) && ShouldSend(component)) return true;
    }
    return false;
  }

  template <typename Handler>
  static GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* object = root; object; object = Parent(*object))
      if (CanHandleEvent<Handler>(object)) return object;
    return nullptr;
  }

 private:
  static bool ShouldSend(Component& component);
  static GameObject* Parent(const GameObject& object) {
    Transform* parent = object.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
  }
};

}  // namespace Platform::UI
