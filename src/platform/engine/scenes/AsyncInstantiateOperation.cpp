/*
 * Queues the building of a template's copies on the main thread and reports through a shared
 * operation. The queued task fills the result and then calls Complete, which marks the operation
 * done and runs the waiting handlers.
 */
#include "platform/engine/scenes/AsyncInstantiateOperation.hpp"

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/ObjectLifecycle.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Platform {

void AsyncInstantiateOperation::OnCompleted(std::function<void(AsyncInstantiateOperation&)> handler) {
  if (!handler) return;
  if (m_done)
    ObjectLifecycle::Guard(nullptr, [&] { handler(*this); });
  else
    m_completed.Add(std::move(handler));
}

void AsyncInstantiateOperation::Complete() {
  // Set before the handlers run, so one that subscribes again from inside a handler is called at
  // once instead of joining the list being cleared.
  m_done = true;
  m_completed.InvokeEach([](std::exception_ptr error) { ObjectLifecycle::LogException(error, nullptr); }, *this);
  m_completed.Clear();
}

std::shared_ptr<AsyncInstantiateOperation> InstantiateAsync(const Template& original, Transform* parent) {
  return InstantiateAsync(original, 1, parent);
}

std::shared_ptr<AsyncInstantiateOperation> InstantiateAsync(const Template& original, int count, Transform* parent) {
  Engine& engine = Engine::Require();
  auto operation = std::make_shared<AsyncInstantiateOperation>();
  const bool hasParent = parent != nullptr;
  // The task holds its own copy of the template and shares the operation, so the caller may drop
  // both.
  engine.mainThreadQueue().Post(
      [operation, original, count, hasParent, parentRef = Ref<Transform>(parent)] {
        for (int i = 0; i < count; ++i) {
          Transform* target = parentRef.Get();
          // Checked before each copy, because building one may tear the parent down; copies
          // already built stay in the result. hasParent tells a lost parent from a request that
          // never had one.
          if (hasParent && (!target || target->IsDestroyPending())) break;
          if (GameObject* built = Object::Instantiate(original, target, false)) operation->m_result.emplace_back(built);
        }
        operation->Complete();
      });
  return operation;
}

}  // namespace Platform
