#pragma once
// Builds one interface element from its template under a parent, through the engine's
// asynchronous instantiation, and reports it as a services operation: its completion
// arrives once, on the main thread, as a success holding the element or as a failure. A
// missing template fails at once, while the load starts.
//
//   auto load = AsyncOperationRunExtensions::Run(std::make_shared<LoadUIElementAsyncOperation>(tmpl, parent));
//   load->OnCompleted().Add([](const auto& result) { if (result->IsSuccess()) use(result->Value()); });
//
// The copy keeps its template's pose relative to the parent.

#include <exception>
#include <memory>
#include <vector>

#include "game/ui/framework/InstantiateUIElementError.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/core/Transform.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValue.hpp"

namespace SKV::UI {

class LoadUIElementAsyncOperation final
    : public Quillarc::Framework::AsyncOperationWithValue<Platform::Ref<UIElement>, InstantiateUIElementError> {
 public:
  // A null template reads as a missing one.
  LoadUIElementAsyncOperation(const Platform::Template* prefab, Platform::Transform* parent);

 protected:
  // The engine reports on the main thread; the rest follows there at once, not a drain later.
  bool ResumeOnMainThread() const override { return false; }
  Quillarc::Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  std::shared_ptr<const Platform::Template> m_prefab;
  Platform::Ref<Platform::Transform> m_parent;
  bool m_hasParent;
};

class LoadUIElementMultipleAsyncOperation final
    : public Quillarc::Framework::AsyncOperationWithValue<std::vector<Platform::Ref<UIElement>>, InstantiateUIElementError> {
 public:
  LoadUIElementMultipleAsyncOperation(const Platform::Template* prefab, int count, Platform::Transform* parent);

  int Count() const noexcept { return m_count; }

 protected:
  bool ResumeOnMainThread() const override { return false; }
  Quillarc::Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  std::shared_ptr<const Platform::Template> m_prefab;
  int m_count;
  Platform::Ref<Platform::Transform> m_parent;
  bool m_hasParent;
};

}  // namespace SKV::UI
