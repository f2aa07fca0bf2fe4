#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/InputField.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/account/DeleteVerificationModal.hpp"
#include "quillarc/root/account/LoginModal.hpp"
#include "quillarc/root/account/LoginModalScreenOpener.hpp"
#include "quillarc/root/account/LoginModalTemplate.hpp"
#include "quillarc/root/RootTestSupport.hpp"
#include "quillarc/root/StandInServices.hpp"

using namespace Quillarc;
using namespace Quillarc::UI;
using RootTests::Answer;
using RootTests::AuthenticationError;

namespace {

namespace Profile = Framework::Systems::UserProfile;

// Answers public-profile requests with a null result and no error. The address the deletion modal
// shows must therefore come from the signed-in account, not from a profile.
class StandInProfiles : public RootTests::StandInSystem<Profile::IUserProfileSystem, Profile::IUserProfileSystemListener> {
 public:
  StandInProfiles() : StandInSystem("UserProfileSystem", RootTests::SystemType::UserProfile) {}
  // Records the request, then hands the answer to Later rather than dispatching it inside the
  // call. The context is captured by copy and returned as it came, which lets a listener tell its
  // own request's answer from another's. Only the first id is kept; an empty list is recorded as
  // an empty string.
  bool GetPublic(std::vector<std::string> userIds, Profile::ProfileReadPreference, std::any context) override {
    requests.push_back(userIds.empty() ? "" : userIds.front());
    RootTests::Later([this, context] {
      Listeners().Dispatch<&Profile::IUserProfileSystemListener::OnGetPublicCompleted>(
          std::shared_ptr<const Framework::Services::UserProfile::PublicProfilesResult>(), Profile::UserProfileError::None,
          std::optional<std::string>(), context, Profile::ProfileDataSource::Network, std::int64_t{0});
    });
    return true;
  }
  // Not used here: refused.
  bool GetPrivate(Quillarc::Framework::Systems::UserProfile::ProfileReadPreference, std::any) override { return false; }
  bool FindUserIdByGamerTag(std::string, std::any) override { return false; }
  bool UpdateProfile(Quillarc::Framework::Services::UserProfile::UpdateUserProfileArgs, std::any) override { return false; }
  bool GenerateRandomGamerTags(std::int32_t, std::any) override { return false; }
  std::vector<std::string> requests;
};

// A modal whose panels are one object per state, named after it.
template <typename TModal, typename TState>
TModal& BuildModal(Platform::GameObject& root, std::initializer_list<TState> states,
                   std::map<TState, Platform::GameObject*>& panels) {
  // The component is added before its panels and labels exist. A caller that builds on its own
  // object should keep that object inactive until this function returns, so that the modal does
  // not start with _states still empty.
  auto& modal = root.AddComponent<TModal>();
  for (TState state : states) {
    Platform::GameObject& panel = Platform::GameObject::Create(std::string(Platform::EnumName(state)), root.transform());
    // Panels start hidden, so a panel found active later was shown by the modal and not left on by
    // the setup.
    panel.SetActive(false);
    // Building the modal again replaces these pointers, so the map refers to the panels of the
    // modal built last.
    panels[state] = &panel;
    modal._states.push_back({state, {&panel}});
  }
  modal._errorMessageText = &Platform::GameObject::Create("Error", root.transform()).template AddComponent<Platform::UI::Text>();
  modal._emailText = &Platform::GameObject::Create("Email", root.transform()).template AddComponent<Platform::UI::Text>();
  return modal;
}

class AccountModals : public RootTests::RootTest {
 protected:
  AccountModals() {
    Quillarc::ServiceCatalogue catalogue;
    // The factory returns the fixture's own shared pointer, so the root and the test work on the
    // same object.
    catalogue.systems["AuthenticationSystem"] = [this](QuillarcSdk&) { return auth; };
    catalogue.systems["UserProfileSystem"] = [this](QuillarcSdk&) { return profiles; };
    Platform::GameObject::Create("QuillarcSdk").AddComponent<QuillarcSdk>(catalogue);
    Platform::GameObject& overlay = Platform::GameObject::Create("Overlay");
    // The overlay stays inactive until _screenConfigurations is filled, so the manager is not
    // activated with an empty list.
    overlay.SetActive(false);
    screens = &overlay.AddComponent<ScreenManager>();
    SDKScreenConfiguration login, deletion, info;
    login._screenType = ScreenType::ModalLogin;
    // Portrait and landscape share one template, so the tests do not depend on the screen's
    // resolution.
    login._portrait = login._landscape = Platform::Template("ModalLogin", [this](Platform::GameObject& root) {
      BuildModal<LoginModal, LoginState>(root,
                                         {LoginState::EmailEntry, LoginState::CodeEntry, LoginState::Processing,
                                          LoginState::ValidationSuccessful, LoginState::ValidationError,
                                          LoginState::ValidationErrorTooManyDevices},
                                         loginPanels);
    });
    deletion._screenType = ScreenType::ModalDeleteVerification;
    deletion._portrait = deletion._landscape = Platform::Template("ModalDelete", [this](Platform::GameObject& root) {
      BuildModal<DeleteVerificationModal, DeleteState>(
          root,
          {DeleteState::SendVerificationEmail, DeleteState::CodeEntry, DeleteState::Processing,
           DeleteState::ConfirmDeletionPrompt, DeleteState::DeletionConfirmed, DeleteState::ValidationError},
          deletePanels);
    });
    info._screenType = ScreenType::InfoPopup;
    // Marked as a popup because the completion test lays this screen over the login modal and
    // expects the modal to stay open underneath.
    info._isPopup = true;
    info._portrait = info._landscape = Platform::Template("Info", [](Platform::GameObject& root) { root.AddComponent<SDKScreen>(); });
    screens->_screenConfigurations = {login, deletion, info};
    overlay.SetActive(true);
  }
  // Ends the engine while the members below still exist. Derived members are destroyed before
  // those of the base class, and the templates, factories and completion callbacks all hold this.
  ~AccountModals() override { engine.reset(); }

