// The account screens driven as a player drives them, by taps and typing, against the
// embedded back-end: choosing and adding accounts, linking an address and verifying it with
// the mailed code, signing out and logging back in, and deleting the account.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/core/Application.hpp"
#include "quillarc/accounts/AccountScreensFixture.hpp"
#include "quillarc/auth/ICrossAppAccountStorageService.hpp"
#include "quillarc/auth/store/AccountStore.hpp"
#include "quillarc/root/account/AuthenticationUIUtil.hpp"

namespace AccountScreenTests {
namespace {

// Counts finished sign-ins and keeps their results in order of arrival, so a test can show that
// none ran or look at the first one. Tests register a local instance by address, so it has to come
// off the listener list before it goes out of scope.
class SignInCount : public Auth::IAuthenticationSystemListener {
 public:
  // The operation context is ignored and refused sign-ins count too: the refusal test below reads
  // its error from the first stored result.
  void OnSignInCompleted(const Auth::AuthenticationResult& result, Auth::OperationContext) override {
    ++completed;
    results.push_back(result);
  }
  int completed = 0;
  std::vector<Auth::AuthenticationResult> results;
};

// Adds to the shared fixture what the account choice needs: entries that can be tapped by name,
// and the way from an account id to such a name.
class AccountScreens : public AccountScreensTest {
 protected:

