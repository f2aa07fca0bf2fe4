// What a device's sign-in meets beside the game back-end: another service's session signed
// in alongside it, and a device storage that refuses to keep the account.

#include <map>
#include <optional>
#include <string>

#include "quillarc/auth/BackendAuthenticationFixture.hpp"
#include "quillarc/auth/ScriptedServices.hpp"
#include "quillarc/auth/system/IBackendEnvironment.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"
#include "quillarc/framework/registries/ServiceProviderBase.hpp"

namespace QuillarcTests {
namespace {

namespace Auth = Quillarc::Framework::Services::Authentication;
namespace Services = Quillarc::Framework::Services;
using Strings = std::vector<std::string>;

// A provider of one service, named as the test needs.
class OneServiceProvider final : public Services::ServiceProviderBase {
 public:
  // The service is registered during construction, so it must exist before its provider does. A
  // service that needs to know its provider gets that pointer afterwards, in the test.
  OneServiceProvider(std::string name, std::shared_ptr<Services::IService> service) : m_name(std::move(name)) {
    RegisterService(std::move(service));
  }
  std::string Name() const override { return m_name; }

 private:
  std::string m_name;
};

// An operation whose result is known when it is made.
template <typename Base>
class Answered final : public Base {
 public:
  explicit Answered(typename Base::ResultPtr result) : m_result(std::move(result)) {}

 protected:
  // Both ways out hand back the stored result, so an exception on the way could not change what
  // the awaiting code reads.
  typename Base::ResultPtr CreateResultOnException(std::exception_ptr) override { return m_result; }
  Quillarc::Framework::Task<typename Base::ResultPtr> ExecuteAsync() override { co_return m_result; }

 private:
  typename Base::ResultPtr m_result;
};

// Name the operation type explicitly and let the result type be deduced. The result is moved into
// a shared const object, and the operation is run before it is returned, so a fake service hands
// out an operation that is already started.
template <typename Base, typename Result>
std::shared_ptr<Base> Started(Result result) {
  auto operation = std::make_shared<Answered<Base>>(std::make_shared<const typename Base::ResultType>(std::move(result)));
  Quillarc::Framework::AsyncOperationRunExtensions::Run(operation);
  return operation;
}

// A second platform's sessions (a chat platform's, say). The game has none of its own yet,
// so this one signs in any account it is shown, or fails once when told to.
class SecondPlatformSessions final : public FakeServiceBase, public Auth::ISessionService {
 public:
  using SessionResult = Quillarc::Framework::OperationResultWithValue<AuthenticationError, std::shared_ptr<Auth::Session>>;
  using NoValueResult = Quillarc::Framework::OperationResult<AuthenticationError>;

  std::string Name() const override { return "Second Platform Session"; }
  Services::ServiceType Type() const override { return Services::ServiceType::AuthenticationSession; }

  std::shared_ptr<Auth::SessionOperation> SignIn(std::shared_ptr<const Auth::IdentityAssertion> identity) override {
    // Recorded before the failure is considered, so refused attempts appear in the list too. An
    // assertion without an id is listed as "-".
    signIns.push_back(identity->Id().value_or("-"));
    // The exchange empties the field while reading it, so one setting fails one call and the
    // following call succeeds again.
    if (auto failure = std::exchange(failNextSignIn, std::nullopt))
      return Started<Auth::SessionOperation>(SessionResult(*failure, "second platform down"));
    const std::string id = identity->Id().value_or("");
    // The user id is derived from the account id, so a test can tell whose session it is: id "a1"
    // gives user "second-user-a1".
    return Started<Auth::SessionOperation>(
        SessionResult(std::make_shared<Auth::Session>(id, "second-user-" + id, "second-token")));
  }
  // Goes through SignIn, so creations are also listed in signIns and also use up a pending
  // failure.
  std::shared_ptr<Auth::SessionOperation> CreateAndSignIn(std::shared_ptr<const Auth::IdentityAssertion> identity) override {
    return SignIn(std::move(identity));
  }
  std::shared_ptr<Auth::AuthenticationOperation> RefreshIfNeeded() override { return Done(); }
  std::shared_ptr<Auth::AuthenticationOperation> SignOut() override { return Done(); }
  std::shared_ptr<Auth::AuthenticationOperation> Delete() override { return Done(); }

