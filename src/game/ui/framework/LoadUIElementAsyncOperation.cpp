/*
 * Builds interface elements from a template asynchronously and reports every expected failure as a
 * result value with an error code and message. Both operations check the template and parent
 * first, then go through the shared Instantiate helper, which passes the built objects to a reader
 * function. The reader checks them and picks out their UIElement components.
 */
#include "game/ui/framework/LoadUIElementAsyncOperation.hpp"

#include <utility>

#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/scenes/AsyncInstantiateOperation.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"

namespace SKV::UI {

using Quillarc::Framework::Task;
using Quillarc::Framework::TaskCompletionSource;

namespace {

constexpr const char* kPrefabNull = "Prefab is null";
constexpr const char* kDestroyed = "GameObject was destroyed in the main thread";
constexpr const char* kNoElement = "GameObject has no UIElement";

// Copies the template so the operation does not depend on the caller's pointer staying valid. A
// null pointer and an empty template both become null, which ExecuteAsync reports as PrefabNull.
std::shared_ptr<const Platform::Template> Keep(const Platform::Template* prefab) {
  return prefab && *prefab ? std::make_shared<const Platform::Template>(*prefab) : nullptr;
}

// Asks the engine for the copies; `read` turns what it built into the result once it reports,
// on the main thread. Only the first answer counts. An engine torn down before it built them
// drops its report: the wait then ends as a failure instead of waiting for good.
template <typename Result, typename Read>
Task<std::shared_ptr<const Result>> Instantiate(const Platform::Template& prefab, int count,
                                                Platform::Transform* parent, Read read) {
  // Owns the pending result and is shared with the completion callback. When the last holder lets
  // go, the destructor settles the task.
  struct Answer {
    TaskCompletionSource<std::shared_ptr<const Result>> source;
    ~Answer() {
      // Has no effect after a normal answer, since TrySetResult leaves a completed task as it is.
      source.TrySetResult(std::make_shared<const Result>(InstantiateUIElementError::InstantiateFailed, kDestroyed));
    }
  };
  auto answer = std::make_shared<Answer>();
  Task<std::shared_ptr<const Result>> task = answer->source.Task();
  // The callback holds its own reference to the answer, which keeps the wait open after this
  // function returns.
  Platform::InstantiateAsync(prefab, count, parent)
      ->OnCompleted([answer, read](Platform::AsyncInstantiateOperation& done) mutable {
        answer->source.TrySetResult(read(done.Result()));
      });
  return task;
}

// An already completed task, so callers handle early failures the same way as late ones.
template <typename Result>
Task<std::shared_ptr<const Result>> Fail(InstantiateUIElementError error, const char* message) {
  return Task<std::shared_ptr<const Result>>::FromResult(std::make_shared<const Result>(error, message));
}

}  // namespace

// m_hasParent records whether a parent was asked for. The reference alone cannot tell later,
// because it reads null both when none was given and when the parent has since been destroyed.
LoadUIElementAsyncOperation::LoadUIElementAsyncOperation(const Platform::Template* prefab,
                                                         Platform::Transform* parent)
    : m_prefab(Keep(prefab)), m_parent(parent), m_hasParent(parent != nullptr) {}

Task<LoadUIElementAsyncOperation::ResultPtr> LoadUIElementAsyncOperation::ExecuteAsync() {
  if (!m_prefab) return Fail<ResultType>(InstantiateUIElementError::PrefabNull, kPrefabNull);
  Platform::Transform* parent = m_parent.Get();
  // Without this check, a parent lost before execution would be passed on as null, as if none had
  // been requested.
  if (m_hasParent && !parent) return Fail<ResultType>(InstantiateUIElementError::InstantiateFailed, kDestroyed);
  return Instantiate<ResultType>(
      *m_prefab, 1, parent, [](const std::vector<Platform::Ref<Platform::GameObject>>& built) {
        Platform::GameObject* first = built.empty() ? nullptr : built.front().Get();
        // An object already marked for destruction still has a pointer, so it is tested separately
        // and counts as destroyed.
        if (!first || first->IsDestroyPending())
          return std::make_shared<const ResultType>(InstantiateUIElementError::InstantiateFailed, kDestroyed);
        UIElement* element = first->GetComponent<UIElement>();
        if (!element)
          return std::make_shared<const ResultType>(InstantiateUIElementError::InstantiateFailed, kNoElement);
        // The result holds a reference to the element, which callers must check again if they use
        // it later.
        return std::make_shared<const ResultType>(Platform::Ref<UIElement>(element));
      });
}

// Turns a thrown exception into an ordinary failed result. The code is the same as for a destroyed
// object or a missing component, so only the message tells them apart.
LoadUIElementAsyncOperation::ResultPtr LoadUIElementAsyncOperation::CreateResultOnException(
    std::exception_ptr exception) {
  return std::make_shared<const ResultType>(InstantiateUIElementError::InstantiateFailed,
                                            Quillarc::Framework::ExceptionMessage(exception));
}

// Keeps the template and parent under the same rules as the single load; the count goes to the
// engine unchanged.
LoadUIElementMultipleAsyncOperation::LoadUIElementMultipleAsyncOperation(const Platform::Template* prefab,
                                                                         int count, Platform::Transform* parent)
    : m_prefab(Keep(prefab)), m_count(count), m_parent(parent), m_hasParent(parent != nullptr) {}

Task<LoadUIElementMultipleAsyncOperation::ResultPtr> LoadUIElementMultipleAsyncOperation::ExecuteAsync() {
  if (!m_prefab) return Fail<ResultType>(InstantiateUIElementError::PrefabNull, kPrefabNull);
  Platform::Transform* parent = m_parent.Get();
  if (m_hasParent && !parent) return Fail<ResultType>(InstantiateUIElementError::InstantiateFailed, kDestroyed);
  return Instantiate<ResultType>(
      *m_prefab, m_count, parent, [](const std::vector<Platform::Ref<Platform::GameObject>>& built) {
        // An empty list is a failure here, not an empty success.
        Platform::GameObject* first = built.empty() ? nullptr : built.front().Get();
        if (!first || first->IsDestroyPending())
          return std::make_shared<const ResultType>(InstantiateUIElementError::InstantiateFailed, kDestroyed);
        std::vector<Platform::Ref<UIElement>> elements;
        elements.reserve(built.size());
        for (const auto& object : built) {
          UIElement* element = object ? object->GetComponent<UIElement>() : nullptr;
          // All or nothing: if the second of three copies has no UIElement, the whole result is a
          // failure and no partial list is returned. A later copy that is already gone gives this
          // same message.
          if (!element)
            return std::make_shared<const ResultType>(InstantiateUIElementError::InstantiateFailed, kNoElement);
          elements.emplace_back(element);
        }
        return std::make_shared<const ResultType>(std::move(elements));
      });
}

LoadUIElementMultipleAsyncOperation::ResultPtr LoadUIElementMultipleAsyncOperation::CreateResultOnException(
    std::exception_ptr exception) {
  return std::make_shared<const ResultType>(InstantiateUIElementError::InstantiateFailed,
                                            Quillarc::Framework::ExceptionMessage(exception));
}

}  // namespace SKV::UI