  // Opens the modal with a callback that only raises completions. The configured template must
  // build a LoginModal, since the cast result is dereferenced directly.
  LoginModal& OpenLogin(LoginFlow flow, bool skipConfirmation = false) {
    auto param = std::make_shared<LoginModal::LoginModalScreenParam>(flow, [this] { ++completions; }, skipConfirmation);
    auto& modal = *dynamic_cast<LoginModal*>(screens->PushScreen(ScreenType::ModalLogin, param));
    Tick();  // its first frame finds the authentication system
    return modal;
  }
  DeleteVerificationModal& OpenDeletion() {
    auto param = std::make_shared<DeleteVerificationModal::DeleteModalScreenParams>([this] { ++completions; });
    auto& modal = *dynamic_cast<DeleteVerificationModal*>(screens->PushScreen(ScreenType::ModalDeleteVerification, param));
    // Three frames take the modal through its start and the profile answer. Without a verified
    // address it then already asks for confirmation; with one, the code has been requested and its
    // answer needs one more Tick.
    Tick(3);
    return modal;
  }
  bool Shown(std::map<LoginState, Platform::GameObject*>& panels, LoginState state) {
    return panels[state]->activeSelf();
  }

  std::shared_ptr<RootTests::StandInAuthenticationSystem> auth = std::make_shared<RootTests::StandInAuthenticationSystem>();
  std::shared_ptr<StandInProfiles> profiles = std::make_shared<StandInProfiles>();
  ScreenManager* screens = nullptr;
  std::map<LoginState, Platform::GameObject*> loginPanels;
  std::map<DeleteState, Platform::GameObject*> deletePanels;
  // Raised by the completion callback of either modal, so a test that opens two of them sees the
  // sum.
  int completions = 0;
};

}  // namespace

// --- login ------------------------------------------------------------------------------------