  std::optional<AuthenticationError> failNextSignIn;
  // Ids in the order of the calls, one entry per call, which lets a test check both who was signed
  // in and how often.
  std::vector<std::string> signIns;

 private:
  std::shared_ptr<Auth::AuthenticationOperation> Done() { return Started<Auth::AuthenticationOperation>(NoValueResult()); }
};

// The device's own account storage, refusing to keep one key.
class RefusingAccountStorage final : public FakeServiceBase, public Auth::ICrossAppAccountStorageService {
 public:
  using StorageResult = Services::Storage::StorageResult;
  using StorageValueResult = Services::Storage::StorageValueResult;

  RefusingAccountStorage(std::shared_ptr<Auth::ICrossAppAccountStorageService> device, std::string refusedKey)
      : m_device(std::move(device)), m_refusedKey(std::move(refusedKey)) {}

  // The key is compared whole and the namespace is ignored, so the refused key fails in every
  // namespace. Writes under other keys land in the device's real storage.
  StorageResult Put(std::string_view ns, std::string_view key, std::span<const std::uint8_t> data) override {
    // Returns before the device is touched, so a value stored earlier under this key stays as it
    // was.
    if (key == m_refusedKey) return StorageResult(Services::Storage::StorageError::Unavailable, "write failed");
    return m_device->Put(ns, key, data);
  }
  // Reads and removals are passed on even for the refused key; refusing applies to writing alone.
  StorageValueResult TryGet(std::string_view ns, std::string_view key) override { return m_device->TryGet(ns, key); }
  StorageResult Remove(std::string_view ns, std::string_view key) override { return m_device->Remove(ns, key); }
  void ChangeActiveServerKey(std::optional<std::string> serverKey) override {
    m_device->ChangeActiveServerKey(std::move(serverKey));
  }
  bool SupportsLegacyAccountId() const override { return m_device->SupportsLegacyAccountId(); }
  std::optional<std::string> GetLegacyAccountId() const override { return m_device->GetLegacyAccountId(); }
  void SetLegacyAccountId(std::optional<std::string> id) override { m_device->SetLegacyAccountId(std::move(id)); }

  std::string Name() const override { return m_device->Name(); }
  Services::ServiceType Type() const override { return m_device->Type(); }
  Services::ServiceStatus Status() const override { return m_device->Status(); }
  // Answers with the wrapped storage's provider, so unlike the other fakes here this one needs no
  // provider pointer set by the test.
  Services::IServiceProvider* Provider() const override { return m_device->Provider(); }

 private:
  std::shared_ptr<Auth::ICrossAppAccountStorageService> m_device;
  std::string m_refusedKey;
};

// The device's real identity service, but its code verifications come back without their ID
// token, as a misbehaving platform might answer; everything else is the real service's.
class TokenlessVerifications final : public FakeServiceBase, public Auth::IIdentityService {
 public:
  explicit TokenlessVerifications(std::shared_ptr<Auth::IIdentityService> real) : m_real(std::move(real)) {}

  // The wrapper keeps a name of its own while type and status come from the real service, so it is
  // picked as an identity service yet can be recognised in an error message.
  std::string Name() const override { return "TokenlessIdentity"; }
  Services::ServiceType Type() const override { return m_real->Type(); }
  Services::ServiceStatus Status() const override { return m_real->Status(); }

