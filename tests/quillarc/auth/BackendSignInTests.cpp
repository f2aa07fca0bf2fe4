// The authentication system's sign-ins on the device's real services against the embedded
// back-end: automatic sign-in, refused accounts, the account limit, cancellation, renewals.

#include <algorithm>

#include "quillarc/auth/BackendAuthenticationFixture.hpp"
#include "quillarc/framework/LogCapture.hpp"

namespace QuillarcTests {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Strings = std::vector<std::string>;

constexpr const char* kCustomSignIn = "/v2/account/authenticate/custom";
constexpr const char* kIdentitySignIn = "accounts:signInWithCustomToken";

class BackendSignIn : public BackendAuthenticationTest {
 protected:
  void SetUp() override { Start(); }

  // The custom sign-ins the back-end was asked for, with their query.
  std::vector<std::string> CustomSignIns() {
    std::vector<std::string> found;
    for (const auto& request : transport->Requests())
      if (request.rfind(kCustomSignIn, 0) == 0) found.push_back(request);
    return found;
  }
  // Starts a sign-in of the stored account and holds it at the identity platform.
  void HoldTheIdentitySignIn(const std::string& id) {
    transport->Hold(kIdentitySignIn);
    ASSERT_TRUE(system->SignIn(id, {}, &caller));
    ASSERT_TRUE(PumpPaced([&] { return transport->HeldCount() == 1; }));
  }
};

TEST_F(BackendSignIn, AFirstStartSignsOutForHalfASecondThenCreatesAGuestThroughEveryLayer) {
  ASSERT_TRUE(system->StartOrResume(&caller));
  EXPECT_EQ(recorder.events, Strings{"state SigningOut -"});
  Advance(milliseconds(499));
  EXPECT_TRUE(transport->Requests().empty()) << transport->Requests().front();

  ASSERT_TRUE(WaitFor("signin"));
  ASSERT_EQ(KnownIds().size(), 1u);
  const std::string id = KnownIds().front();
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(recorder.events, (Strings{"state SigningOut -", "state UnAuthenticated -", "signout None caller",
                                      "state Authenticating " + id, "state Authenticated " + id,
                                      "signin None caller"}));
  // The identity first, then the back-end account is made.
  ASSERT_EQ(CustomSignIns().size(), 1u);
  EXPECT_NE(CustomSignIns().front().find("create=true"), std::string::npos) << CustomSignIns().front();
  EXPECT_EQ(transport->Count(kIdentitySignIn), 1u);
  EXPECT_EQ(ActiveId(), id);
  auto account = system->CurrentActiveAccount();
  EXPECT_FALSE(account->BackendUserId().empty());
  EXPECT_NE(account->BackendUserId(), id);
  EXPECT_FALSE(account->SubjectId().empty());
  EXPECT_TRUE(account->IsGuest());
  EXPECT_EQ(recorder.results.back().Account(), account);
}

TEST_F(BackendSignIn, ANewStartResumesTheActiveAccountWithoutCreatingIt) {
  Store("racer-account-older");
  Store("racer-account-active");
  SetActive("racer-account-active");
  Start();
  ASSERT_TRUE(system->StartOrResume(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  ASSERT_EQ(recorder.events.back(), "signin None caller") << Heard();
  EXPECT_EQ(system->CurrentActiveAccount()->Id(), "racer-account-active");
  ASSERT_EQ(CustomSignIns().size(), 1u);
  EXPECT_NE(CustomSignIns().front().find("create=false"), std::string::npos) << CustomSignIns().front();
  EXPECT_EQ(KnownIds(), (Strings{"racer-account-older", "racer-account-active"}));
}

TEST_F(BackendSignIn, AnAccountTheBackEndRefusesIsBuriedAndTheNextOneTriedWithTheSameContext) {
  // Each case is another phone with its own accounts: an id's secret belongs to one device.
  struct Case {
    const char* name;
    std::string gone, next;
    std::function<void(const std::string&)> refuse;
    const char* error;
  };
  const Case cases[] = {
      {"unknown", "racer-account-gone-1", "racer-account-next-1", [this](const std::string& id) { Record(id); },
       "NotFound"},
      {"other devices", "racer-account-gone-2", "racer-account-next-2",
       [this](const std::string& id) {
         Store(id);
         FillDevicePlaces(id);
       },
       "DeviceLimitReached"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    device = c.name;
    Start();
    c.refuse(c.gone);
    Store(c.next);
    SetActive(c.gone);
    recorder.Clear();

    ASSERT_TRUE(system->StartOrResume(&caller));
    ASSERT_TRUE(WaitFor("signin", 2)) << Heard();
    EXPECT_EQ(recorder.Count("signin " + std::string(c.error) + " caller"), 1u) << Heard();
    EXPECT_EQ(recorder.events.back(), "signin None caller");
    EXPECT_EQ(system->CurrentActiveAccount()->Id(), c.next);
    EXPECT_EQ(KnownIds(), Strings{c.next});
    auto buried = Accounts("account_graveyard_store").GetKnownAccounts(kServer);
    ASSERT_EQ(buried.Value().size(), 1u);
    EXPECT_EQ(buried.Value().front().Id, c.gone);
  }
}

TEST_F(BackendSignIn, TheOnlyAccountRefusedMakesANewGuestButAChosenSignInKeepsTheAccount) {
  Record("racer-account-gone");
  ASSERT_TRUE(system->SignIn("racer-account-gone", {}, &caller));
  ASSERT_TRUE(WaitFor("signin"));
  Pump(milliseconds(1000));
  EXPECT_EQ(recorder.Count("signin"), 1u);
  EXPECT_EQ(recorder.Count("signin NotFound"), 1u);
  EXPECT_EQ(KnownIds(), Strings{"racer-account-gone"});
  EXPECT_EQ(system->CurrentState(), AuthenticationState::UnAuthenticated);

  recorder.Clear();
  ASSERT_TRUE(system->StartOrResume(&caller));
  ASSERT_TRUE(WaitFor("signin", 2));
  EXPECT_EQ(recorder.events.back(), "signin None caller");
  ASSERT_EQ(KnownIds().size(), 1u);
  EXPECT_NE(KnownIds().front(), "racer-account-gone");
}

// The back-end not knowing an account that the identity platform still has is no proof that
// it is gone (a store restored or moved, a lookup that missed): the device keeps it, tries no
// other account, and fails with an error the splash acts on rather than one it would wait past.
TEST_F(BackendSignIn, AnAccountOnlyTheBackEndForgotStaysOnTheDevice) {
  const std::string id = "racer-account-kept";
  namespace F = Quillarc::Providers::Firebase::Services::Authentication;
  auto secret = F::DeviceSecretStore(DeviceStorage()).GetOrCreate(id);
  ASSERT_TRUE(secret);
  OffTheMainThread([&] { return backend->SignInIdentity(id, *secret).accountId; });
  Store("racer-account-other");
  Record(id);
  SetActive(id);
  ASSERT_TRUE(system->StartOrResume(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  Pump(milliseconds(1000));
  EXPECT_EQ(recorder.Count("signin"), 1u) << Heard();
  EXPECT_EQ(recorder.Count("signin Server caller"), 1u) << Heard();
  EXPECT_EQ(system->CurrentState(), AuthenticationState::UnAuthenticated);
  EXPECT_EQ(KnownIds(), (Strings{"racer-account-other", id}));
  EXPECT_EQ(ActiveId(), id);
  auto buried = Accounts("account_graveyard_store").GetKnownAccounts(kServer);
  EXPECT_TRUE(!buried.IsSuccess() || buried.Value().empty());
  EXPECT_EQ(transport->Count("accounts:delete"), 0u);  // its identity account is left alone
}

// An account neither the identity platform nor the back-end knows is gone: the identity
// account this sign-in made for it goes again, so nothing is left that names it.
TEST_F(BackendSignIn, TheIdentityAccountMadeForAnAccountGoneEverywhereIsDeletedAgain) {
  Record("racer-account-gone");
  ASSERT_TRUE(system->StartOrResume(&caller));
  ASSERT_TRUE(WaitFor("signin", 2)) << Heard();
  EXPECT_EQ(recorder.Count("signin NotFound caller"), 1u) << Heard();
  EXPECT_EQ(recorder.events.back(), "signin None caller");
  EXPECT_EQ(transport->Count("accounts:delete"), 1u);
  ASSERT_EQ(KnownIds().size(), 1u);
  EXPECT_NE(KnownIds().front(), "racer-account-gone");
}

TEST_F(BackendSignIn, AnActiveIdWithoutItsRecordIsClearedAndTheFirstKnownAccountSignedIn) {
  Store("racer-account-first");
  SetActive("racer-account-lost");
  QuillarcTests::LogCapture log;
  ASSERT_TRUE(system->StartOrResume(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  Pump(milliseconds(1000));
  EXPECT_EQ(recorder.Count("signin"), 1u);
  EXPECT_EQ(system->CurrentActiveAccount()->Id(), "racer-account-first");
  EXPECT_EQ(log.Count("Sign in failed with account id racer-account-lost. Will resume with another stored or new guest account."), 1u);
}

TEST_F(BackendSignIn, AGuestWhoseCreationWasCutShortIsResumedUnderTheSameId) {
  // The back-end account is made, then the sign-in breaks off before the device is registered.
  transport->Fail("RPC_ID_ADD_DEVICE_TO_ACCOUNT");
  ASSERT_TRUE(system->StartOrResume(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  EXPECT_EQ(recorder.Count("signin Network caller"), 1u) << recorder.events.back();
  ASSERT_EQ(KnownIds().size(), 1u);
  const std::string id = KnownIds().front();
  ASSERT_EQ(CustomSignIns().size(), 1u);

  recorder.Clear();
  ASSERT_TRUE(system->StartOrResume(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  EXPECT_EQ(recorder.events.back(), "signin None caller");
  EXPECT_EQ(system->CurrentActiveAccount()->Id(), id);
  EXPECT_EQ(KnownIds(), Strings{id});
  // Not known to have been made, so it is made again: under the same id, the same account.
  ASSERT_EQ(CustomSignIns().size(), 2u);
  EXPECT_NE(CustomSignIns().back().find("create=true"), std::string::npos);

  // A creation the identity platform already refused leaves nothing behind.
  device = "second-phone";
  Start();
  transport->Fail("issueCustomToken");
  recorder.Clear();
  ASSERT_TRUE(system->CreateGuestAccount(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  EXPECT_EQ(recorder.Count("signin Network"), 1u) << recorder.events.back();
  EXPECT_TRUE(KnownIds().empty());
}

// A guest's id is a version-4 GUID over the bytes of the random source the system is given
// (the cryptographic one in the program), so two devices' guests never share one.
TEST_F(BackendSignIn, AGuestIdIsDrawnFromTheRandomSource) {
  Quillarc::Systems::Authentication::AuthenticationSettings settings;
  settings.RandomSource = [](std::span<std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
  };
  Start(std::move(settings));
  ASSERT_TRUE(system->CreateGuestAccount(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  EXPECT_EQ(recorder.events.back(), "signin None caller");
  EXPECT_EQ(KnownIds(), Strings{"00010203-0405-4607-8809-0a0b0c0d0e0f"});
}

TEST_F(BackendSignIn, TheSixthAccountIsRefusedBeforeAnythingIsSignedOut) {
  for (const char* id : {"racer-account-a1", "racer-account-a2", "racer-account-a3", "racer-account-a4"}) Store(id);
  ASSERT_TRUE(system->CreateGuestAccount(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  EXPECT_EQ(recorder.events.back(), "signin None caller");
  ASSERT_EQ(KnownIds().size(), 5u);

  recorder.Clear();
  transport->ClearRequests();
  ASSERT_TRUE(system->CreateGuestAccount(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  EXPECT_EQ(recorder.events, Strings{"signin AccountLimitReached caller"});
  EXPECT_TRUE(transport->Requests().empty());
  EXPECT_EQ(system->CurrentState(), AuthenticationState::Authenticated);
}

TEST_F(BackendSignIn, ACallIsRefusedWhileAnotherRunsWhileOfflineOrUnavailableAndAfterShutdown) {
  QuillarcTests::LogCapture log;
  ASSERT_TRUE(system->StartOrResume(&caller));
  EXPECT_FALSE(system->CreateGuestAccount(&caller));
  EXPECT_EQ(log.Count("call to CreateGuestAccount failed: another operation already in progress"), 1u);
  ASSERT_TRUE(WaitFor("signin"));

  monitor->status = NetworkConnectivityStatus::Offline;
  EXPECT_FALSE(system->StartOrResume(&caller));
  // The device still sees a network, but the back-end's connection has given up on it.
  monitor->status = NetworkConnectivityStatus::Degraded;
  SetNetwork(false);
  ASSERT_TRUE(PumpPaced([&] { return system->Status() != Quillarc::Framework::Systems::SystemStatus::Available; }));
  EXPECT_FALSE(system->StartOrResume(&caller));
  EXPECT_EQ(log.Count("call to StartOrResume ignored: system is unavailable"), 2u);
  SetNetwork(true);

  system->Shutdown();
  EXPECT_FALSE(system->SignOut(false, false, &caller));
  EXPECT_EQ(log.Count("call to sign out ignored: system is shutting down"), 1u);
}

TEST_F(BackendSignIn, GoingOfflineCancelsTheIdentitySignInAndEndsUnauthenticated) {
  Store("racer-account-a1");
  HoldTheIdentitySignIn("racer-account-a1");
  monitor->Set(NetworkConnectivityStatus::Offline);
  ASSERT_TRUE(WaitFor("signin"));
  EXPECT_EQ(recorder.Count("signin Cancelled caller"), 1u);
  EXPECT_EQ(system->CurrentState(), AuthenticationState::UnAuthenticated);
  EXPECT_EQ(KnownIds(), Strings{"racer-account-a1"});
  EXPECT_FALSE(system->StartOrResume(&caller));
}

TEST_F(BackendSignIn, ShutdownDuringTheSignInEndsItCancelled) {
  Store("racer-account-a1");
  HoldTheIdentitySignIn("racer-account-a1");
  system->Shutdown();
  transport->Release();
  ASSERT_TRUE(WaitFor("signin"));
  EXPECT_EQ(recorder.results.back().Error(), AuthenticationError::Cancelled);
  EXPECT_EQ(recorder.results.back().ErrorMessage(), "Sign in failed: system is shutting down");
  EXPECT_EQ(recorder.events.back(), "state UnAuthenticated -");
}

TEST_F(BackendSignIn, SessionsRenewFiftyFiveSecondsAfterSignInAndTheIdentityEveryHalfHour) {
  // Sessions this short are always within the client's renewal window, so every renewal the
  // system asks for reaches the back-end.
  options.tokenLifetime = std::chrono::minutes(4);
  RestartBackend();
  Start();
  Store("racer-account-a1");
  SignedIn("racer-account-a1");
  constexpr const char* kIdentityRenewal = "/securetoken.googleapis.com/v1/token";
  constexpr const char* kSessionRenewal = "/v2/account/session/refresh";
  // One frame of the root, and what it sent.
  auto frame = [&] {
    system->Update();
    Settle();
  };
  frame();
  EXPECT_EQ(transport->Count(kIdentityRenewal), 1u);  // at once, then every 30 minutes
  EXPECT_EQ(transport->Count(kSessionRenewal), 0u);

  Advance(seconds(54));
  frame();
  EXPECT_EQ(transport->Count(kSessionRenewal), 0u);
  Advance(seconds(1));
  frame();
  frame();
  EXPECT_EQ(transport->Count(kSessionRenewal), 1u);

  Advance(seconds(55));
  transport->Fail(kSessionRenewal);
  QuillarcTests::LogCapture log;
  frame();
  EXPECT_EQ(transport->Count(kSessionRenewal), 2u);
  EXPECT_EQ(log.Count("Refresh session failed:"), 1u);
  EXPECT_EQ(system->CurrentState(), AuthenticationState::Authenticated);
  EXPECT_EQ(transport->Count(kIdentityRenewal), 1u);

  // Nothing renews while an operation waits for a service.
  transport->ClearRequests();
  transport->Hold("sendLinkEmailClientNew");
  ASSERT_TRUE(system->SendEmailCode("a@example.com", AuthVerificationType::Signup, false, &caller));
  ASSERT_TRUE(PumpUntil([&] { return transport->HeldCount() == 1; }));
  Advance(std::chrono::minutes(31));
  frame();
  EXPECT_EQ(transport->Count(kIdentityRenewal), 0u);
  EXPECT_EQ(transport->Count(kSessionRenewal), 0u);
  transport->Release();
  ASSERT_TRUE(WaitFor("code"));
  frame();
  EXPECT_EQ(transport->Count(kIdentityRenewal), 1u);
  EXPECT_EQ(transport->Count(kSessionRenewal), 1u);
}

TEST_F(BackendSignIn, ResumingFollowsAnotherAppsSwitchOfTheSharedActiveAccount) {
  Store("racer-account-a1");
  Store("racer-account-a2");
  SignedIn("racer-account-a1");
  system->Resume();
  Pump(milliseconds(2000));
  EXPECT_TRUE(recorder.events.empty());

  SetActive("racer-account-a2");
  system->Resume();
  ASSERT_TRUE(PumpPaced([&] { return recorder.Count("signin") == 1; }));
  EXPECT_EQ(recorder.events.back(), "signin None other");
  EXPECT_EQ(system->CurrentActiveAccount()->Id(), "racer-account-a2");
}

}  // namespace
}  // namespace QuillarcTests
