/*
 * Plays the sign-in flow of an authentication system against accounts held in memory. The identity
 * fake turns an id, or an e-mail with a code, into an IdentityAssertion; the session fake takes
 * that assertion and finds or creates the account behind it. Both log to the inherited calls list
 * and answer through the inherited script, at once or held. State changes when a method is called,
 * not when its answer is released, so a held or cancelled sign-in has already set subject or
 * signedIn.
 */
#pragma once
// Stand-ins for the identity and session services an authentication system drives, with
// the behaviour of the real platforms that the system depends on: the session service only
// signs in accounts it created (else NotFound), can refuse an account on this device
// (DeviceLimitReached), and learns an e-mail account's id from its address. Any call can be
// made to fail, and operations can be held open so that a test cancels or finishes them.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "quillarc/auth/IIdentityService.hpp"
#include "quillarc/auth/ISessionService.hpp"
#include "quillarc/auth/system/IBackendEnvironment.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"
#include "quillarc/framework/registries/ServiceProviderBase.hpp"
#include "quillarc/auth/ScriptedServices.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"

namespace QuillarcTests {

namespace Auth = Quillarc::Framework::Services::Authentication;
using Auth::AuthenticationError;

class FakeIdentityService final : public FakeServiceBase, public Auth::IIdentityService {
 public:
  std::string Name() const override { return "FakeIdentity"; }
  Quillarc::Framework::Services::ServiceType Type() const override {
    return Quillarc::Framework::Services::ServiceType::AuthenticationIdentity;
  }
  bool IsSignedIn() const override { return subject.has_value(); }
  std::optional<std::string> Subject() const override { return subject; }

  std::shared_ptr<Auth::IdentityOperation> SignInWithId(std::string id) override {
    return SignIn("SignInWithId:" + id, id, std::nullopt);
  }
  std::shared_ptr<Auth::IdentityOperation> SignInWithEmail(std::string id, std::string email) override {
    return SignIn("SignInWithEmail:" + id, id, email);
  }
  std::shared_ptr<Auth::IdentityNoValueOperation> SendEmailCode(std::optional<std::string> email, bool isForLogin,
                                                                bool allowSpam) override {
    // A missing address is stored as an empty string, so each call adds one entry. Done logs and
    // looks up failures under the full text, so failing a login code needs the failNext key
    // SendEmailCode:login.
    sentCodes.push_back(email.value_or(""));
    return Done<Auth::AuthenticationOperation>(std::string("SendEmailCode:") + (isForLogin ? "login" : "other"));
  }
  std::shared_ptr<Auth::IdentityOperation> VerifyEmailCodeAndSignIn(std::optional<std::string> id, std::string email,
                                                                std::string code) override {
    calls.push_back("VerifyEmailCodeAndSignIn:" + id.value_or("-"));
    // A wrong code leaves subject as it was. failNext is not consulted here, so validCode is what
    // decides between success and failure.
    if (code != validCode)
      return script.Answer<Auth::IdentityOperation>(
          ValueResult<std::shared_ptr<const Auth::IdentityAssertion>>(AuthenticationError::InvalidCode, "Invalid code"));
    subject = "sub-" + email;
    return script.Answer<Auth::IdentityOperation>(ValueResult<std::shared_ptr<const Auth::IdentityAssertion>>(
        std::make_shared<const Auth::IdentityAssertion>("FakeIdentity", std::nullopt, email, *subject,
                                                        emptyToken ? "" : "id-token")));
  }
  std::shared_ptr<Auth::IdentityOperation> VerifyEmailCode(std::optional<std::string> id, std::string email,
                                                       std::string code) override {
    calls.push_back("VerifyEmailCode:" + id.value_or("-"));
    if (code != validCode)
      return script.Answer<Auth::IdentityOperation>(
          ValueResult<std::shared_ptr<const Auth::IdentityAssertion>>(AuthenticationError::InvalidCode, "Invalid code"));
    // Confirms the address without signing in: subject is untouched, and the assertion keeps the
    // id the caller passed, or none.
    return script.Answer<Auth::IdentityOperation>(ValueResult<std::shared_ptr<const Auth::IdentityAssertion>>(
        std::make_shared<const Auth::IdentityAssertion>("FakeIdentity", id, email, "sub", "id-token")));
  }
  std::shared_ptr<Auth::EmailInUseOperation> CheckEmailInUse(std::string email) override {
    calls.push_back("CheckEmailInUse");
    return script.Answer<Auth::EmailInUseOperation>(ValueResult<bool>(emailsInUse.count(email) > 0));
  }
  std::shared_ptr<Auth::AuthenticationOperation> RefreshIfNeeded() override {
    return Done<Auth::AuthenticationOperation>("RefreshIfNeeded");
  }
  std::shared_ptr<Auth::AuthenticationOperation> SignOut() override {
    // Cleared before Done looks for a scripted failure, so a SignOut that answers an error still
    // leaves no subject.
    subject.reset();
    return Done<Auth::AuthenticationOperation>("SignOut");
  }
  std::shared_ptr<Auth::AuthenticationOperation> Delete() override {
    return Done<Auth::AuthenticationOperation>("Delete");
  }

  std::optional<std::string> subject;
  std::string validCode = "1234";
  bool emptyToken = false;
  std::set<std::string> emailsInUse;
  std::vector<std::string> sentCodes;