  bool IsSignedIn() const override { return m_real->IsSignedIn(); }
  std::optional<std::string> Subject() const override { return m_real->Subject(); }
  std::shared_ptr<Auth::IdentityOperation> SignInWithId(std::string id) override { return m_real->SignInWithId(id); }
  std::shared_ptr<Auth::IdentityOperation> SignInWithEmail(std::string id, std::string email) override {
    return m_real->SignInWithEmail(std::move(id), std::move(email));
  }
  std::shared_ptr<Auth::IdentityNoValueOperation> SendEmailCode(std::optional<std::string> email, bool isForLogin,
                                                                bool allowSpam) override {
    return m_real->SendEmailCode(std::move(email), isForLogin, allowSpam);
  }
  std::shared_ptr<Auth::IdentityOperation> VerifyEmailCodeAndSignIn(std::optional<std::string> id, std::string email,
                                                                    std::string code) override {
    // The real service does the whole verification with the same arguments, so its side effects
    // happen as usual. Only the answer is altered, by an operation wrapped around the real one.
    auto stripped = std::make_shared<Stripped>(m_real->VerifyEmailCodeAndSignIn(std::move(id), email, std::move(code)));
    Quillarc::Framework::AsyncOperationRunExtensions::Run(stripped);
    return stripped;
  }
  // Passed on unaltered: the token is taken out of VerifyEmailCodeAndSignIn's answer alone.
  std::shared_ptr<Auth::IdentityOperation> VerifyEmailCode(std::optional<std::string> id, std::string email,
                                                           std::string code) override {
    return m_real->VerifyEmailCode(std::move(id), std::move(email), std::move(code));
  }
  std::shared_ptr<Auth::EmailInUseOperation> CheckEmailInUse(std::string email) override {
    return m_real->CheckEmailInUse(std::move(email));
  }
  std::shared_ptr<Auth::IdentityNoValueOperation> RefreshIfNeeded() override { return m_real->RefreshIfNeeded(); }
  std::shared_ptr<Auth::IdentityNoValueOperation> SignOut() override { return m_real->SignOut(); }
  std::shared_ptr<Auth::IdentityNoValueOperation> Delete() override { return m_real->Delete(); }

 private:
  // The real verification's answer with the token taken out.
  class Stripped final : public Auth::IdentityOperation {
   public:
    explicit Stripped(std::shared_ptr<Auth::IdentityOperation> inner) : m_inner(std::move(inner)) {}

   protected:
    ResultPtr CreateResultOnException(std::exception_ptr) override {
      // The error is the same Unknown that the missing-token test expects, so the message is what
      // tells an exception here from the failure under test.
      return std::make_shared<const ResultType>(AuthenticationError::Unknown, std::optional<std::string>("exception"));
    }
    Quillarc::Framework::Task<ResultPtr> ExecuteAsync() override {
      ResultPtr answer = co_await *m_inner;
      // Failures, and successes that carry no assertion, pass through as they are, so a wrong code
      // would still report the real service's error.
      if (!answer->IsSuccess() || !answer->Value()) co_return answer;
      // A reference into the answer, valid because the coroutine holds that answer until it
      // returns.
      const auto& real = *answer->Value();
      // The assertion is shared as const, so a new one is built from the real one's provider, id,
      // email and subject instead of changing it in place.
      co_return std::make_shared<const ResultType>(
          std::make_shared<const Auth::IdentityAssertion>(real.Provider(), real.Id(), real.Email(), real.Subject(), ""));
    }

   private:
    std::shared_ptr<Auth::IdentityOperation> m_inner;
  };

  std::shared_ptr<Auth::IIdentityService> m_real;
};

// The game back-end's real session service, whose next sign-out fails at the back-end.
class FailingSignOut final : public FakeServiceBase, public Auth::ISessionService {
 public:
  explicit FailingSignOut(std::shared_ptr<Auth::ISessionService> real) : m_real(std::move(real)) {}

  std::string Name() const override { return m_real->Name(); }
  Services::ServiceType Type() const override { return m_real->Type(); }
  Services::ServiceStatus Status() const override { return m_real->Status(); }

  std::shared_ptr<Auth::SessionOperation> SignIn(std::shared_ptr<const Auth::IdentityAssertion> identity) override {
    return m_real->SignIn(std::move(identity));
  }
  std::shared_ptr<Auth::SessionOperation> CreateAndSignIn(std::shared_ptr<const Auth::IdentityAssertion> identity) override {
    return m_real->CreateAndSignIn(std::move(identity));
  }
  std::shared_ptr<Auth::AuthenticationOperation> RefreshIfNeeded() override { return m_real->RefreshIfNeeded(); }
  std::shared_ptr<Auth::AuthenticationOperation> SignOut() override {
    // Reading the flag also clears it, so one sign-out fails and later ones reach the real
    // service. The failing call never gets to the real service, which therefore does not sign out
    // its session.
    if (!std::exchange(failNext, false)) return m_real->SignOut();
    return Started<Auth::AuthenticationOperation>(
        Quillarc::Framework::OperationResult<AuthenticationError>(AuthenticationError::Server, "boom"));
  }
  std::shared_ptr<Auth::AuthenticationOperation> Delete() override { return m_real->Delete(); }

