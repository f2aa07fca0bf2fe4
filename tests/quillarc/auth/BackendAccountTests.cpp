// The authentication system's account operations on the device's real services against the
// embedded back-end: e-mail codes, sign-up, log-in, verification, sign-out and deletion.

#include <algorithm>
#include <cctype>

#include "quillarc/auth/BackendAuthenticationFixture.hpp"
#include "quillarc/framework/LogCapture.hpp"

namespace QuillarcTests {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kGuest = "racer-account-guest";
// Matched as a substring of the request path by transport->Count, so the tests can tell whether a
// mail request left the device at all.
constexpr const char* kMailCode = "sendLinkEmailClientNew";

// Works byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative values, which a plain char can hold for bytes above 127.
std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

class BackendAccounts : public BackendAuthenticationTest {
 protected:
  // The order matters: Start builds the device storage that Store writes the guest's secret and
  // record to, and SignedIn needs the account to exist at the back-end. SignedIn ends by clearing
  // the events and requests, so each test begins with the guest signed in and both lists empty.
  void SetUp() override {
    Start(Settings());
    Store(kGuest);
    SignedIn(kGuest);
  }
  static Quillarc::Systems::Authentication::AuthenticationSettings Settings() {
    // Both addresses are in lower case; the protected-account test signs up with capitals and
    // still expects a match.
    return {{"protected@example.com", "expired-guest@example.com"}, {}};
  }

