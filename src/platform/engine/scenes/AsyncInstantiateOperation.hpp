#pragma once
// InstantiateAsync: builds a template's object tree without holding up the caller, as the
// engine's asynchronous instantiation does. The call returns at once; the tree is built
// under its parent (awake, as Instantiate leaves it) when the main thread's queue is next
// drained, and then the operation completes on the main thread. A routine can co_await the
// operation; others subscribe with OnCompleted.
//
// A parent torn down before the build, or a template that builds nothing, completes the
// operation with no result.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/IWaitable.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace Platform {

class GameObject;
class Transform;

class AsyncInstantiateOperation final : public IWaitable {
 public:
  bool isDone() const noexcept { return m_done; }
  bool keepWaiting() const override { return !m_done; }
  // The roots built (one per instantiation); empty until done, and when nothing was built.
  const std::vector<Ref<GameObject>>& Result() const noexcept { return m_result; }

  // Called on completion; once done, a new handler is called at once.
  void OnCompleted(std::function<void(AsyncInstantiateOperation&)> handler);

 private:
  friend std::shared_ptr<AsyncInstantiateOperation> InstantiateAsync(const Template&, int, Transform*);
  void Complete();

  bool m_done = false;
  std::vector<Ref<GameObject>> m_result;
  Event<AsyncInstantiateOperation&> m_completed;
};

// On the current engine (throws std::logic_error without one, as Engine::Require does).
std::shared_ptr<AsyncInstantiateOperation> InstantiateAsync(const Template& original, Transform* parent = nullptr);
// `count` copies in one request, built together and reported in build order.
std::shared_ptr<AsyncInstantiateOperation> InstantiateAsync(const Template& original, int count, Transform* parent);

}  // namespace Platform