  // Off by default, so sign-outs that happen while a test is still setting up go through. Set it
  // just before the sign-out that has to fail.
  bool failNext = false;

 private:
  std::shared_ptr<Auth::ISessionService> m_real;
};

// Stands where the game back-end's provider stands, with its environment, offering one service.
class InPlaceOfTheBackEnd final : public Services::ServiceProviderBase,
                                  public Quillarc::Systems::Authentication::IBackendEnvironment {
 public:
  InPlaceOfTheBackEnd(std::string environment, std::shared_ptr<Services::IService> service)
      : m_environment(std::move(environment)) {
    RegisterService(std::move(service));
  }
  std::string Name() const override { return "HeroicLabs"; }
  std::string EnvironmentName() const override { return m_environment; }

 private:
  std::string m_environment;
};

// There is no SetUp here, so each test calls Start itself. Restart needs a system that is already
// running, because it shuts that one down first.
class BesideTheBackEnd : public BackendAuthenticationTest {
 protected:
  // The system again, over the same device with `first` ahead of its providers; `backEnd`
  // stands in the game back-end provider's place when given.
  void Restart(std::shared_ptr<Services::IServiceProvider> first,
               std::shared_ptr<Services::IServiceProvider> backEnd = nullptr) {
    system->Shutdown();
    // Removed before the old system is let go, so the recorder goes on to listen to the new one
    // alone.
    system->RemoveListener(&recorder);
    // The registry is emptied and filled again because order matters: a service from `first` has
    // to be met before the device's own service of the same type.
    providers = {};
    if (first) providers.RegisterProvider(first);
    providers.RegisterProvider(storageProvider);
    providers.RegisterProvider(identityProvider);
    providers.RegisterProvider(backEnd ? backEnd : backendProvider);
    // The new system reads the time from the fixture through `this`, so it follows the test's
    // clock and must not be used after the fixture is gone.
    system = std::make_shared<AuthenticationSystem>(monitor, Quillarc::Systems::Authentication::AuthenticationSettings{},
                                                    [this] { return Now(); });
    // A failed assertion in a helper leaves the helper and not the test. The test would then go on
    // with a system that has no recorder attached.
    ASSERT_TRUE(system->Initialise(providers, systems));
    system->AddListener(&recorder);
  }
};

TEST_F(BesideTheBackEnd, SecondarySessionsSignInBesideTheAccountAndTheirFailuresDoNotFailIt) {
  auto second = std::make_shared<SecondPlatformSessions>();
  auto provider = std::make_shared<OneServiceProvider>("SecondPlatform", second);
  // A plain pointer back to the provider, which already shares ownership of the service; a shared
  // pointer here would form a cycle. It is set before Start so the system never sees the service
  // without it.
  second->provider = provider.get();
  Start({}, {provider});
  ASSERT_TRUE(system->StartOrResume(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  ASSERT_EQ(recorder.events.back(), "signin None caller") << Heard();
  const std::string id = KnownIds().front();
  const auto& sessions = system->CurrentActiveAccount()->SecondarySessionInfo();
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions.front().BackendUserId(), "second-user-" + id);
  // Exactly one entry, so the second platform was asked once, and with the game account's own id.
  EXPECT_EQ(second->signIns, Strings{id});

  recorder.Clear();
  second->failNextSignIn = AuthenticationError::Server;
  ASSERT_TRUE(system->StartOrResume(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  EXPECT_EQ(recorder.events.back(), "signin None caller") << Heard();
  // The session from the first sign-in is not carried over when the second attempt fails, while
  // the account itself still signs in with no error.
  EXPECT_TRUE(system->CurrentActiveAccount()->SecondarySessionInfo().empty());
}

TEST_F(BesideTheBackEnd, AnAccountTheDeviceCannotRecordIsSignedOutAgainAndNotLeftAuthenticating) {
  // Started once to reach the device's storage, then again with the refusing storage first.
  Start();
  // The refused key is the one that records the active account for this server. Other writes still
  // succeed, so the sign-in gets far enough to have something to undo.
  auto refusing = std::make_shared<RefusingAccountStorage>(AccountStorage(), std::string("active_id__") + kServer);
  Restart(std::make_shared<OneServiceProvider>("RefusingStorage", refusing));

  ASSERT_TRUE(system->StartOrResume(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  EXPECT_EQ(recorder.Count("signin StorageError caller"), 1u) << Heard();
  EXPECT_EQ(system->CurrentState(), AuthenticationState::UnAuthenticated);
  EXPECT_EQ(system->CurrentActiveAccount(), nullptr);
  // Signed out again on both sides: the identity holds no user and no back-end session is kept.
  auto identity = identityProvider->GetService<Auth::IIdentityService>();
  EXPECT_FALSE(identity->IsSignedIn());
  // Asked of the real provider directly, because the system's own state could read UnAuthenticated
  // while a session was still held underneath.
  EXPECT_EQ(backendProvider->NakamaSessionManager()->Session().Value(), nullptr);
  // The state change is the last event, so the caller hears of the storage error before the system
  // settles in UnAuthenticated.
  EXPECT_EQ(recorder.events.back(), "state UnAuthenticated -");
}

TEST_F(BesideTheBackEnd, AVerifiedAssertionWithoutAnIdTokenFails) {
  Start();
  auto tokenless = std::make_shared<TokenlessVerifications>(identityProvider->GetService<Auth::IIdentityService>());
  auto provider = std::make_shared<OneServiceProvider>("TokenlessIdentity", tokenless);
  tokenless->provider = provider.get();
  Restart(provider);
  ASSERT_TRUE(system->CreateGuestAccount(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  recorder.Clear();
  ASSERT_TRUE(system->SendEmailCode("new@example.com", AuthVerificationType::Signup, false, &caller));
  ASSERT_TRUE(WaitFor("code"));
  // The code is the one really mailed to this address, so the real verification can succeed and
  // the missing token is left as the cause of the failure.
  ASSERT_TRUE(system->VerifyEmailCode("new@example.com", MailedCode("new@example.com"), AuthVerificationType::Signup,
                                      &caller));
  ASSERT_TRUE(WaitFor("verify"));
  EXPECT_EQ(recorder.Count("verify Unknown Signup caller"), 1u) << Heard();
  // Unknown alone could come from other failures. The message names the wrapper, which shows that
  // its answer was the one rejected.
  EXPECT_EQ(recorder.results.back().ErrorMessage(), "Missing ID Token from TokenlessIdentity");
  EXPECT_EQ(recorder.results.back().Account(), nullptr);
}

TEST_F(BesideTheBackEnd, AFailedSessionSignOutEndsUnauthenticatedWithItsError) {
  Start();
  auto failing = std::make_shared<FailingSignOut>(backendProvider->GetService<Auth::ISessionService>());
  auto provider = std::make_shared<InPlaceOfTheBackEnd>(kServer, failing);
  failing->provider = provider.get();
  Restart(nullptr, provider);
  ASSERT_TRUE(system->CreateGuestAccount(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  ASSERT_EQ(recorder.events.back(), "signin None caller") << Heard();
  const std::string id = KnownIds().front();
  // Set after the guest has signed in, so the failure is kept for the sign-out below.
  failing->failNext = true;
  recorder.Clear();

  ASSERT_TRUE(system->SignOut(false, false, &caller));
  ASSERT_TRUE(WaitFor("signout"));
  // The whole list is compared, so order counts: the error reaches the caller while the state is
  // still SigningOut, and UnAuthenticated follows in spite of the error.
  EXPECT_EQ(recorder.events, (Strings{"state SigningOut " + id, "signout Server caller", "state UnAuthenticated -"}))
      << Heard();
  // Signing out, even with an error, does not remove the account from the device.
  EXPECT_EQ(KnownIds(), Strings{id});
}

}  // namespace
}  // namespace QuillarcTests
