/*
 * Covers how an account comes to be signed in on start, resume, creation or choice, and what can
 * stop it: a refusing back-end, failing storage, a lost connection or shutdown. A test arranges
 * the device storage and the fake services, starts an operation and pumps with the fake clock
 * until its event line appears. As the sign-ins here begin with a sign-out of the services, call
 * lists and held calls show that step first. The later tests cover session renewal from Update,
 * the check made on Resume and what the log may contain.
 */
#include <algorithm>

#include "quillarc/auth/AuthenticationFixture.hpp"
#include "quillarc/framework/LogCapture.hpp"

namespace QuillarcTests {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Strings = std::vector<std::string>;

class AuthenticationSignIn : public AuthenticationTest {
 protected:
  void SetUp() override { Start(); }

  // Starts a sign-in of the stored account and holds it at the identity platform.
  void HoldTheIdentitySignIn(const std::string& id) {
    // The first call to be held is the sign-out that precedes the sign-in; it has to be let
    // through before the sign-in is made.
    identity->script.hold = true;
    ASSERT_TRUE(system->SignIn(id, {}, &caller));
    ASSERT_TRUE(PumpAdvancing([&] { return !identity->script.held.empty(); }, milliseconds(10)));  // its sign-out
    identity->script.ReleaseHeld();
    // Set again so that the next call, the sign-in itself, is held as well.
    identity->script.hold = true;
    ASSERT_TRUE(PumpAdvancing([&] { return !identity->script.held.empty(); }, milliseconds(10)));
    // Makes sure the held call is the sign-in. The account must have no address, since one with an
    // address signs in through SignInWithEmail.
    ASSERT_EQ(identity->calls.back(), "SignInWithId:" + id);
  }
};

TEST_F(AuthenticationSignIn, AFirstStartSignsOutForHalfASecondThenCreatesAGuestThroughEveryLayer) {
  ASSERT_TRUE(system->StartOrResume(&caller));
  EXPECT_EQ(recorder.events, Strings{"state SigningOut -"});
  // One millisecond short of the half second, so the back-end must not have been called yet.
  Advance(milliseconds(499));
  EXPECT_TRUE(session->calls.empty());

  ASSERT_TRUE(WaitFor("signin"));
  ASSERT_EQ(KnownIds().size(), 1u);
  // The system makes up the id, so the test reads it back from storage to build the expected
  // lines.
  const std::string id = KnownIds().front();
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(recorder.events, (Strings{"state SigningOut -", "state UnAuthenticated -", "signout None caller",
                                      "state Authenticating " + id, "state Authenticated " + id,
                                      "signin None caller"}));
  // Both layers sign out first, even on a device that has no account yet.
  EXPECT_EQ(session->calls, (Strings{"SignOut", "CreateAndSignIn:" + id}));
  EXPECT_EQ(identity->calls, (Strings{"SignOut", "SignInWithId:" + id}));
  EXPECT_EQ(ActiveId(), id);
  auto account = system->CurrentActiveAccount();
  EXPECT_EQ(account->BackendUserId(), "Nakama Session-user-" + id);
  EXPECT_EQ(account->SubjectId(), "sub-" + id);
  EXPECT_TRUE(account->IsGuest());
  EXPECT_EQ(recorder.results.back().Account(), account);
}

TEST_F(AuthenticationSignIn, ANewStartResumesTheActiveAccountWithoutCreatingIt) {
  // Stored first, so that a system which took the first known account instead of the active one
  // would fail the test.
  Store("older");
  Store("active");
  SetActive("active");
  Start();
  ASSERT_TRUE(system->StartOrResume(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  EXPECT_EQ(recorder.events.back(), "signin None caller");
  EXPECT_EQ(session->calls.back(), "SignIn:active");
  EXPECT_EQ(KnownIds(), (Strings{"older", "active"}));
}

TEST_F(AuthenticationSignIn, AnAccountTheBackEndRefusesIsBuriedAndTheNextOneTriedWithTheSameContext) {
  // Each case gives a way for the back-end to refuse "gone" and the error name its event line must
  // carry.
  struct Case {
    const char* name;
    std::function<void(FakeSessionService&)> refuse;
    const char* error;
  };
  const Case cases[] = {
      {"unknown", [](FakeSessionService& s) { s.accounts.erase("gone"); }, "NotFound"},
      {"other device", [](FakeSessionService& s) { s.refusedOnThisDevice.insert("gone"); }, "DeviceLimitReached"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Storage and fakes outlive the restart inside the loop, so they are emptied or the second
    // case would begin with the accounts of the first.
    storage->values.clear();
    session->accounts.clear();
    session->refusedOnThisDevice.clear();
    Store("gone");
    Store("next");
    SetActive("gone");
    // Has to come after Store, which enters the account at the back-end and would undo the
    // erasure.
    c.refuse(*session);
    Start();
    recorder.Clear();

    ASSERT_TRUE(system->StartOrResume(&caller));
    // Two completions for one call: the refusal of "gone", then the sign-in of "next".
    ASSERT_TRUE(WaitFor("signin", 2));
    EXPECT_EQ(recorder.Count("signin " + std::string(c.error) + " caller"), 1u);
    EXPECT_EQ(recorder.events.back(), "signin None caller");
    EXPECT_EQ(system->CurrentActiveAccount()->Id(), "next");
    EXPECT_EQ(KnownIds(), Strings{"next"});
    // The graveyard is an ordinary account store under another name in the same storage.
    Quillarc::Framework::Systems::Authentication::AccountStore graveyard("account_graveyard_store", storage);
    auto buried = graveyard.GetKnownAccounts("Dev");
    ASSERT_EQ(buried.Value().size(), 1u);
    EXPECT_EQ(buried.Value().front().Id, "gone");
  }
}

TEST_F(AuthenticationSignIn, TheOnlyAccountRefusedMakesANewGuestButAChosenSignInKeepsTheAccount) {
  Store("gone");
  session->accounts.erase("gone");
  ASSERT_TRUE(system->SignIn("gone", {}, &caller));
  ASSERT_TRUE(WaitFor("signin"));
  // The condition never holds, so this pumps to its limit and gives an unwanted second sign-in
  // time to show up.
  PumpAdvancing([] { return false; }, milliseconds(100), 20);
  EXPECT_EQ(recorder.Count("signin"), 1u);
  EXPECT_EQ(KnownIds(), Strings{"gone"});
  EXPECT_EQ(system->CurrentState(), AuthenticationState::UnAuthenticated);

  recorder.Clear();
  ASSERT_TRUE(system->StartOrResume(&caller));
  // First the refusal of "gone", then the new guest, as no other account is left to try.
  ASSERT_TRUE(WaitFor("signin", 2));
  EXPECT_EQ(recorder.events.back(), "signin None caller");
  ASSERT_EQ(KnownIds().size(), 1u);
  EXPECT_NE(KnownIds().front(), "gone");
}

TEST_F(AuthenticationSignIn, AnActiveIdWithoutItsRecordIsClearedAndTheFirstKnownAccountSignedIn) {
  Store("first");
  SetActive("lost");
  QuillarcTests::LogCapture log;
  ASSERT_TRUE(system->StartOrResume(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  PumpAdvancing([] { return false; }, milliseconds(100), 20);
  // Unlike an account the back-end refuses, a missing record raises no failed completion; only the
  // log tells of it.
  EXPECT_EQ(recorder.Count("signin"), 1u);
  EXPECT_EQ(system->CurrentActiveAccount()->Id(), "first");
  EXPECT_EQ(log.Count("Sign in failed with account id lost. Will resume with another stored or new guest account."), 1u);
}

TEST_F(AuthenticationSignIn, AGuestWhoseCreationWasCutShortIsResumedUnderTheSameId) {
  // The account is created at the back-end, but the call still reports a failure, so the device
  // cannot tell whether it exists.
  session->failAfterCreating = {AuthenticationError::Network, "Timed out waiting 10 seconds for Nakama connection."};
  ASSERT_TRUE(system->StartOrResume(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  EXPECT_EQ(recorder.Count("signin Network caller"), 1u);
  ASSERT_EQ(KnownIds().size(), 1u);
  const std::string id = KnownIds().front();

  recorder.Clear();
  ASSERT_TRUE(system->StartOrResume(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  EXPECT_EQ(recorder.events.back(), "signin None caller");
  EXPECT_EQ(system->CurrentActiveAccount()->Id(), id);
  EXPECT_EQ(KnownIds(), Strings{id});
  EXPECT_EQ(session->accounts.size(), 1u);
  // The resumed guest goes through creation again, not a plain sign-in, and the back-end still
  // ends with one account.
  EXPECT_EQ(session->calls.back(), "CreateAndSignIn:" + id);

  // A creation the identity platform already refused leaves nothing behind.
  storage->values.clear();
  identity->failNext["SignIn"] = {AuthenticationError::Network, "offline"};
  ASSERT_TRUE(system->CreateGuestAccount(&caller));
  // The longer prefix is needed because "signin None caller" from the resume is still recorded.
  ASSERT_TRUE(WaitFor("signin Network"));
  EXPECT_TRUE(KnownIds().empty());
}

TEST_F(AuthenticationSignIn, TheSixthAccountIsRefusedBeforeAnythingIsSignedOut) {
  // Four stored accounts leave room for one: the first guest becomes the fifth and is accepted,
  // the next would be the sixth.
  for (const char* id : {"a1", "a2", "a3", "a4"}) Store(id);
  ASSERT_TRUE(system->CreateGuestAccount(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  EXPECT_EQ(recorder.events.back(), "signin None caller");
  ASSERT_EQ(KnownIds().size(), 5u);

  recorder.Clear();
  session->calls.clear();
  ASSERT_TRUE(system->CreateGuestAccount(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  // The refusal is the only line. Without a SigningOut line the current guest is known to have
  // been left alone.
  EXPECT_EQ(recorder.events, Strings{"signin AccountLimitReached caller"});
  EXPECT_TRUE(session->calls.empty());
  EXPECT_EQ(system->CurrentState(), AuthenticationState::Authenticated);
}

TEST_F(AuthenticationSignIn, ACallIsRefusedWhileAnotherRunsWhileOfflineOrUnavailableAndAfterShutdown) {
  QuillarcTests::LogCapture log;
  ASSERT_TRUE(system->StartOrResume(&caller));
  // Nothing has been pumped since StartOrResume, so that operation is still running.
  EXPECT_FALSE(system->CreateGuestAccount(&caller));
  EXPECT_EQ(log.Count("call to CreateGuestAccount failed: another operation already in progress"), 1u);
  ASSERT_TRUE(WaitFor("signin"));

  // Written directly, not through Set, so that only the check made at the call is tested.
  monitor->status = NetworkConnectivityStatus::Offline;
  EXPECT_FALSE(system->StartOrResume(&caller));
  monitor->status = NetworkConnectivityStatus::Degraded;
  session->available = false;
  EXPECT_FALSE(system->StartOrResume(&caller));
  // One line for the offline call and one for the unavailable session; both end in the same
  // message.
  EXPECT_EQ(log.Count("call to StartOrResume ignored: system is unavailable"), 2u);
  session->available = true;

  system->Shutdown();
  EXPECT_FALSE(system->SignOut(false, false, &caller));
  EXPECT_EQ(log.Count("call to sign out ignored: system is shutting down"), 1u);
}

TEST_F(AuthenticationSignIn, SecondarySessionsSignInBesideTheAccountAndTheirFailuresDoNotFailIt) {
  // Replaces the system from SetUp with one that also has the secondary provider.
  Start(true);
  ASSERT_TRUE(system->StartOrResume(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  const auto& sessions = system->CurrentActiveAccount()->SecondarySessionInfo();
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions.front().BackendUserId(), "Discord Session-user-" + KnownIds().front());
  EXPECT_EQ(secondary->calls.front(), "SignOut");

  recorder.Clear();
  secondary->failNext["SignIn"] = {AuthenticationError::Server, "down"};
  ASSERT_TRUE(system->StartOrResume(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  EXPECT_EQ(recorder.events.back(), "signin None caller");
  // The failed secondary session is left out of the account, while the main sign-in still reports
  // None.
  EXPECT_TRUE(system->CurrentActiveAccount()->SecondarySessionInfo().empty());
}

TEST_F(AuthenticationSignIn, AnAccountTheDeviceCannotRecordIsSignedOutAgainAndNotLeftAuthenticating) {
  // Only the write of the active id fails, which comes after the services have signed the account
  // in.
  storage->failPutsOf = "active_id__Dev";
  ASSERT_TRUE(system->StartOrResume(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  EXPECT_EQ(recorder.Count("signin StorageError caller"), 1u);
  EXPECT_EQ(system->CurrentState(), AuthenticationState::UnAuthenticated);
  EXPECT_EQ(system->CurrentActiveAccount(), nullptr);
  // The last call to each layer is a sign-out, so no service stays signed in to an account the
  // device did not record.
  EXPECT_EQ(session->calls.back(), "SignOut");
  EXPECT_EQ(identity->calls.back(), "SignOut");
  EXPECT_FALSE(session->signedIn.has_value());
}

TEST_F(AuthenticationSignIn, GoingOfflineCancelsTheIdentitySignInAndEndsUnauthenticated) {
  Store("a1");
  HoldTheIdentitySignIn("a1");
  // Set raises the change event, which ends the held call; nothing is released by hand here.
  monitor->Set(NetworkConnectivityStatus::Offline);
  ASSERT_TRUE(WaitFor("signin"));
  EXPECT_EQ(recorder.Count("signin Cancelled caller"), 1u);
  EXPECT_EQ(system->CurrentState(), AuthenticationState::UnAuthenticated);
  // A cancelled sign-in is no refusal by the back-end, so the account stays known.
  EXPECT_EQ(KnownIds(), Strings{"a1"});
  EXPECT_FALSE(system->StartOrResume(&caller));
}

TEST_F(AuthenticationSignIn, ShutdownDuringTheSignInEndsItCancelled) {
  Store("a1");
  HoldTheIdentitySignIn("a1");
  system->Shutdown();
  identity->script.ReleaseHeld();
  ASSERT_TRUE(WaitFor("signin"));
  EXPECT_EQ(recorder.results.back().Error(), AuthenticationError::Cancelled);
  EXPECT_EQ(recorder.results.back().ErrorMessage(), "Sign in failed: system is shutting down");
  // The cancelled completion comes first and the state settles after it.
  EXPECT_EQ(recorder.events.back(), "state UnAuthenticated -");
}

TEST_F(AuthenticationSignIn, SessionsRenewFiftyFiveSecondsAfterSignInAndTheIdentityEveryHalfHour) {
  Store("a1");
  SignedIn("a1");
  // One frame of the root, and the completions it posts.
  auto frame = [&] {
    // Update only starts a renewal; its completion is posted to the queue, so the frame has to
    // pump as well.
    system->Update();
    PumpUntil([] { return false; }, 10);
  };
  frame();
  EXPECT_EQ(identity->calls, Strings{"RefreshIfNeeded"});  // at once, then every 30 minutes
  EXPECT_TRUE(session->calls.empty());

  // 54 seconds must renew nothing; the one second added below reaches 55.
  Advance(seconds(54));
  frame();
  EXPECT_TRUE(session->calls.empty());
  Advance(seconds(1));
  frame();
  // A second frame at the same moment must not renew again, hence the single call in the list.
  frame();
  EXPECT_EQ(session->calls, Strings{"RefreshIfNeeded"});

  Advance(seconds(55));
  session->failNext["RefreshIfNeeded"] = {AuthenticationError::Network, "offline"};
  QuillarcTests::LogCapture log;
  frame();
  EXPECT_EQ(log.Count("Refresh session failed: offline"), 1u);
  // A failed renewal is logged but does not sign the account out.
  EXPECT_EQ(system->CurrentState(), AuthenticationState::Authenticated);
  // Only 54 + 1 + 55 = 110 seconds have passed, far short of the identity's next half hour.
  EXPECT_EQ(identity->calls.size(), 1u);

  // Nothing renews while an operation waits for a service.
  identity->calls.clear();
  session->calls.clear();
  identity->script.hold = true;
  ASSERT_TRUE(system->SendEmailCode("a@example.com", AuthVerificationType::Signup, false, &caller));
  // Long enough for both renewals to fall due while the code request is still held.
  Advance(std::chrono::minutes(31));
  frame();
  EXPECT_EQ(identity->calls, Strings{"SendEmailCode:other"});
  EXPECT_TRUE(session->calls.empty());
  identity->script.ReleaseHeld();
  ASSERT_TRUE(WaitFor("code"));
  frame();
  EXPECT_EQ(identity->calls.back(), "RefreshIfNeeded");
  // About 33 session renewals of 55 seconds fitted into the 31 minutes, yet only one is made:
  // missed ones are not caught up.
  EXPECT_EQ(session->calls, Strings{"RefreshIfNeeded"});
}

TEST_F(AuthenticationSignIn, ResumingFollowsAnotherAppsSwitchOfTheSharedActiveAccount) {
  Store("a1");
  Store("a2");
  SignedIn("a1");
  // The stored active id still matches the signed-in account, so resuming must do nothing.
  system->Resume();
  PumpAdvancing([] { return false; }, milliseconds(100), 20);
  EXPECT_TRUE(recorder.events.empty());

  SetActive("a2");
  system->Resume();
  ASSERT_TRUE(PumpAdvancing([&] { return recorder.Count("signin") == 1; }, milliseconds(50)));
  // "other" marks a context that is neither null nor the caller's: no caller asked for this
  // sign-in.
  EXPECT_EQ(recorder.events.back(), "signin None other");
  EXPECT_EQ(system->CurrentActiveAccount()->Id(), "a2");
}

TEST_F(AuthenticationSignIn, NoLogLineCarriesTheAccountsAddress) {
  QuillarcTests::LogCapture log;
  Store("a1", "Racer@Example.com");
  ASSERT_TRUE(system->SignIn("a1", {}, &caller));
  ASSERT_TRUE(WaitFor("signin"));
  // The account does carry the address, so its absence from the log below means something.
  EXPECT_EQ(system->CurrentActiveAccount()->Email(), "Racer@Example.com");
  EXPECT_EQ(identity->calls.back(), "SignInWithEmail:a1");
  // Shows that the log was captured at all; with no lines the loop below would pass without
  // checking anything.
  EXPECT_GT(log.Count("Sign in succeeded: id=a1"), 0u);
  for (const auto& line : log.Texts()) EXPECT_EQ(line.find("Racer@Example.com"), std::string::npos) << line;
}

}  // namespace
}  // namespace QuillarcTests