TEST_F(AccountModals, ACodeSignsInAndAWrongCodeIsTypedAgain) {
  LoginModal& modal = OpenLogin(LoginFlow::LoginToAccount);
  EXPECT_TRUE(loginPanels[LoginState::EmailEntry]->activeSelf());
  modal.SubmitEmail("not an address");
  EXPECT_TRUE(auth->codesSentTo.empty()) << "an invalid address does nothing";
  modal.SubmitEmail("pilot@example.com");
  EXPECT_EQ(modal.CurrentState(), LoginState::Processing);
  Tick();
  EXPECT_EQ(modal.CurrentState(), LoginState::CodeEntry);
  EXPECT_EQ(modal._emailText->text(), "pilot@example.com");
  modal.SubmitVerificationCode("000000");
  Tick();
  EXPECT_EQ(modal.CurrentState(), LoginState::ValidationError);
  EXPECT_EQ(modal._errorMessageText->text(), "The code is not right. Please check it and try again.");
  modal.OnTryAgainButtonPressed();
  EXPECT_EQ(modal.CurrentState(), LoginState::CodeEntry) << "a wrong code goes back to the code";
  modal.SubmitVerificationCode("123456");
  Tick();
  EXPECT_EQ(modal.CurrentState(), LoginState::ValidationSuccessful);
  EXPECT_TRUE(loginPanels[LoginState::ValidationSuccessful]->activeSelf());
  EXPECT_FALSE(loginPanels[LoginState::CodeEntry]->activeSelf());
  EXPECT_EQ(auth->codesVerified, (std::vector<std::string>{"pilot@example.com:000000", "pilot@example.com:123456"}));
}

// The game's own modal, as its screen configuration builds it, signs a player in through its
// controls: the address typed and sent, the code typed digit by digit, the success's button.
TEST_F(AccountModals, TheShippedModalOpensAndSignsInThroughItsControls) {
  // The fixture's own login configuration is removed first, so that ModalLogin has a single
  // configuration, the one added on the next line.
  std::erase_if(screens->_screenConfigurations,
                [](const SDKScreenConfiguration& c) { return c._screenType == ScreenType::ModalLogin; });
  AddLoginModalScreen(*screens);
  LoginModal& modal = OpenLogin(LoginFlow::LoginToAccount);
  // A missing path is reported with its name, and the modal's own object is returned in its place
  // so that the lambda never dereferences null.
  auto find = [&](const char* path) -> Platform::GameObject& {
    Platform::Transform* found = modal.transform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found ? found->gameObject() : modal.gameObject();
  };
  auto text = [&](const char* path) { return find(path).GetComponent<Platform::UI::Text>()->text(); };
  ASSERT_TRUE(find("EmailEntry").activeSelf());
  EXPECT_FALSE(find("CodeEntry").activeSelf());
  // Comparing with the localized string keeps the test free of the actual wording. The check after
  // it rules out a match between two empty strings.
  EXPECT_EQ(text("EmailEntry/Title"), Platform::LocalizedString("Quillarc/LOGIN_TITLE").ToString());
  EXPECT_FALSE(text("EmailEntry/Title").empty());
  EXPECT_NE(text("EmailEntry/GameName").find("Aerorig Racer"), std::string::npos) << "the game's name in its label";

  find("EmailEntry/EmailInput").GetComponent<Platform::UI::InputField>()->SetText("pilot@example.com");
  find("EmailEntry/Submit").GetComponent<Platform::UI::Button>()->onClick().Invoke();
  Tick();
  ASSERT_TRUE(find("CodeEntry").activeSelf());
  EXPECT_EQ(auth->codesSentTo, std::vector<std::string>{"pilot@example.com"});
  EXPECT_EQ(text("CodeEntry/Email"), "pilot@example.com");
  auto* code = find("CodeEntry/CodeInput").GetComponent<Platform::UI::InputField>();
  // Each SetText passes the field's whole content, growing by a digit as it would under typing. No
  // button follows: the sixth digit alone submits the code, and the first five must not.
  for (const char* typed : {"1", "12", "123", "1234", "12345"}) code->SetText(typed);
  EXPECT_TRUE(auth->codesVerified.empty()) << "five digits are not the code yet";
  code->SetText("123456");
  Tick();
  ASSERT_TRUE(find("Success").activeSelf());
  EXPECT_EQ(auth->codesVerified, std::vector<std::string>{"pilot@example.com:123456"});
  // Success leaves the modal open. The Continue button closes it, and the closing is what raises
  // completions to 1.
  find("Success/Continue").GetComponent<Platform::UI::Button>()->onClick().Invoke();
  Tick();
  EXPECT_FALSE(screens->IsScreenActive(ScreenType::ModalLogin));
  EXPECT_EQ(completions, 1);
}

