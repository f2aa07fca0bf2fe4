/*
 * Wraps a message in a closure and hands it to the current synchronization context, or runs it at
 * once when there is none. Deliver looks the object up only when the closure runs, so one
 * destroyed after sending ends in a warning.
 */
#include "platform/vendors/store/SceneMessages.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/tasks/SynchronizationContext.hpp"

namespace Platform::Store {

namespace {

void Deliver(const std::string& objectName, const std::string& method, const std::string& text) {
  GameObject* object = GameObject::Find(objectName);
  if (!object) {
    Console::LogWarning("A native message for " + objectName + "." + method + " found no such object.");
    return;
  }
  bool received = false;
  // The call stands left of the || so that it is made for every receiver, even after one has
  // answered true.
  for (ISceneMessageReceiver* receiver : object->GetComponents<ISceneMessageReceiver>())
    received = receiver->ReceiveMessage(method, text) || received;
  if (!received) Console::LogWarning("A native message found no method " + method + " on " + objectName + ".");
}

}  // namespace

void SendSceneMessage(std::string objectName, std::string method, std::string text) {
  auto deliver = [objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
    Deliver(objectName, method, text);
  };
  if (SynchronizationContext* context = SynchronizationContext::Current())
    context->Post(std::move(deliver));
  else
    deliver();
}

}  // namespace Platform::Store