  // Mails a code of that kind to the address and answers with it.
  std::string CodeFor(const std::string& email, AuthVerificationType type) {
    // Counted before the call so that an earlier code event still in the recorder is not taken for
    // this one: with one already there, the wait is for two.
    const std::size_t codes = recorder.Count("code");
    EXPECT_TRUE(system->SendEmailCode(email, type, false, &caller));
    if (!WaitFor("code", codes + 1)) {
      ADD_FAILURE() << "no code came\n" << Heard();
      return {};
    }
    EXPECT_EQ(recorder.events.back(), "code None caller") << Heard();
    return MailedCode(Lowered(email));
  }
  // The signed-in guest takes the address, and the events are forgotten.
  void SignedUp(const std::string& email) {
    // The recorder must hold no verify event yet, as the wait below is satisfied by the first one
    // it finds. A failed ASSERT leaves this helper but not the test that called it.
    const std::string code = CodeFor(email, AuthVerificationType::Signup);
    ASSERT_TRUE(system->VerifyEmailCode(email, code, AuthVerificationType::Signup, &caller));
    ASSERT_TRUE(WaitFor("verify"));
    ASSERT_EQ(recorder.events.back(), "verify None Signup caller") << Heard();
    recorder.Clear();
    transport->ClearRequests();
  }
  // An e-mail account made on another phone; back on this one, the guest is signed in again.
  std::string MadeElsewhere(const std::string& email) {
    // Another folder name gives Start an empty device, while the back-end object stays the same,
    // so the account made here exists there but is unknown to the first phone.
    device = "other-phone";
    Start(Settings());
    EXPECT_TRUE(system->CreateGuestAccount(&caller));
    EXPECT_TRUE(WaitFor("signin"));
    // Read before the second Start, which replaces the system and with it the active account.
    const std::string id = system->CurrentActiveAccount()->Id();
    recorder.Clear();
    SignedUp(email);
    device = "device";
    Start(Settings());
    SignedIn(kGuest);
    return id;
  }
  // Differs from the right code whatever that is: "123456" gives "000000", and "000000" gives
  // "111111".
  static std::string WrongCode(const std::string& right) { return right == "000000" ? "111111" : "000000"; }
};

TEST_F(BackendAccounts, ALogInCodeIsNotSentWhenTheDeviceHoldsFiveAccounts) {
  // Together with the guest stored in SetUp these four make five known accounts. Store leaves the
  // signed-in guest as it is.
  for (const char* id : {"racer-account-a2", "racer-account-a3", "racer-account-a4", "racer-account-a5"}) Store(id);
  ASSERT_TRUE(system->SendEmailCode("new@example.com", AuthVerificationType::Login, false, &caller));
  ASSERT_TRUE(WaitFor("code"));
  // The call itself was accepted with true; the refusal comes as an event.
  EXPECT_EQ(recorder.events, Strings{"code AccountLimitReached caller"});
  EXPECT_EQ(transport->Count(kMailCode), 0u);
  EXPECT_EQ(MailedCode("new@example.com"), "");

  // These kinds add no account to the device, so the limit does not stop them. The wait names
  // "code None" because the refusal from above is still in the recorder and would satisfy a plain
  // "code"; clearing in each round makes the second wait for its own event.
  for (auto type : {AuthVerificationType::Signup, AuthVerificationType::Verification}) {
    ASSERT_TRUE(system->SendEmailCode("new@example.com", type, false, &caller));
    ASSERT_TRUE(WaitFor("code None")) << Heard();
    recorder.Clear();
  }
  EXPECT_EQ(transport->Count(kMailCode), 2u);
}

TEST_F(BackendAccounts, AVerificationMustNameTheCurrentAddressInAnyLetterCase) {
  SignedUp("Racer@Example.com");
  QuillarcTests::LogCapture log;
  // A foreign address is refused on the spot: the call returns false and no event follows, so the
  // code's value plays no part.
  EXPECT_FALSE(system->VerifyEmailCode("other@example.com", "123456", AuthVerificationType::Verification, &caller));
  EXPECT_EQ(log.Count("call to VerifyEmailCode ignored: provided email does not match current auth user"), 1u);
  EXPECT_TRUE(recorder.events.empty());

  const std::string code = CodeFor("racer@example.com", AuthVerificationType::Verification);
  recorder.Clear();
  ASSERT_TRUE(system->VerifyEmailCode("rACER@example.COM", code, AuthVerificationType::Verification, &caller));
  ASSERT_TRUE(WaitFor("verify"));
  EXPECT_EQ(recorder.events, Strings{"verify None Verification caller"}) << Heard();
  EXPECT_EQ(system->CurrentActiveAccount()->Id(), kGuest);
}

TEST_F(BackendAccounts, AWrongSignUpCodeReturnsToTheGuestAndTheRightOneUpgradesItUnderItsId) {
  const std::string code = CodeFor("new@example.com", AuthVerificationType::Signup);
  recorder.Clear();
  ASSERT_TRUE(system->VerifyEmailCode("new@example.com", WrongCode(code), AuthVerificationType::Signup, &caller));
  ASSERT_TRUE(WaitFor("verify"));
  // The verify result is reported before the state returns to Authenticated. WaitFor looks at the
  // events between turns of the pump, so that last state has to come in the same turn as the
  // verify event.
  EXPECT_EQ(recorder.events, (Strings{"state Authenticating " + std::string(kGuest), "verify InvalidCode Signup caller",
                                      "state Authenticated " + std::string(kGuest)}))
      << Heard();
  EXPECT_TRUE(system->CurrentActiveAccount()->IsGuest());

  recorder.Clear();
  // The wrong attempt did not use the code up: the same one is accepted now.
  ASSERT_TRUE(system->VerifyEmailCode("new@example.com", code, AuthVerificationType::Signup, &caller));
  ASSERT_TRUE(WaitFor("verify"));
  EXPECT_EQ(recorder.events.back(), "verify None Signup caller") << Heard();
  auto account = system->CurrentActiveAccount();
  EXPECT_EQ(account->Id(), kGuest);
  EXPECT_EQ(account->Email(), "new@example.com");
  EXPECT_TRUE(account->EmailVerified());
  // The record stored on the device must carry the address too, not just the account in memory.
  auto active = system->GetStoredActiveAccount();
  ASSERT_TRUE(active);
  EXPECT_EQ(active->Email, "new@example.com");
}

TEST_F(BackendAccounts, ALogInSignsTheGuestOutFirstSettlesSignedOutOnAWrongCodeAndLearnsTheIdFromTheBackEnd) {
  const std::string known = MadeElsewhere("known@example.com");
  const std::string code = CodeFor("known@example.com", AuthVerificationType::Login);
  recorder.Clear();
  ASSERT_TRUE(system->VerifyEmailCode("known@example.com", WrongCode(code), AuthVerificationType::Login, &caller));
  ASSERT_TRUE(WaitFor("verify"));
  // Unlike a failed sign-up, a failed log-in does not go back to the guest, who was already signed
  // out. The Authenticating line ends without an id because the device does not know yet whose
  // address it is.
  EXPECT_EQ(recorder.events, (Strings{"state SigningOut " + std::string(kGuest), "state UnAuthenticated -",
                                      "signout None caller", "state Authenticating ", "verify InvalidCode Login caller",
                                      "state UnAuthenticated -"}))
      << Heard();

  recorder.Clear();
  ASSERT_TRUE(system->VerifyEmailCode("known@example.com", code, AuthVerificationType::Login, &caller));
  ASSERT_TRUE(WaitFor("verify"));
  EXPECT_EQ(recorder.events.back(), "verify None Login caller") << Heard();
  EXPECT_EQ(system->CurrentActiveAccount()->Id(), known);
  // The guest's record outlives the sign-out, so the device now knows both accounts.
  EXPECT_EQ(KnownIds(), (Strings{kGuest, known}));
  EXPECT_EQ(ActiveId(), known);
}

TEST_F(BackendAccounts, CheckingAnAddressAnswersWhetherItIsInUse) {
  MadeElsewhere("taken@example.com");
  recorder.Clear();
  ASSERT_TRUE(system->CheckEmailInUse("taken@example.com", &caller));
  ASSERT_TRUE(WaitFor("inuse"));
  ASSERT_TRUE(system->CheckEmailInUse("free@example.com", &caller));
  // The first answer is still in the recorder, so the second check waits for a count of two.
  ASSERT_TRUE(WaitFor("inuse", 2));
  EXPECT_EQ(recorder.events, (Strings{"inuse None true caller", "inuse None false caller"})) << Heard();
  EXPECT_EQ(system->CurrentState(), AuthenticationState::Authenticated);
}

TEST_F(BackendAccounts, SignOutForgetsTheAccountOrSignsItInAgain) {
  // A second known account shows that forgetting removes just the one signed out, and that the
  // other is not signed in in its place.
  Store("racer-account-other");
  ASSERT_TRUE(system->SignOut(false, true, &caller));
  ASSERT_TRUE(WaitFor("signin"));
  EXPECT_EQ(recorder.Count("signout None caller"), 2u) << Heard();  // its own, then the sign-in's
  EXPECT_EQ(system->CurrentActiveAccount()->Id(), kGuest);

  recorder.Clear();
  ASSERT_TRUE(system->SignOut(true, false, &caller));
  ASSERT_TRUE(WaitFor("signout"));
  EXPECT_EQ(recorder.events.back(), "signout None caller");
  EXPECT_EQ(KnownIds(), Strings{"racer-account-other"});
  EXPECT_EQ(ActiveId(), "");
  EXPECT_EQ(system->CurrentState(), AuthenticationState::UnAuthenticated);
  // Nobody is signed in any more, so the call is refused at once.
  EXPECT_FALSE(system->SignOut(false, false, &caller));
}

TEST_F(BackendAccounts, AProtectedAccountIsNeverDeleted) {
  SignedUp("Protected@Example.com");
  ASSERT_TRUE(system->Delete(true, &caller));
  ASSERT_TRUE(WaitFor("delete"));
  EXPECT_EQ(recorder.events, Strings{"delete DeletionNotAllowed caller"});
  // SignedUp cleared the request list, so an empty one means the refusal was decided on the
  // device.
  EXPECT_TRUE(transport->Requests().empty());
  EXPECT_EQ(system->CurrentState(), AuthenticationState::Authenticated);
}

TEST_F(BackendAccounts, DeletionRemovesTheBackEndAccountFirstAndTheIdentityLast) {
  constexpr const char* kBackendAccount = "/v2/account";
  constexpr const char* kIdentityAccount = "accounts:delete";
  // The rule is spent on the first request whose path contains this text, so it is set after the
  // sign-in and right before the deletion.
  transport->Fail(kBackendAccount, 1, 500, R"({"code":13,"message":"back-end down"})");
  ASSERT_TRUE(system->Delete(false, &caller));
  ASSERT_TRUE(WaitFor("delete"));
  EXPECT_EQ(recorder.events, Strings{"delete Server caller"}) << Heard();
  EXPECT_EQ(transport->Count(kIdentityAccount), 0u);  // the identity is untouched while the back-end account lives
  EXPECT_EQ(KnownIds(), Strings{kGuest});
  EXPECT_EQ(system->CurrentState(), AuthenticationState::Authenticated);

  // Once the back-end account is gone the device forgets it, whatever the identity platform says.
  recorder.Clear();
  // Without a status the request fails as a broken connection, yet the deletion below still
  // reports None.
  transport->Fail(kIdentityAccount);
  // With true a new guest is signed in afterwards, which is why the one record left has a
  // different id.
  ASSERT_TRUE(system->Delete(true, &caller));
  ASSERT_TRUE(WaitFor("signin"));
  EXPECT_EQ(transport->Count(kIdentityAccount), 1u);
  EXPECT_EQ(recorder.events.front(), "state UnAuthenticated -") << Heard();
  EXPECT_EQ(recorder.events[1], "delete None caller");
  EXPECT_EQ(recorder.events.back(), "signin None caller");
  ASSERT_EQ(KnownIds().size(), 1u);
  EXPECT_NE(KnownIds().front(), kGuest);
  // The back-end no longer signs the old account in.
  namespace F = Quillarc::Providers::Firebase::Services::Authentication;
  const auto secret = F::DeviceSecretStore(DeviceStorage()).GetOrCreate(kGuest);
  ASSERT_TRUE(secret);
  // Signing in with create off keeps the check from making the account anew. A null session and an
  // exception both count as refused.
  const bool signsIn = OffTheMainThread([&] {
    try {
      return backend->SignIn(backend->SignInIdentity(kGuest, *secret), /*create=*/false) != nullptr;
    } catch (const std::exception&) {
      return false;
    }
  });
  EXPECT_FALSE(signsIn);
}

// The app ends while the back-end's deletion is on its way: the back-end deletes the account,
// the device never hears it. At the next start the back-end has no such account because this
// device deleted it, so the deletion is finished: the identity account goes, the record is
// buried and a new guest signs in.
TEST_F(BackendAccounts, ADeletionCutShortAfterTheBackEndIsFinishedAtTheNextStart) {
  transport->Hold("/v2/account");
  ASSERT_TRUE(system->Delete(false, &caller));
  // No delete event will come while the request is held, so the test waits for the transport to
  // have it.
  ASSERT_TRUE(PumpPaced([&] { return transport->HeldCount() == 1; }));
  // Start first shuts the old system down and then releases the held request, so the answer finds
  // no running system and the guest's record stays on the device.
  Start(Settings());  // the held deletion reaches the back-end as the app shuts down
  EXPECT_EQ(KnownIds(), Strings{kGuest});
  recorder.Clear();
  transport->ClearRequests();

  ASSERT_TRUE(system->StartOrResume(&caller));
  // Two sign-ins are expected: the guest's, answered NotFound, and then the new guest's.
  ASSERT_TRUE(WaitFor("signin", 2)) << Heard();
  EXPECT_EQ(recorder.Count("signin NotFound caller"), 1u) << Heard();
  EXPECT_EQ(recorder.events.back(), "signin None caller");
  EXPECT_EQ(transport->Count("accounts:delete"), 1u);
  ASSERT_EQ(KnownIds().size(), 1u);
  EXPECT_NE(KnownIds().front(), kGuest);
  auto buried = Accounts("account_graveyard_store").GetKnownAccounts(kServer);
  ASSERT_TRUE(buried.IsSuccess());
  ASSERT_EQ(buried.Value().size(), 1u);
  EXPECT_EQ(buried.Value().front().Id, kGuest);
}

// A deletion the back-end refused leaves a live account: once it signs in again nothing marks
// it as being deleted, so a later miss at the back-end cannot bury it.
TEST_F(BackendAccounts, AnAccountThatSignsInAfterARefusedDeletionIsNoLongerMarked) {
  // Counts the accounts in the store that marks deletions under way.
  auto marked = [this] {
    auto found = Accounts("account_deletion_store").GetKnownAccounts(kServer);
    return found.IsSuccess() ? found.Value().size() : 0u;
  };
  transport->Fail("/v2/account", 1, 500, R"({"code":13,"message":"back-end down"})");
  ASSERT_TRUE(system->Delete(false, &caller));
  ASSERT_TRUE(WaitFor("delete"));
  ASSERT_EQ(recorder.events, Strings{"delete Server caller"}) << Heard();
  EXPECT_EQ(marked(), 1u);  // whether the back-end acted cannot be known from here
  recorder.Clear();
  SignedIn(kGuest);
  EXPECT_EQ(marked(), 0u);
}

TEST_F(BackendAccounts, NoLogLineCarriesTheAccountsAddress) {
  // Made before the sign-up so that it hears the whole run.
  QuillarcTests::LogCapture log;
  SignedUp("Racer@Example.com");
  ASSERT_TRUE(system->SignOut(false, false, &caller));
  ASSERT_TRUE(WaitFor("signout"));
  const std::string code = CodeFor("Racer@Example.com", AuthVerificationType::Login);
  ASSERT_TRUE(system->VerifyEmailCode("Racer@Example.com", code, AuthVerificationType::Login, &caller));
  ASSERT_TRUE(WaitFor("verify"));
  EXPECT_EQ(recorder.events.back(), "verify None Login caller") << Heard();
  EXPECT_EQ(system->CurrentActiveAccount()->Id(), kGuest);
  // With no lines captured the loop below would pass without checking anything.
  ASSERT_FALSE(log.Texts().empty()) << "the log heard the sign-up and the log-in";
  for (const auto& line : log.Texts()) {
    // Each line is lowered first, so the address is found in any letter case.
    EXPECT_EQ(Lowered(line).find("racer@example.com"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace QuillarcTests