// No Tick separates the two submissions, so the first is still waiting for its answer when the
// second arrives. The second leaves one log line and sends no code.
TEST_F(AccountModals, ASecondSubmissionWhileOneRunsIsRefused) {
  LoginModal& modal = OpenLogin(LoginFlow::LoginToAccount);
  modal.SubmitEmail("pilot@example.com");
  modal.SubmitEmail("pilot@example.com");
  EXPECT_EQ(auth->codesSentTo.size(), 1u);
  EXPECT_EQ(Logged("[LoginModal] - Email can not be submitted while another asynchronous operation is running."), 1u);
}

// The same stored address goes through both flows. Linking ends in an error within the SubmitEmail
// call, without a sign-in; logging in switches to acc-2 straight away.
TEST_F(AccountModals, AStoredAccountsAddressSwitchesToItOnlyInTheLoginFlow) {
  auth->storedAccounts = std::vector<RootTests::Auth::AccountRecord>{{"acc-2", std::string("second@example.com"), true}};
  LoginModal& link = OpenLogin(LoginFlow::LinkAccountWithEmail);
  link.SubmitEmail("second@example.com");
  EXPECT_EQ(link.CurrentState(), LoginState::ValidationError);
  EXPECT_EQ(link._errorMessageText->text(), "Another account already uses this e-mail address.");
  EXPECT_TRUE(auth->signedInIds.empty());
  // Removes the link modal so that the login modal is not stacked on it. The final count of 1 also
  // shows that this early removal did not complete the link flow.
  screens->ResetScreens();
  LoginModal& login = OpenLogin(LoginFlow::LoginToAccount, /*skipConfirmation=*/true);
  login.SubmitEmail("second@example.com");
  EXPECT_EQ(auth->signedInIds, (std::vector<std::string>{"acc-2"}));
  EXPECT_TRUE(auth->codesSentTo.empty()) << "the server vouched for the stored session: no code";
  // Leaves time for the sign-in's answer and for the modal to close itself, since skipConfirmation
  // leaves no success panel to press.
  Tick(2);
  EXPECT_FALSE(screens->IsAnyScreenActive()) << "no confirmation panel: closed at once";
  EXPECT_EQ(completions, 1);
}

TEST_F(AccountModals, AStoredSessionTheServerRefusesNeedsACodeAfterAll) {
  auth->storedAccounts = std::vector<RootTests::Auth::AccountRecord>{{"acc-2", std::string("second@example.com"), true}};
  auth->accountSignIns = {{AuthenticationError::Unauthenticated, "session revoked"}};
  LoginModal& modal = OpenLogin(LoginFlow::LoginToAccount);
  modal.SubmitEmail("second@example.com");
  // This Tick delivers the refusal, upon which the modal asks for a code by itself. The second
  // Tick delivers the answer to that request and brings up CodeEntry.
  Tick();
  EXPECT_NE(modal.CurrentState(), LoginState::ValidationSuccessful) << "a refused switch is no success";
  EXPECT_EQ(auth->codesSentTo, (std::vector<std::string>{"second@example.com"}));
  Tick();
  EXPECT_EQ(modal.CurrentState(), LoginState::CodeEntry);
  // Finishes a sign-in under the modal's own context, the one the refused switch used. A modal
  // that still considered the switch pending would jump to success here.
  auth->CompleteSignInFor(&modal);
  Tick();
  EXPECT_EQ(modal.CurrentState(), LoginState::CodeEntry) << "the switch is over: a later sign-in is not taken for it";
}

