/*
 * Lets a test script an authentication system and see what its callers asked of it. A request
 * notes its arguments, takes the next scripted answer and posts the completion to the engine's
 * main-thread queue, so the caller has its return value before listeners hear the outcome. For a
 * successful sign-in the posted work first sets the state and the account and announces them, and
 * then sends the completion, which therefore carries the new account. Tests fill the public queues
 * before a request and read the public records after it.
 */
#pragma once
// In-process stand-ins of the two systems the boot splash and the account modals talk to:
// an authentication system that answers each request on the main thread's next drain, as
// scripted by the test, and the program's own version checker. Requests are recorded.

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/core/Engine.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/services/InProcessVersionChecker.hpp"

namespace RootTests {

namespace Auth = Quillarc::Framework::Systems::Authentication;
namespace Version = Quillarc::Framework::Systems::GameVersion;
using Quillarc::Framework::Services::Authentication::AuthenticationError;
using Quillarc::Framework::Systems::SystemStatus;
using Quillarc::Framework::Systems::SystemType;

inline void Later(std::function<void()> work) { Platform::Engine::Require().mainThreadQueue().Post(std::move(work)); }

// Supplies what a system needs besides its own requests: a fixed name and type, a status the test
// can set, and empty lifecycle calls. The listener list comes from the second base.
template <typename TInterface, typename TListener>
class StandInSystem : public TInterface, public Quillarc::Framework::Systems::SystemWithListenerBase<TListener> {
 public:
  StandInSystem(std::string name, SystemType type) : m_name(std::move(name)), m_type(type) {}
  std::string Name() const override { return m_name; }
  SystemType Type() const override { return m_type; }
  SystemStatus Status() const override { return status; }
  bool Initialise(Quillarc::Framework::Services::ServiceProviderRegistry&, Quillarc::Framework::Systems::SystemRegistry&) override {
    return true;
  }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}
  // Lets a test check that a splash or modal has removed its listener again. The explicit this is
  // required because the base depends on a template parameter.
  std::int32_t ListenerCount() const { return this->Listeners().ListenerCount(); }
  SystemStatus status = SystemStatus::Available;

 private:
  std::string m_name;
  SystemType m_type;
};

// One scripted answer: an error (None for success), optionally no answer at all.
struct Answer {
  AuthenticationError error = AuthenticationError::None;
  std::string message;
  // The request is still accepted and returns true, but no completion follows, as when a reply
  // never arrives.
  bool silent = false;
};

class StandInAuthenticationSystem : public StandInSystem<Auth::IAuthenticationSystem, Auth::IAuthenticationSystemListener> {
 public:
  StandInAuthenticationSystem() : StandInSystem("AuthenticationSystem", SystemType::Authentication) {}

  Auth::AuthenticationState CurrentState() const override { return m_state; }
  std::shared_ptr<const Auth::AccountView> CurrentActiveAccount() const override { return m_account; }
  std::optional<std::vector<Auth::AccountRecord>> GetStoredAccounts() override { return storedAccounts; }
  // Stays empty whatever storedAccounts holds.
  std::optional<Auth::AccountRecord> GetStoredActiveAccount() override { return std::nullopt; }
  // What the splash and the modals never start is refused.
  bool CreateGuestAccount(Auth::OperationContext) override { return false; }
  bool CheckEmailInUse(const std::string&, Auth::OperationContext) override { return false; }
  bool SignOut(bool, bool, Auth::OperationContext) override { return false; }
  bool Delete(bool, Auth::OperationContext) override { return false; }
  void CancelCurrentOperations() override {}