 private:
  std::shared_ptr<Auth::IdentityOperation> SignIn(const std::string& call, const std::string& id,
                                                           std::optional<std::string> email) {
    calls.push_back(call);
    // Both public sign-ins share the failNext key SignIn, although they log as SignInWithId:u1 or
    // SignInWithEmail:u1. A failure returns before subject changes.
    if (auto failure = TakeFailure("SignIn"))
      return script.Answer<Auth::IdentityOperation>(
          ValueResult<std::shared_ptr<const Auth::IdentityAssertion>>(failure->first, failure->second));
    subject = "sub-" + id;
    return script.Answer<Auth::IdentityOperation>(ValueResult<std::shared_ptr<const Auth::IdentityAssertion>>(
        std::make_shared<const Auth::IdentityAssertion>("FakeIdentity", id, std::move(email), *subject, "id-token")));
  }
};

class FakeSessionService final : public FakeServiceBase, public Auth::ISessionService {
 public:
  explicit FakeSessionService(std::string name) : m_name(std::move(name)) {}
  std::string Name() const override { return m_name; }
  Quillarc::Framework::Services::ServiceType Type() const override {
    return Quillarc::Framework::Services::ServiceType::AuthenticationSession;
  }

  std::shared_ptr<Auth::SessionOperation> SignIn(std::shared_ptr<const Auth::IdentityAssertion> identity) override {
    return Authenticate("SignIn", std::move(identity), false);
  }
  std::shared_ptr<Auth::SessionOperation> CreateAndSignIn(
      std::shared_ptr<const Auth::IdentityAssertion> identity) override {
    return Authenticate("CreateAndSignIn", std::move(identity), true);
  }
  std::shared_ptr<Auth::AuthenticationOperation> RefreshIfNeeded() override {
    return Done<Auth::AuthenticationOperation>("RefreshIfNeeded");
  }
  std::shared_ptr<Auth::AuthenticationOperation> SignOut() override {
    signedIn.reset();
    return Done<Auth::AuthenticationOperation>("SignOut");
  }
  std::shared_ptr<Auth::AuthenticationOperation> Delete() override {
    calls.push_back("Delete");
    // A scripted failure returns before the account or signedIn is touched. With nobody signed in,
    // the call still succeeds and removes nothing.
    if (auto failure = TakeFailure("Delete"))
      return script.Answer<Auth::AuthenticationOperation>(NoValueResult(failure->first, failure->second));
    if (signedIn) accounts.erase(*signedIn);
    signedIn.reset();
    return script.Answer<Auth::AuthenticationOperation>(NoValueResult());
  }

  // Account id to its e-mail (empty for a guest): what the service knows.
  std::map<std::string, std::string> accounts;
  std::set<std::string> refusedOnThisDevice;
  std::optional<std::string> signedIn;
  std::optional<std::pair<AuthenticationError, std::string>> failAfterCreating;

 private:
  // The first check that applies decides: scripted failure, unknown account, failure after
  // creating, device refusal. identity is dereferenced at once and must not be null.
  std::shared_ptr<Auth::SessionOperation> Authenticate(const std::string& member,
                                                       std::shared_ptr<const Auth::IdentityAssertion> identity,
                                                       bool create) {
    std::string id = identity->Id().value_or("");
    calls.push_back(member + ":" + (id.empty() ? identity->Email().value_or("-") : id));
    auto fail = [&](AuthenticationError error, std::string message) {
      return script.Answer<Auth::SessionOperation>(ValueResult<std::shared_ptr<Auth::Session>>(error, message));
    };
    if (auto failure = TakeFailure(member)) return fail(failure->first, failure->second);
    // Finds the id for an assertion that has only an address. Guests are stored with an empty
    // e-mail and must be skipped, or an empty address would match them. There is no break, so the
    // last match in key order wins.
    if (id.empty())
      for (const auto& [known, email] : accounts)
        if (!email.empty() && email == identity->Email()) id = known;
    if (create)
      accounts[id] = identity->Email().value_or("");
    else if (!accounts.count(id))
      return fail(AuthenticationError::NotFound, "User account not found.");
    // The account is made, then the sign-in fails (the socket never came, say).
    if (create && failAfterCreating) {
      // exchange empties the field, so the failure happens once. The account stays in accounts and
      // signedIn is unchanged, so a later SignIn with the same id can succeed.
      auto failure = *std::exchange(failAfterCreating, std::nullopt);
      return fail(failure.first, failure.second);
    }
    // Reached only for a known account: SignIn answers NotFound for an unknown id even if it is in
    // this set. A newly created account that is refused stays in accounts.
    if (refusedOnThisDevice.count(id))
      return fail(AuthenticationError::DeviceLimitReached, "This account has reached the maximum number of registered devices");
    signedIn = id;
    // The service name is part of the user id, so one account has a different user on each
    // differently named service: u1 on a service named A becomes A-user-u1.
    return script.Answer<Auth::SessionOperation>(ValueResult<std::shared_ptr<Auth::Session>>(
        std::make_shared<Auth::Session>(id, m_name + "-user-" + id, "secret-token")));
  }
  std::string m_name;
};

// The provider name is the same for each instance, so environments are told apart by
// EnvironmentName.
class FakeBackendProvider final : public FakeProvider, public Quillarc::Systems::Authentication::IBackendEnvironment {
 public:
  explicit FakeBackendProvider(std::string environment) : FakeProvider("HeroicLabs"), m_environment(std::move(environment)) {}
  std::string EnvironmentName() const override { return m_environment; }

 private:
  std::string m_environment;
};

}  // namespace QuillarcTests