// Nobody is signed in when the modal is popped, so closing starts a session restore. The modal is
// used only as an address after the pop and is not read.
TEST_F(AccountModals, ClosingWithoutASessionBringsOneBackWithoutChangingTheModal) {
  LoginModal& modal = OpenLogin(LoginFlow::LoginToAccount);
  screens->PopScreen();
  EXPECT_EQ(auth->startOrResumeCalls, 1);
  EXPECT_NE(auth->contexts.back(), static_cast<const void*>(&modal)) << "the restore answers to its own context";
  EXPECT_EQ(completions, 0) << "closed before success";
}

// The scripted AccountLimitReached answers the code request. It must lead to a state of its own,
// not to the general ValidationError.
TEST_F(AccountModals, TooManyDevicesHasItsOwnPanel) {
  auth->codeSends = {{AuthenticationError::AccountLimitReached, ""}};
  LoginModal& modal = OpenLogin(LoginFlow::LinkAccountWithEmail);
  modal.SubmitEmail("pilot@example.com");
  Tick();
  EXPECT_EQ(modal.CurrentState(), LoginState::ValidationErrorTooManyDevices);
}

// Success is reached twice but counted once. The popup covers the first success without closing
// the modal, and uncovering restarts the flow at EmailEntry, so address and code are entered again
// before the real close.
TEST_F(AccountModals, TheFlowCompletesOnceAndOnlyWhenTheModalCloses) {
  LoginModal& modal = OpenLogin(LoginFlow::LoginToAccount);
  modal.SubmitEmail("pilot@example.com");
  Tick();
  modal.SubmitVerificationCode("123456");
  Tick();
  ASSERT_EQ(modal.CurrentState(), LoginState::ValidationSuccessful);
  screens->PushScreen(ScreenType::InfoPopup);
  EXPECT_EQ(completions, 0) << "covered by a popup is not closed";
  screens->PopScreen();
  EXPECT_EQ(modal.CurrentState(), LoginState::EmailEntry) << "on top again, it starts over with its parameter";
  modal.SubmitEmail("pilot@example.com");
  Tick();
  modal.SubmitVerificationCode("123456");
  Tick();
  screens->PopScreen();
  EXPECT_EQ(completions, 1);
}

// A button's opener starts the modal in its own flow and hears the flow complete; an opener
// gone before the end is not called.
TEST_F(AccountModals, TheOpenerStartsItsFlowAndHearsItCompleteWhileItLives) {
  // The stored account tells the flows apart: the login flow would switch to acc-2 for this
  // address, while the link flow must refuse it. The error therefore proves that the opener passed
  // on its _loginFlowType.
  auth->storedAccounts = std::vector<RootTests::Auth::AccountRecord>{{"acc-2", std::string("second@example.com"), true}};
  Platform::GameObject& button = Platform::GameObject::Create("LinkButton");
  auto& opener = button.AddComponent<LoginModalScreenOpener>();
  opener._loginFlowType = LoginFlow::LinkAccountWithEmail;
  opener._skipConfirmationScreen = true;
  int heard = 0;
  opener._onLoginFlowCompleted.Add([&heard] { ++heard; });

  opener.OpenScreen();
  Tick();
  auto* modal = dynamic_cast<LoginModal*>(screens->PeekScreen());
  ASSERT_NE(modal, nullptr);
  modal->SubmitEmail("second@example.com");
  EXPECT_EQ(modal->CurrentState(), LoginState::ValidationError) << "the link flow refuses a stored account's address";
  EXPECT_TRUE(auth->signedInIds.empty());
  modal->OnTryAgainButtonPressed();
  modal->SubmitEmail("new@example.com");
  Tick();
  modal->SubmitVerificationCode("123456");
  // Covers the answer to the code check and the closing that follows it, as
  // _skipConfirmationScreen leaves out the success panel.
  Tick(2);
  EXPECT_FALSE(screens->IsAnyScreenActive()) << "no confirmation panel: closed at once";
  EXPECT_EQ(heard, 1);

  opener.OpenScreen();
  Tick();
  modal = dynamic_cast<LoginModal*>(screens->PeekScreen());
  ASSERT_NE(modal, nullptr);
  // The button goes while its modal is still open, and a Tick lets the destruction take effect.
  // The flow then runs to its end without the opener, so heard keeps its value of 1.
  Platform::Object::Destroy(&button);
  Tick();
  modal->SubmitEmail("other@example.com");
  Tick();
  modal->SubmitVerificationCode("123456");
  Tick(2);
  EXPECT_FALSE(screens->IsAnyScreenActive());
  EXPECT_EQ(heard, 1);
}