  // Each call takes the next scripted answers (all of them for one sign-in: a NotFound that
  // the system follows with another sign-in is two answers); none scripted: success.
  bool StartOrResume(Auth::OperationContext context) override {
    ++startOrResumeCalls;
    contexts.push_back(context);
    // A refused call is counted and its context recorded, but it takes no scripted answer. With
    // refuseStarts at 1 the first call returns false and the second gets the front of the queue.
    if (refuseStarts > 0) return --refuseStarts, false;
    std::vector<Answer> answers;
    if (!signIns.empty()) {
      answers = std::move(signIns.front());
      signIns.pop_front();
    }
    // An empty list in the queue therefore also means success, just like no list at all.
    if (answers.empty()) answers.push_back({});
    for (const Answer& answer : answers) Reply(answer, context, &Auth::IAuthenticationSystemListener::OnSignInCompleted);
    return true;
  }
  bool SignIn(const std::string& id, const std::set<AuthenticationError>&, Auth::OperationContext context) override {
    signedInIds.push_back(id);
    // One answer per call, copied before the entry is removed. The set of errors passed by the
    // caller is not looked at.
    Answer answer = accountSignIns.empty() ? Answer{} : accountSignIns.front();
    if (!accountSignIns.empty()) accountSignIns.pop_front();
    Reply(answer, context, &Auth::IAuthenticationSystemListener::OnSignInCompleted, id);
    return true;
  }
  bool SendEmailCode(const std::string& email, Auth::AuthVerificationType type, bool, Auth::OperationContext context) override {
    codesSentTo.push_back(email);
    Answer answer = codeSends.empty() ? Answer{} : codeSends.front();
    if (!codeSends.empty()) codeSends.pop_front();
    Reply(answer, context, &Auth::IAuthenticationSystemListener::OnSendEmailCodeCompleted);
    return true;
  }
  bool VerifyEmailCode(const std::string& email, const std::string& code, Auth::AuthVerificationType type,
                       Auth::OperationContext context) override {
    codesVerified.push_back(email + ":" + code);
    // Decided at the time of the call, so changing validCode afterwards does not affect it. The
    // result itself is built on delivery and carries the state and account of that moment.
    const AuthenticationError error = code == validCode ? AuthenticationError::None : AuthenticationError::InvalidCode;
    Later([this, error, type, context] {
      this->Listeners().template Dispatch<&Auth::IAuthenticationSystemListener::OnVerifyEmailCodeCompleted>(
          Result(error, ""), type, context);
    });
    return true;
  }

  // Takes effect at once, without the queue. The state and the account are set before the
  // dispatch, so a listener that asks the system during the event already sees the new values.
  void SignInNow(const std::string& id, std::optional<std::string> email = std::nullopt, bool verified = false) {
    m_account = std::make_shared<const Auth::AccountView>(id, "subject-" + id, email, verified, !email, "backend-" + id,
                                                          nullptr, std::vector<Auth::SecondarySessionInfo>{});
    m_state = Auth::AuthenticationState::Authenticated;
    this->Listeners().template Dispatch<&Auth::IAuthenticationSystemListener::OnStateChanged>(m_state, m_account);
  }

  // A completion nobody asked for, as another caller's request would end.
  void CompleteSignInFor(Auth::OperationContext context) {
    // Reports success with whatever state and account are current and changes neither. The context
    // lets a test check that a listener ignores completions meant for others.
    this->Listeners().template Dispatch<&Auth::IAuthenticationSystemListener::OnSignInCompleted>(
        Auth::AuthenticationResult::Success(m_state, m_account), context);
  }

  // One entry per StartOrResume call; the inner list holds the answers that call sends, in order.
  std::deque<std::vector<Answer>> signIns;
  std::deque<Answer> accountSignIns;
  std::deque<Answer> codeSends;
  std::string validCode = "123456";
  int refuseStarts = 0;
  int startOrResumeCalls = 0;
  std::vector<Auth::OperationContext> contexts;
  std::vector<std::string> signedInIds;
  std::vector<std::string> codesSentTo;
  std::vector<std::string> codesVerified;
  // By default a list is present but empty. A test can set nullopt to have no list at all.
  std::optional<std::vector<Auth::AccountRecord>> storedAccounts = std::vector<Auth::AccountRecord>{};

 private:
  Auth::AuthenticationResult Result(AuthenticationError error, const std::string& message) const {
    if (error == AuthenticationError::None) return Auth::AuthenticationResult::Success(m_state, m_account);
    return Auth::AuthenticationResult::Failure(m_state, error, message);
  }
  void Reply(const Answer& answer, Auth::OperationContext context,
             void (Auth::IAuthenticationSystemListener::*event)(const Auth::AuthenticationResult&, Auth::OperationContext),
             const std::string& id = "guest-1") {
    if (answer.silent) return;
    Later([this, answer, context, event, id] {
      // Only a successful sign-in changes the state. A sent email code or a failure leaves the
      // state and the account as they are.
      if (answer.error == AuthenticationError::None && event == &Auth::IAuthenticationSystemListener::OnSignInCompleted)
        SignInNow(id);
      // The event arrives as a run-time value and cannot be a template argument as in the
      // dispatches above, so it is called through a lambda and the listener's name is passed as
      // text.
      this->Listeners().Dispatch(
          "IAuthenticationSystemListener",
          [event](Auth::IAuthenticationSystemListener& listener, const Auth::AuthenticationResult& result,
                  Auth::OperationContext from) { (listener.*event)(result, from); },
          Result(answer.error, answer.message), context);
    });
  }

  Auth::AuthenticationState m_state = Auth::AuthenticationState::UnAuthenticated;
  std::shared_ptr<const Auth::AccountView> m_account;
};

using StandInVersionChecker = Version::InProcessVersionChecker;

}  // namespace RootTests
