/*
 * Settles each fetch at the moment it is asked for: the service copies the matching entries, or a
 * failure, into an operation, and the operation hands that answer over when it runs. A later
 * change to the entries or to the fail and hang switches therefore affects just the fetches made
 * after it. An operation made while hang is set waits at a gate, which Release opens with true and
 * Cancel with false.
 */
#pragma once
// A remote configuration service whose fetches answer from a table of entries, on the main
// thread's next drain, or hang until the test lets them go; every fetch is recorded.

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/framework/registries/ServiceWithListenerBase.hpp"
#include "quillarc/framework/remoteconfig/IRemoteConfigService.hpp"

namespace ServicesTests {

namespace RC = Quillarc::Framework::Services::RemoteConfig;

class ScriptedGetOperation final : public RC::RemoteConfigGetEntryOperationCancellable {
 public:
  using Result = RC::RemoteConfigGetEntryResult;
  explicit ScriptedGetOperation(std::shared_ptr<const Result> answer, bool hang) : m_answer(std::move(answer)), m_hang(hang) {}
  void Release() { m_gate.TrySetResult(true); }
  // The base class has to record the cancellation too, so its version runs first. Opening the gate
  // with false then wakes a waiting operation; without hang nothing waits there, and the prepared
  // answer is returned unless the base class steps in.
  void Cancel() override {
    RemoteConfigGetEntryOperationCancellable::Cancel();
    m_gate.TrySetResult(false);
  }

 protected:
  Quillarc::Framework::Task<ResultPtr> ExecuteAsync() override {
    if (m_hang) {
      const bool released = co_await m_gate.Task();
      // Cancellation ends in an ordinary result with its own error code, not in an exception, so
      // the caller can tell it from a failed fetch.
      if (!released)
        co_return std::make_shared<const Result>(RC::RemoteConfigGetEntryError::Cancelled, "Operation cancelled by SDK");
    }
    ResultPtr answer = m_answer;
    co_return answer;
  }
  // An exception thrown while the operation runs is turned into an Error result, so whoever waits
  // still gets an answer.
  ResultPtr CreateResultOnException(std::exception_ptr) override {
    return std::make_shared<const Result>(RC::RemoteConfigGetEntryError::Error, "exception");
  }

 private:
  std::shared_ptr<const Result> m_answer;
  bool m_hang;
  Quillarc::Framework::TaskCompletionSource<bool> m_gate;
};

class ScriptedRemoteConfigService final
    : public Quillarc::Framework::Services::ServiceWithListenerBase<RC::IRemoteConfigServiceListener>,
      public RC::IRemoteConfigService {
 public:
  explicit ScriptedRemoteConfigService(std::string name) : m_name(std::move(name)) {}

  std::string Name() const override { return m_name; }
  Quillarc::Framework::Services::ServiceType Type() const override {
    return Quillarc::Framework::Services::ServiceType::RemoteConfig;
  }
  // The status is a public field read afresh on each call, so a test can make the service
  // unavailable between two frames.
  Quillarc::Framework::Services::ServiceStatus Status() const override { return status; }
  Quillarc::Framework::Services::IServiceProvider* Provider() const override { return nullptr; }
  bool Initialise() override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  // A refresh asks for the whole table and has its own counter, so tests can tell the system's
  // refreshes from the reads made for a caller.
  std::shared_ptr<RC::RemoteConfigGetEntryOperationCancellable> RefreshAsync() override {
    ++refreshes;
    return Make(std::nullopt, std::nullopt);
  }
  std::shared_ptr<RC::RemoteConfigGetEntryOperationCancellable> GetEntries(
      const std::optional<std::vector<std::string>>& keys, const std::optional<std::vector<std::string>>& labels) override {
    ++reads;
    return Make(keys, labels);
  }

  // Entries are appended, not replaced. Setting a key twice leaves both values in the table and in
  // the answers, so a test that wants to replace a value clears entries first.
  void Set(const std::string& key, std::string value) { entries.emplace_back(key, std::move(value)); }
  // Listeners are told directly and the table stays as it was, so a later fetch still returns the
  // old values.
  void PushFromHost(RC::RemoteConfigEntries pushed) {
    Listeners().Dispatch<&RC::IRemoteConfigServiceListener::OnRemoteConfigUpdatedFromHost>(
        static_cast<RC::IRemoteConfigService*>(this), pushed);
  }

  Quillarc::Framework::Services::ServiceStatus status = Quillarc::Framework::Services::ServiceStatus::Available;
  RC::RemoteConfigEntries entries;
  bool fail = false;
  bool hang = false;
  int refreshes = 0;
  int reads = 0;
  // Holding the operations here keeps a hanging one alive and within reach of a test that wants to
  // release it.
  std::vector<std::shared_ptr<ScriptedGetOperation>> made;

 private:
  // Labels have no effect on the answer: a fetch by label without keys returns the whole table.
  std::shared_ptr<RC::RemoteConfigGetEntryOperationCancellable> Make(const std::optional<std::vector<std::string>>& keys,
                                                                       const std::optional<std::vector<std::string>>&) {
    std::shared_ptr<const ScriptedGetOperation::Result> answer;
    // The failure switch is looked at before the table, so a failing service gives no entries even
    // when the key exists.
    if (fail) {
      answer = std::make_shared<const ScriptedGetOperation::Result>(RC::RemoteConfigGetEntryError::Error, "No cached flags fetched");
    } else {
      RC::RemoteConfigEntries picked;
      // No key list means every entry, while an empty list matches none. With "A" and "B" in the
      // table and "B" asked for, just "B" is copied.
      for (const auto& entry : entries)
        if (!keys || std::find(keys->begin(), keys->end(), entry.Key()) != keys->end()) picked.push_back(entry);
      answer = std::make_shared<const ScriptedGetOperation::Result>(std::move(picked));
    }
    auto operation = std::make_shared<ScriptedGetOperation>(answer, hang);
    made.push_back(operation);
    return operation;
  }

  std::string m_name;
};

}  // namespace ServicesTests