// --- deletion ---------------------------------------------------------------------------------

TEST_F(AccountModals, AnAccountWithoutAVerifiedAddressIsAskedToConfirmAtOnce) {
  // Signs in without an address. No code can be sent, so the modal goes straight to the
  // confirmation prompt.
  auth->SignInNow("acc-1");
  DeleteVerificationModal& modal = OpenDeletion();
  EXPECT_EQ(profiles->requests, (std::vector<std::string>{"acc-1"}));
  EXPECT_EQ(modal.CurrentState(), DeleteState::ConfirmDeletionPrompt);
  EXPECT_TRUE(auth->codesSentTo.empty());
  // Confirming calls the completion callback and closes the modal within the same call, so no Tick
  // is needed before the checks.
  modal.OnConfirmAccountDeletion();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(screens->IsAnyScreenActive());
}

TEST_F(AccountModals, AVerifiedAddressGetsACodeAndAFailedCheckChoosesWhereToTryAgain) {
  auth->SignInNow("acc-1", std::string("pilot@example.com"), true);
  DeleteVerificationModal& modal = OpenDeletion();
  EXPECT_EQ(modal._emailText->text(), "pilot@example.com");
  EXPECT_EQ(auth->codesSentTo, (std::vector<std::string>{"pilot@example.com"}));
  Tick();
  EXPECT_EQ(modal.CurrentState(), DeleteState::CodeEntry);
  // The failure happens after a code was sent, so trying again leads back to CodeEntry and no new
  // code is requested for it.
  modal.OnSubmitVerificationCode("999999");
  Tick();
  EXPECT_EQ(modal.CurrentState(), DeleteState::ValidationError);
  modal.OnTryAgainButtonPressed();
  EXPECT_EQ(modal.CurrentState(), DeleteState::CodeEntry) << "a wrong code is typed again";
  modal.OnSubmitVerificationCode("123456");
  Tick();
  EXPECT_EQ(modal.CurrentState(), DeleteState::ConfirmDeletionPrompt);
  // The code was right, yet reaching the prompt is not consent: only OnConfirmAccountDeletion may
  // run the callback.
  screens->PopScreen();
  EXPECT_EQ(completions, 0) << "closed before confirming: nothing is deleted";
}

TEST_F(AccountModals, WithoutTheRootTheModalShowsTheNetworkError) {
  // The fixture's constructor has already created a root, so the engine is replaced by a fresh one
  // without it. The screens pointer belonged to the old engine and must not be used from here on.
  engine.reset();
  engine = std::make_unique<Platform::Engine>();
  engine->Boot();
  Platform::GameObject& object = Platform::GameObject::Create("Modal");
  std::map<DeleteState, Platform::GameObject*> panels;
  // Kept inactive while the panel and labels are attached, so the modal starts with its single
  // ValidationError state in place.
  object.SetActive(false);
  auto& modal = BuildModal<DeleteVerificationModal, DeleteState>(object, {DeleteState::ValidationError}, panels);
  object.SetActive(true);
  Tick();
  EXPECT_EQ(modal.CurrentState(), DeleteState::ValidationError);
  EXPECT_TRUE(panels[DeleteState::ValidationError]->activeSelf());
}
