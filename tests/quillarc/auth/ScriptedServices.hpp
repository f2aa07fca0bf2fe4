#pragma once
// Stand-ins for services the tests need and the device has no real one of (a chat platform's
// account links, the live-operations properties): operations answered at once or held until
// the test releases them, a call log, failures by member name, and a provider to hold them.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "quillarc/auth/AuthenticationError.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"
#include "quillarc/framework/operations/OperationResult.hpp"
#include "quillarc/framework/operations/OperationResultWithValue.hpp"
#include "quillarc/framework/registries/ServiceProviderBase.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"

namespace QuillarcTests {

using Quillarc::Framework::Services::Authentication::AuthenticationError;

// An operation whose result the test (or a fake) supplies; Cancel ends it as cancelled.
template <typename Base, typename TError>
class ScriptedOperation final : public Base {
 public:
  using ResultPtr = typename Base::ResultPtr;
  using Result = typename Base::ResultType;

  explicit ScriptedOperation(TError cancelledError) : m_cancelledError(cancelledError) {}

  void Complete(ResultPtr result) { m_source.TrySetResult(std::move(result)); }
  void Cancel() override {
    Base::Cancel();
    Complete(std::make_shared<const Result>(m_cancelledError, std::optional<std::string>("Operation cancelled")));
  }

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr) override {
    return std::make_shared<const Result>(TError{}, std::optional<std::string>("exception"));
  }
  Quillarc::Framework::Task<ResultPtr> ExecuteAsync() override { co_return co_await m_source.Task(); }

 private:
  TError m_cancelledError;
  Quillarc::Framework::TaskCompletionSource<ResultPtr> m_source{
      Quillarc::Framework::TaskCreationOptions::RunContinuationsAsynchronously};
};

// Shared by the fakes: answers at once, or holds the operation until Release.
class OperationScript {
 public:
  // The next operations are held until ReleaseHeld (or cancelled).
  bool hold = false;
  std::vector<std::function<void()>> held;

  template <typename Base, typename Result>
  std::shared_ptr<Base> Answer(Result result) {
    auto operation = std::make_shared<ScriptedOperation<Base, AuthenticationError>>(AuthenticationError::Cancelled);
    Quillarc::Framework::AsyncOperationRunExtensions::Run(operation);
    auto answer = std::make_shared<const typename Base::ResultType>(std::move(result));
    if (hold)
      held.push_back([operation, answer] { operation->Complete(answer); });
    else
      operation->Complete(answer);
    return operation;
  }
  void ReleaseHeld() {
    auto pending = std::move(held);
    held.clear();
    hold = false;
    for (auto& release : pending) release();
  }
};

template <typename Value>
using ValueResult = Quillarc::Framework::OperationResultWithValue<AuthenticationError, Value>;
using NoValueResult = Quillarc::Framework::OperationResult<AuthenticationError>;

class FakeServiceBase : public virtual Quillarc::Framework::Services::IService {
 public:
  Quillarc::Framework::Services::ServiceStatus Status() const override {
    return available ? Quillarc::Framework::Services::ServiceStatus::Available
                     : Quillarc::Framework::Services::ServiceStatus::Unavailable;
  }
  Quillarc::Framework::Services::IServiceProvider* Provider() const override { return provider; }
  bool Initialise() override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  bool available = true;
  Quillarc::Framework::Services::IServiceProvider* provider = nullptr;
  std::vector<std::string> calls;
  // Errors the next call of a member answers with (by member name), used once.
  std::map<std::string, std::pair<AuthenticationError, std::string>> failNext;
  OperationScript script;

 protected:
  std::optional<std::pair<AuthenticationError, std::string>> TakeFailure(const std::string& member) {
    auto it = failNext.find(member);
    if (it == failNext.end()) return std::nullopt;
    auto failure = it->second;
    failNext.erase(it);
    return failure;
  }
  template <typename Base>
  std::shared_ptr<Base> Done(const std::string& member) {
    calls.push_back(member);
    if (auto failure = TakeFailure(member)) return script.Answer<Base>(NoValueResult(failure->first, failure->second));
    return script.Answer<Base>(NoValueResult());
  }
};

class FakeProvider : public Quillarc::Framework::Services::ServiceProviderBase {
 public:
  explicit FakeProvider(std::string name) : m_name(std::move(name)) {}
  std::string Name() const override { return m_name; }
  template <typename Service>
  std::shared_ptr<Service> Add(std::shared_ptr<Service> service) {
    if constexpr (std::is_base_of_v<FakeServiceBase, Service>) service->provider = this;
    RegisterService(service);
    return service;
  }

 private:
  std::string m_name;
};

}  // namespace QuillarcTests
