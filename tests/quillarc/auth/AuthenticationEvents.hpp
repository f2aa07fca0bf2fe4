/*
 * Turns the system's callbacks into lines that a test can compare as one ordered list. Completion
 * callbacks go through Done, which keeps the full result and adds a line; a state change adds a
 * line only. Waiting and counting work on line prefixes, so the wording and order of the parts are
 * what the tests depend on.
 */
#pragma once
// What every authentication test listens with: the system's listener events recorded as
// short texts, and a connectivity monitor the test switches.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/auth/system/AuthenticationSystem.hpp"
#include "quillarc/framework/INetworkConnectivityMonitor.hpp"

namespace QuillarcTests {

using Quillarc::Framework::NetworkConnectivityStatus;
using Quillarc::Framework::Services::Authentication::AuthenticationError;
using Quillarc::Framework::Systems::Authentication::AccountRecord;
using Quillarc::Framework::Systems::Authentication::AccountView;
using Quillarc::Framework::Systems::Authentication::AuthenticationResult;
using Quillarc::Framework::Systems::Authentication::AuthenticationState;
using Quillarc::Framework::Systems::Authentication::AuthVerificationType;
using Quillarc::Framework::Systems::Authentication::OperationContext;
using Quillarc::Systems::Authentication::AuthenticationSystem;

// Set changes the status and tells the subscribers; writing the status field directly changes only
// what the next CurrentStatus call answers. Tests use the second way to check a refusal without
// setting off the reaction to a change.
class FakeMonitor final : public Quillarc::Framework::INetworkConnectivityMonitor {
 public:
  NetworkConnectivityStatus CurrentStatus() const override { return status; }
  StatusChangedEvent& StatusChanged() override { return changed; }
  void Start() override {}
  void Dispose() override {}
  void Set(NetworkConnectivityStatus next) {
    // The new status is stored before the event goes out, so a handler that asks for CurrentStatus
    // sees the new value.
    auto previous = std::exchange(status, next);
    changed.Invoke(previous, next);
  }
  NetworkConnectivityStatus status = NetworkConnectivityStatus::Online;
  StatusChangedEvent changed;
};

// "state <State> <id>", "signin <Error> <context>", "signout ...", "verify <Error> <type> ...",
// "code ...", "inuse <Error> <bool> ...", "delete ...".
class EventRecorder final : public Quillarc::Framework::Systems::Authentication::IAuthenticationSystemListener {
 public:
  // Labels for the context pointers; the fixture enters its caller here, and Clear leaves the
  // labels in place.
  std::map<OperationContext, std::string> names;
  std::vector<std::string> events;
  // State lines have no entry here, so an index into events does not fit results.
  std::vector<AuthenticationResult> results;

  void OnStateChanged(AuthenticationState state, std::shared_ptr<const AccountView> account) override {
    events.push_back("state " + Platform::EnumName(state) + " " + (account ? account->Id() : "-"));
  }
  void OnSignInCompleted(const AuthenticationResult& r, OperationContext c) override { Done("signin", r, c); }
  void OnSendEmailCodeCompleted(const AuthenticationResult& r, OperationContext c) override { Done("code", r, c); }
  void OnVerifyEmailCodeCompleted(const AuthenticationResult& r, AuthVerificationType type,
                                  OperationContext c) override {
    Done("verify", r, c, " " + Platform::EnumName(type));
  }
  void OnCheckEmailInUseCompleted(const AuthenticationResult& r, bool inUse, OperationContext c) override {
    Done("inuse", r, c, inUse ? " true" : " false");
  }
  void OnSignOutCompleted(const AuthenticationResult& r, OperationContext c) override { Done("signout", r, c); }
  void OnDeletionCompleted(const AuthenticationResult& r, OperationContext c) override { Done("delete", r, c); }

  // "signin" counts sign-ins however they ended, "signin None caller" just the caller's successful
  // ones.
  std::size_t Count(const std::string& prefix) const {
    std::size_t n = 0;
    for (const auto& event : events)
      if (event.rfind(prefix, 0) == 0) ++n;
    return n;
  }
  void Clear() {
    events.clear();
    results.clear();
  }

 private:
  void Done(const std::string& kind, const AuthenticationResult& r, OperationContext c, std::string extra = "") {
    results.push_back(r);
    // The lookup is guarded by count because names[c] would add an empty label for an unknown
    // context.
    auto name = names.count(c) ? names[c] : (c ? "other" : "null");
    events.push_back(kind + " " + Platform::EnumName(r.Error()) + extra + " " + name);
  }
};

}  // namespace QuillarcTests
