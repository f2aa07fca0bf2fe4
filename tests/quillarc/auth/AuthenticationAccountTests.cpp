/*
 * Runs an already signed-in guest through sending and verifying codes, checking an address,
 * signing out and deletion. An operation answers at once with a bool; true means its outcome, even
 * a refusal such as the account limit, arrives later as a listener event that WaitFor pumps for.
 * The tests then compare the recorded event lines, the calls noted by the fake services and the
 * accounts left in storage. SignedIn empties the event and call logs, so an exact list starts with
 * the operation under test. A later wait in the same test needs a cleared recorder, a higher count
 * or a narrower prefix, or an older line would satisfy it.
 */
#include "quillarc/auth/AuthenticationFixture.hpp"
#include "quillarc/framework/LogCapture.hpp"

namespace QuillarcTests {
namespace {

using std::chrono::milliseconds;
using Strings = std::vector<std::string>;

class AuthenticationAccounts : public AuthenticationTest {
 protected:
  void SetUp() override {
    Start(false, {{"protected@example.com", "expired-guest@example.com"}});
    // Stored without an address, so it counts as a guest, and it takes one of the device's five
    // account places.
    Store("guest");
    SignedIn("guest");
  }
};

TEST_F(AuthenticationAccounts, ALogInCodeIsNotSentWhenTheDeviceHoldsFiveAccounts) {
  // Four more beside the guest from SetUp make five, which is the limit.
  for (const char* id : {"a2", "a3", "a4", "a5"}) Store(id);
  ASSERT_TRUE(system->SendEmailCode("new@example.com", AuthVerificationType::Login, false, &caller));
  ASSERT_TRUE(WaitFor("code"));
  EXPECT_EQ(recorder.events, Strings{"code AccountLimitReached caller"});
  EXPECT_TRUE(identity->sentCodes.empty());

  // Neither type adds an account to the device, so the limit does not hold them back.
  for (auto type : {AuthVerificationType::Signup, AuthVerificationType::Verification}) {
    ASSERT_TRUE(system->SendEmailCode("new@example.com", type, false, &caller));
    ASSERT_TRUE(WaitFor("code None"));
    recorder.Clear();
  }
  // Two calls for three requests: the refused log-in code did not reach the identity service.
  EXPECT_EQ(identity->calls, (Strings{"SendEmailCode:other", "SendEmailCode:other"}));
}

TEST_F(AuthenticationAccounts, AVerificationMustNameTheCurrentAddressInAnyLetterCase) {
  Store("mail", "Racer@Example.com");
  SignedIn("mail");
  QuillarcTests::LogCapture log;
  // The mismatch is caught before anything starts, so the call returns false and the listener
  // hears nothing.
  EXPECT_FALSE(system->VerifyEmailCode("other@example.com", "1234", AuthVerificationType::Verification, &caller));
  EXPECT_EQ(log.Count("call to VerifyEmailCode ignored: provided email does not match current auth user"), 1u);
  EXPECT_TRUE(recorder.events.empty());

  ASSERT_TRUE(system->VerifyEmailCode("rACER@example.COM", "1234", AuthVerificationType::Verification, &caller));
  ASSERT_TRUE(WaitFor("verify"));
  // No state line appears: verifying the current address leaves the account signed in throughout.
  EXPECT_EQ(recorder.events, Strings{"verify None Verification caller"});
  EXPECT_EQ(identity->calls.back(), "VerifyEmailCode:mail");
}

TEST_F(AuthenticationAccounts, AWrongSignUpCodeReturnsToTheGuestAndTheRightOneUpgradesItUnderItsId) {
  ASSERT_TRUE(system->VerifyEmailCode("new@example.com", "0000", AuthVerificationType::Signup, &caller));
  ASSERT_TRUE(WaitFor("verify"));
  // The failure is reported while the state is still Authenticating; the return to the guest
  // follows it.
  EXPECT_EQ(recorder.events, (Strings{"state Authenticating guest", "verify InvalidCode Signup caller",
                                      "state Authenticated guest"}));
  EXPECT_TRUE(system->CurrentActiveAccount()->IsGuest());

  recorder.Clear();
  ASSERT_TRUE(system->VerifyEmailCode("new@example.com", "1234", AuthVerificationType::Signup, &caller));
  ASSERT_TRUE(WaitFor("verify"));
  EXPECT_EQ(recorder.events.back(), "verify None Signup caller");
  EXPECT_EQ(session->calls.back(), "CreateAndSignIn:guest");
  auto account = system->CurrentActiveAccount();
  EXPECT_EQ(account->Id(), "guest");
  EXPECT_EQ(account->Email(), "new@example.com");
  EXPECT_TRUE(account->EmailVerified());
  // The address must reach the stored record too, not just the account in memory, or it would be
  // lost on the next start.
  auto active = system->GetStoredActiveAccount();
  ASSERT_TRUE(active);
  EXPECT_EQ(active->Email, "new@example.com");
}

TEST_F(AuthenticationAccounts, ALogInSignsTheGuestOutFirstSettlesSignedOutOnAWrongCodeAndLearnsTheIdFromTheBackEnd) {
  // Known at the back-end but not on the device, so the system cannot look its id up in storage.
  session->accounts["known"] = "known@example.com";
  ASSERT_TRUE(system->VerifyEmailCode("known@example.com", "0000", AuthVerificationType::Login, &caller));
  ASSERT_TRUE(WaitFor("verify"));
  // "state Authenticating " ends in a blank because there is an account whose id is still empty;
  // "-" stands for no account at all.
  EXPECT_EQ(recorder.events, (Strings{"state SigningOut guest", "state UnAuthenticated -", "signout None caller",
                                      "state Authenticating ", "verify InvalidCode Login caller",
                                      "state UnAuthenticated -"}));

  recorder.Clear();
  ASSERT_TRUE(system->VerifyEmailCode("known@example.com", "1234", AuthVerificationType::Login, &caller));
  ASSERT_TRUE(WaitFor("verify"));
  EXPECT_EQ(recorder.events.back(), "verify None Login caller");
  EXPECT_EQ(identity->calls.back(), "VerifyEmailCodeAndSignIn:-");
  EXPECT_EQ(system->CurrentActiveAccount()->Id(), "known");
  // The log-in adds an account; the guest was signed out but stays known on the device.
  EXPECT_EQ(KnownIds(), (Strings{"guest", "known"}));
  EXPECT_EQ(ActiveId(), "known");
}

TEST_F(AuthenticationAccounts, AVerifiedAssertionWithoutAnIdTokenFails) {
  identity->emptyToken = true;
  ASSERT_TRUE(system->VerifyEmailCode("new@example.com", "1234", AuthVerificationType::Signup, &caller));
  ASSERT_TRUE(WaitFor("verify"));
  // Index 1, because the change to Authenticating is recorded first.
  EXPECT_EQ(recorder.events[1], "verify Unknown Signup caller");
  EXPECT_EQ(recorder.results.back().ErrorMessage(), "Missing ID Token from FakeIdentity");
  EXPECT_EQ(recorder.results.back().Account(), nullptr);
}

TEST_F(AuthenticationAccounts, CheckingAnAddressAnswersWhetherItIsInUse) {
  identity->emailsInUse.insert("taken@example.com");
  ASSERT_TRUE(system->CheckEmailInUse("taken@example.com", &caller));
  ASSERT_TRUE(WaitFor("inuse"));
  ASSERT_TRUE(system->CheckEmailInUse("free@example.com", &caller));
  // The events are not cleared in between, so a count of one would be met by the first answer.
  ASSERT_TRUE(WaitFor("inuse", 2));
  EXPECT_EQ(recorder.events, (Strings{"inuse None true caller", "inuse None false caller"}));
  EXPECT_EQ(system->CurrentState(), AuthenticationState::Authenticated);
}

TEST_F(AuthenticationAccounts, SignOutForgetsTheAccountOrSignsItInAgain) {
  Store("other");
  // The first flag forgets the account, the second signs in again afterwards.
  ASSERT_TRUE(system->SignOut(false, true, &caller));
  ASSERT_TRUE(WaitFor("signin"));
  EXPECT_EQ(recorder.Count("signout None caller"), 2u);  // its own, then the sign-in's
  EXPECT_EQ(system->CurrentActiveAccount()->Id(), "guest");

  recorder.Clear();
  ASSERT_TRUE(system->SignOut(true, false, &caller));
  ASSERT_TRUE(WaitFor("signout"));
  EXPECT_EQ(recorder.events.back(), "signout None caller");
  EXPECT_EQ(KnownIds(), Strings{"other"});
  EXPECT_EQ(ActiveId(), "");
  EXPECT_EQ(system->CurrentState(), AuthenticationState::UnAuthenticated);
  // With nobody signed in there is nothing to sign out, and the call is refused.
  EXPECT_FALSE(system->SignOut(false, false, &caller));
}

TEST_F(AuthenticationAccounts, AFailedSessionSignOutEndsUnauthenticatedWithItsError) {
  session->failNext["SignOut"] = {AuthenticationError::Server, "boom"};
  ASSERT_TRUE(system->SignOut(false, false, &caller));
  ASSERT_TRUE(WaitFor("signout"));
  // On failure the completion comes before UnAuthenticated; after a successful sign-out the two
  // come the other way round.
  EXPECT_EQ(recorder.events, (Strings{"state SigningOut guest", "signout Server caller", "state UnAuthenticated -"}));
  EXPECT_EQ(KnownIds(), Strings{"guest"});
}

TEST_F(AuthenticationAccounts, AProtectedAccountIsNeverDeleted) {
  // Differs in letter case from the address given in SetUp, so the match must ignore case.
  Store("tester", "Protected@Example.com");
  SignedIn("tester");
  ASSERT_TRUE(system->Delete(true, &caller));
  ASSERT_TRUE(WaitFor("delete"));
  EXPECT_EQ(recorder.events, Strings{"delete DeletionNotAllowed caller"});
  EXPECT_TRUE(session->calls.empty());
  EXPECT_EQ(system->CurrentState(), AuthenticationState::Authenticated);
}

TEST_F(AuthenticationAccounts, DeletionRemovesTheBackEndAccountFirstAndTheIdentityLast) {
  session->failNext["Delete"] = {AuthenticationError::Server, "back-end down"};
  ASSERT_TRUE(system->Delete(false, &caller));
  ASSERT_TRUE(WaitFor("delete"));
  // No state line: a failed deletion leaves the guest signed in.
  EXPECT_EQ(recorder.events, Strings{"delete Server caller"});
  EXPECT_EQ(identity->calls, Strings{});  // the identity is untouched while the back-end account lives
  EXPECT_EQ(KnownIds(), Strings{"guest"});
  EXPECT_EQ(system->CurrentState(), AuthenticationState::Authenticated);

  // Once the back-end account is gone the device forgets it, whatever the identity platform says.
  recorder.Clear();
  identity->failNext["Delete"] = {AuthenticationError::Network, "offline"};
  ASSERT_TRUE(system->Delete(true, &caller));
  ASSERT_TRUE(WaitFor("signin"));
  // The front is checked, not the back, because the sign-in that follows adds identity calls of
  // its own.
  EXPECT_EQ(identity->calls.front(), "Delete");
  EXPECT_EQ(recorder.events.front(), "state UnAuthenticated -");
  EXPECT_EQ(recorder.events[1], "delete None caller");
  EXPECT_EQ(recorder.events.back(), "signin None caller");
  EXPECT_FALSE(session->accounts.count("guest"));
  // The deleted guest was the only account, so signing in again had to create a new one under
  // another id.
  ASSERT_EQ(KnownIds().size(), 1u);
  EXPECT_NE(KnownIds().front(), "guest");
}

}  // namespace
}  // namespace QuillarcTests