  // The account choice with one entry per stored account, named after its place.
  AccountSelectionScreen& OpenSelection() {
    screens->PushScreen(ScreenType::AccountSelectionScreen);
    auto& selection = *Top<AccountSelectionScreen>();
    const auto stored = Stored();
    // The same index names the entry and picks its account, so "Account1" stands for stored[1].
    // PlaceOf relies on this to turn an id back into a name.
    for (std::size_t i = 0; i < stored.size(); ++i) {
      Platform::GameObject& entry =
          MakeButton("Account" + std::to_string(i), selection._accountsLayoutGroup->transform(), {0, 0}, [] {})
              .gameObject();
      auto& button = entry.AddComponent<AccountButton>();
      button._accountID = stored[i].Id;
      // The capture refers to the component the entry holds, not to a copy, so the handler still
      // reaches it after this pass of the loop has ended.
      entry.GetComponent<UIE::Button>()->onClick().Add([&button] { button.OnAccountButtonClicked(); });
    }
    Tick();  // the entries start and listen
    // Called by hand once the entries are in place. It sets the number of columns and whether the
    // add entry shows, as the grid test below checks.
    selection.ConfigureAccountButtons();
    Tick();  // the canvas lays the grid out
    return selection;
  }
  // Gives the index of the account in the stored list, read afresh on each call. With accounts A
  // and B stored, B gives 1 and so "Account1". An unknown id gives the size of the list, here 2,
  // for which OpenSelection built no entry.
  std::size_t PlaceOf(const std::string& id) const {
    const auto stored = Stored();
    return static_cast<std::size_t>(
        std::find_if(stored.begin(), stored.end(), [&](const Auth::AccountRecord& r) { return r.Id == id; }) -
        stored.begin());
  }
};

TEST_F(AccountScreens, AnAddedGuestAndAChosenAccountAreSignedInAndTheSignedInEntryOpensTheProfileAtOnce) {
  StartServices();
  SignInAtStart();
  const std::string first = ActiveId();

  // Add: a new guest, signed in, and the profile.
  screens->PushScreen(ScreenType::AddAccountScreen);
  // A pushed screen gets a frame before it is tapped; the other tests do the same after their
  // pushes.
  Tick();
  Tap("Create");
  // The sign-in is still running right after the tap, so the wheel is checked before any frame is
  // pumped and the outcome only after PumpUntil.
  EXPECT_TRUE(WheelOn());
  ASSERT_TRUE(PumpUntil([&] { return TopType() == ScreenType::ProfileScreen; }));
  EXPECT_FALSE(WheelOn());
  const std::string second = ActiveId();
  EXPECT_NE(second, first);
  // The new guest joins the first account in the store instead of replacing it, which is what
  // makes choosing the first again possible.
  ASSERT_EQ(Stored().size(), 2u);

  // Choose the first again.
  OpenSelection();
  EXPECT_NE(Find("AddAccount"), nullptr) << "two accounts leave room for more";
  // The place is looked up and not assumed, so the test does not depend on the order in which the
  // store lists the two accounts.
  Tap("Account" + std::to_string(PlaceOf(first)));
  EXPECT_TRUE(WheelOn());
  ASSERT_TRUE(PumpUntil([&] { return TopType() == ScreenType::ProfileScreen; }));
  EXPECT_EQ(ActiveId(), first);
  EXPECT_EQ(auth->CurrentState(), AuthenticationState::Authenticated);

  // The entry of the account already signed in opens the profile without a sign-in.
  SignInCount count;
  auth->AddListener(&count);
  OpenSelection();
  Tap("Account" + std::to_string(PlaceOf(first)));
  // There is no waiting here on purpose: the profile has to be on top as soon as the tap returns.
  // Elsewhere in this test it is reached through PumpUntil.
  EXPECT_EQ(TopType(), ScreenType::ProfileScreen);
  EXPECT_FALSE(WheelOn());
  EXPECT_EQ(auth->CurrentState(), AuthenticationState::Authenticated);
  // Gives a sign-in that was started by mistake thirty frames to finish and be counted before the
  // count is compared with zero.
  Tick(30);
  EXPECT_EQ(count.completed, 0);
  auth->RemoveListener(&count);
}

TEST_F(AccountScreens, AChosenAccountTheBackEndRefusesShowsItsErrorAndRetryBringsAnAccountBack) {
  StartServices();
  SignInAtStart();
  // An account this device remembers but the back-end never knew.
  auto storage = storageProvider->GetService<Framework::Services::Authentication::ICrossAppAccountStorageService>();
  // Writes through the storage service the provider hands out, so the record turns up in Stored()
  // and OpenSelection builds an entry for it like for the others.
  Auth::AccountStore store("account_store", storage);
  const std::string gone = "5f0c1d2e-0000-4000-8000-00000000beef";
  ASSERT_TRUE(store.UpsertKnownAccount("LocalWin", Auth::AccountRecord{gone, std::nullopt, true}).IsSuccess());

  // Registered after the sign-in at start, so the first result it holds is the refusal.
  SignInCount count;
  auth->AddListener(&count);
  OpenSelection();
  Tap("Account" + std::to_string(PlaceOf(gone)));
  EXPECT_TRUE(WheelOn());
  // Waits for either popup. If the wrong kind opens, the check further down fails with the name of
  // the error instead of this wait running out.
  ASSERT_TRUE(PumpUntil([&] { return TopType() == ScreenType::InfoPopup || TopType() == ScreenType::ErrorPopup; }));
  EXPECT_FALSE(WheelOn());
  ASSERT_FALSE(count.results.empty());
  // Taken as a copy, because the listener stays registered during the retry and a further result
  // may make the vector move its elements.
  const Auth::AuthenticationResult refused = count.results.front();
  ASSERT_NE(refused.Error(), AuthenticationError::None);
  ASSERT_EQ(TopType(), ScreenType::InfoPopup) << "an account error has its own texts: " << Platform::EnumName(refused.Error());
  // The expected texts are derived from the error that really came back, so the test checks that
  // popup and error agree without fixing which error the back-end picks.
  EXPECT_EQ(Popup().title, UI::AuthenticationUIUtil::GetAuthenticationErrorLocalizedStrings(refused.Error()).Title);
  EXPECT_EQ(Popup().text, UI::AuthenticationUIUtil::GetAuthenticationErrorLocalizedStrings(refused.Error()).Message);
  // Only the label depends on the kind of error: a general connection error reads as a retry,
  // another one as a plain OK. The button tapped below is the same in both cases.
  EXPECT_EQ(Popup().ok, Platform::LocalizedString(UI::AuthenticationUIUtil::IsGeneralConnectionError(refused)
                                                      ? "Quillarc/RETRY"
                                                      : "Quillarc/OK")
                            .ToString());

  // Its OK is the retry: the popup goes and the device's automatic sign-in runs.
  Tap("Ok");
  EXPECT_NE(TopType(), ScreenType::InfoPopup);
  EXPECT_TRUE(WheelOn());
  ASSERT_TRUE(PumpUntil([&] { return TopType() == ScreenType::ProfileScreen; }));
  EXPECT_EQ(auth->CurrentState(), AuthenticationState::Authenticated);
  // Which account comes back is left open; it only must not be the refused one.
  EXPECT_NE(ActiveId(), gone);
  auth->RemoveListener(&count);
}

TEST_F(AccountScreens, TheAccountGridHasItsColumnsForTheOrientationAndTheAddEntryOnlyBelowFiveAccounts) {
  // No services are started here. The number of accounts comes straight from the data source, so
  // each row of the table can set it freely.
  BuildOverlay();
  auto* source = DataSources::ProfilesDataSource::Instance();
  struct Case {
    int width, height, accounts, columns;
    bool addShown;
  };
  // Wide screens keep one column in both rows. Tall ones go from one to two to three columns for
  // one, two and four accounts, and stay at three for five and six. The rows with four and five
  // accounts enclose the limit for the add entry in both orientations.
  for (const Case& c : std::vector<Case>{{1000, 800, 4, 1, true},
                                         {1000, 800, 5, 1, false},
                                         {800, 1000, 1, 1, true},
                                         {800, 1000, 2, 2, true},
                                         {800, 1000, 4, 3, true},
                                         {800, 1000, 5, 3, false},
                                         {800, 1000, 6, 3, false}}) {
    // Names the failing row in the output, for example "800x1000, 4".
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", " + std::to_string(c.accounts));
    Platform::Screen::SetResolution(c.width, c.height);
    std::vector<std::shared_ptr<DataSources::ProfilesDataSource::Profile>> shown;
    // Only the number of profiles matters, so they are left empty.
    for (int i = 0; i < c.accounts; ++i) shown.push_back(std::make_shared<DataSources::ProfilesDataSource::Profile>());
    // Resolution and profiles are both set before the screen opens and is configured, because the
    // expected columns depend on the two together.
    source->Profiles.SetValue(Tessarine::DataBinding::DataArray<DataSources::ProfilesDataSource::Profile>(shown));
    screens->PushScreen(ScreenType::AccountSelectionScreen);
    auto& selection = *Top<AccountSelectionScreen>();
    selection.ConfigureAccountButtons();
    EXPECT_EQ(selection._accountsLayoutGroup->constraintCount(), c.columns);
    EXPECT_EQ(selection._addAccountButton->activeSelf(), c.addShown);
    EXPECT_EQ(selection._addAccountButton->transform().GetSiblingIndex(),
              selection._addAccountButton->transform().parent()->childCount() - 1)
        << "the add entry is the grid's last";
    screens->PopScreen();
  }
  // The source is reached through a static Instance(), so the six empty profiles of the last row
  // could otherwise outlive this test.
  source->Profiles.SetValue({});
}

TEST_F(AccountScreens, ALinkedAddressIsVerifiedWithItsCodeAfterAWrongCodeAskedAgainWithEmptyBoxes) {
  StartServices();
  SignInAtStart();
  const std::string guest = ActiveId();
  const std::string address = "pilot.one@example.org";

  screens->PushScreen(ScreenType::LinkEmailScreen);
  Tick();
  Type("Email", "pilot.one@example");
  EXPECT_FALSE(Top<LinkWithEmailScreen>()->_linkButton->interactable()) << "a domain without a dot";
  // Tapped although the button is disabled, to show that the tap itself starts nothing.
  Tap("Link");
  EXPECT_FALSE(WheelOn()) << "an invalid address sends nothing";
  // The field is emptied first so that nothing of the invalid attempt ends up in the full address.
  Top<LinkWithEmailScreen>()->_emailInput->InputField()->SetText("");
  Type("Email", address);
  Tap("Link");
  ASSERT_TRUE(PumpUntil([&] { return TopType() == ScreenType::VerificationScreen; }));

  // Read only after the verification screen has opened, since that screen follows the request that
  // has the code mailed.
  const std::string code = MailedCode(address);
  ASSERT_EQ(code.size(), 6u);
  std::string wrong = code;
  // Changes the first digit only and keeps it a digit, so the code is well formed but certainly
  // wrong: 123456 becomes 223456, and 923456 becomes 023456 because 9 wraps round to 0.
  wrong[0] = code[0] == '9' ? '0' : static_cast<char>(code[0] + 1);
  // Nothing is tapped afterwards: filling the last box is what sends the code, hence the wheel on
  // the next line.
  Type("Code", wrong);
  EXPECT_TRUE(WheelOn());
  ASSERT_TRUE(PumpUntil([&] { return TopType() == ScreenType::InfoPopup; }));
  const PopupTexts popup = Popup();
  EXPECT_EQ(popup.title, Platform::LocalizedString("Quillarc/INVALID_CODE_TITLE").ToString());
  EXPECT_EQ(popup.text, Platform::LocalizedString("Quillarc/INVALID_CODE_PROMPT").ToString());
  EXPECT_EQ(popup.ok, Platform::LocalizedString("Quillarc/INVALID_CODE_OK").ToString());
  EXPECT_FALSE(WheelOn());
  for (const VerificationCodeInputNumber* box : codeBoxes) EXPECT_FALSE(box->HasNumber()) << "the boxes are emptied";

  Tap("Ok");
  ASSERT_EQ(TopType(), ScreenType::VerificationScreen) << "OK closes the popup";
  EXPECT_FALSE(Top<VerificationScreen>()->IsOperationRunning()) << "a new code is taken at once";
  EXPECT_EQ(ActiveId(), guest) << "the guest keeps its account while the code is wrong";
}

TEST_F(AccountScreens, LeavingTheLinkScreenWhileTheCodeIsAskedForCancelsTheRequest) {
  StartServices();
  SignInAtStart();
  const std::string guest = ActiveId();
  screens->PushScreen(ScreenType::LinkEmailScreen);
  Tick();
  Type("Email", "pilot.three@example.org");
  Tap("Link");
  // Both conditions must hold before the screen is left. Had the request already ended, the pop
  // would cancel nothing and the rest would prove nothing.
  ASSERT_TRUE(Top<LinkWithEmailScreen>()->IsOperationRunning());
  ASSERT_TRUE(WheelOn());
  screens->PopScreen();
  Tick();
  EXPECT_FALSE(WheelOn()) << "the wheel goes with the request";
  // Frames alone would pass almost at once. The sleeps give an answer that is still on its way
  // real time to arrive, so a late verification screen would be caught by the check after the
  // loop.
  for (int i = 0; i < 100; ++i) {  // a second of frames, at the wall clock's pace
    Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(TopType(), ScreenType::None) << "no verification screen follows a cancelled request";
  EXPECT_EQ(ActiveId(), guest);
  EXPECT_EQ(auth->CurrentState(), AuthenticationState::Authenticated);
}

TEST_F(AccountScreens, SigningOutForgetsTheAccountAndALoginToAnAddressWithoutAnAccountIsTurnedDown) {
  StartServices();
  SignInAtStart();
  const std::string first = ActiveId();

  // The account screen names the deployments in use and the versions.
  screens->PushScreen(ScreenType::ManageAccountScreen);
  Tick();
  auto* manage = Top<ManageAccountScreen>();
  ASSERT_NE(manage, nullptr);
  EXPECT_EQ(manage->_serverEnvironmentsText->text(), "F:Debug  N:Dev  S:Staging");
  EXPECT_EQ(manage->_versionNumberText->text(), Platform::Application::version() + " (2.0.4)");

  Tap("Logout");
  ASSERT_EQ(TopType(), ScreenType::InfoPopup);
  EXPECT_EQ(Popup().title, Platform::LocalizedString("Quillarc/LOGOUT_USER_INFO").ToString());
  EXPECT_EQ(Popup().text, Platform::LocalizedString("Quillarc/LOGOUT_USER_PROMPT").ToString());
  // The logout prompt has its own title and text but shares its two button labels with the account
  // deletion strings.
  EXPECT_EQ(Popup().ok, Platform::LocalizedString("Quillarc/DELETE_USER_OK").ToString());
  EXPECT_EQ(Popup().cancel, Platform::LocalizedString("Quillarc/DELETE_USER_CANCEL").ToString());
  // Cancel is tried first because it leaves the account screen open, and the same button can then
  // be used for the real logout.
  Tap("Cancel");
  ASSERT_EQ(TopType(), ScreenType::ManageAccountScreen) << "cancel only closes the prompt";
  EXPECT_EQ(ActiveId(), first);
  Tap("Logout");
  Tap("Ok");
  EXPECT_EQ(TopType(), ScreenType::None) << "the prompt and the account screen close";
  // The active id can be empty between the sign-out and the next sign-in. An empty id also differs
  // from the first one, so it has to be excluded or the wait could end too early.
  ASSERT_TRUE(PumpUntil([&] { return Settled() && !ActiveId().empty() && ActiveId() != first; }))
      << "the automatic sign-in that follows makes a new guest";
  for (const auto& record : Stored()) EXPECT_NE(record.Id, first) << "the device forgot the account";

  // A login: a second press while the code is asked for does nothing; an address that no
  // account has is refused before any code is sent, with the error popup.
  const std::string address = "nobody.here@example.org";
  screens->PushScreen(ScreenType::LoginScreen);
  Tick();
  // Kept as a reference because the error popup will cover this screen, and Top would then no
  // longer return it when its state is checked at the end.
  auto& login = *Top<LoginWithEmailScreen>();
  EXPECT_FALSE(login._loginButton->interactable()) << "nothing typed yet";
  Type("Email", address);
  ASSERT_TRUE(login._loginButton->interactable());
  Tap("Login");
  EXPECT_TRUE(login.IsLoginRunning());
  EXPECT_TRUE(WheelOn());
  // No frame passes between the two presses, so the second one meets the login while it is still
  // running.
  Tap("Login");
  ASSERT_TRUE(PumpUntil([&] { return TopType() == ScreenType::ErrorPopup; }));
  EXPECT_EQ(screens->CountPopup(), 1) << "one answer for the two presses";
  EXPECT_FALSE(WheelOn());
  EXPECT_FALSE(login.IsLoginRunning());
  EXPECT_EQ(MailedCode(address), "") << "no code was mailed";
}

TEST_F(AccountScreens, DeletingTheAccountAfterTheConfirmationEndsOnTheAccountChoiceWithAnotherAccount) {
  StartServices();
  SignInAtStart();
  const std::string doomed = ActiveId();

  screens->PushScreen(ScreenType::DeleteAccPopup);
  Tick();
  // Also read after the verification dialog has opened on top, which is why it is fetched while
  // this screen is still the top one.
  auto& deletion = *Top<DeleteAccountScreen>();
  EXPECT_FALSE(deletion._deleteButton->interactable());
  Tap("Delete");
  EXPECT_EQ(TopType(), ScreenType::DeleteAccPopup) << "nothing before the confirmation is ticked";
  // This is the toggle that unlocks the delete button, not the final step: the dialog that follows
  // has its own ConfirmDeletion button.
  Tap("Confirm");
  ASSERT_TRUE(deletion._deleteButton->interactable());
  Tap("Delete");
  ASSERT_EQ(TopType(), ScreenType::ModalDeleteVerification);
  EXPECT_FALSE(deletion._confimToggle->isOn()) << "the confirmation is taken back once used";
  Tick();
  Tap("ConfirmDeletion");
  EXPECT_TRUE(WheelOn());
  ASSERT_TRUE(PumpUntil([&] { return TopType() == ScreenType::AccountSelectionScreen; }));
  EXPECT_FALSE(WheelOn());
  // When the account choice appears, the replacement account is already signed in, so the state
  // and the id are checked without another wait.
  EXPECT_EQ(auth->CurrentState(), AuthenticationState::Authenticated);
  EXPECT_NE(ActiveId(), doomed);
  for (const auto& record : Stored()) EXPECT_NE(record.Id, doomed);
}

}  // namespace
}  // namespace AccountScreenTests
