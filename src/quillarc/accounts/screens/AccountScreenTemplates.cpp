/*
 * Builds the account screens in code and registers them with the screen manager. A template's
 * function adds the screen component to the root, creates labels, fields and buttons under it, and
 * stores pointers to the parts in the component's fields. Presses and typing run back into the
 * screen's methods, through references that are tested first where a handler is written out here.
 * AddAccountScreens ties the templates to their screen types and makes AccountButton's id known to
 * data binding, which the account entries depend on.
 */
#include "quillarc/accounts/screens/AccountScreenTemplates.hpp"

#include <string>
#include <vector>

#include "kit/databinding/ArrayChildTemplate.hpp"
#include "kit/databinding/BindableMembers.hpp"
#include "kit/databinding/DataBinding.hpp"
#include "kit/databinding/DataBindingArray.hpp"
#include "kit/uikit/variants/BackButtonHandler.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/layout/GridLayoutGroup.hpp"
#include "quillarc/accounts/screens/AccountButton.hpp"
#include "quillarc/accounts/screens/AccountScreenSupport.hpp"
#include "quillarc/accounts/screens/AccountSelectionScreen.hpp"
#include "quillarc/accounts/screens/AddAccountButton.hpp"
#include "quillarc/accounts/screens/AddAccountScreen.hpp"
#include "quillarc/accounts/screens/DeleteAccountScreen.hpp"
#include "quillarc/accounts/screens/LinkWithEmailScreen.hpp"
#include "quillarc/accounts/screens/LoginWithEmailScreen.hpp"
#include "quillarc/accounts/screens/LogoutButton.hpp"
#include "quillarc/accounts/screens/ManageAccountScreen.hpp"
#include "quillarc/root/account/TemplateParts.hpp"
#include "quillarc/accounts/screens/VerificationScreen.hpp"
#include "platform/engine/ui/controls/InputField.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "quillarc/root/account/InputFieldWithValidation.hpp"
#include "quillarc/root/account/VerificationCodeInput.hpp"
#include "quillarc/root/account/VerificationCodeInputNumber.hpp"
#include "quillarc/root/layout/LayoutComponents.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/SDKScreenConfiguration.hpp"

namespace Quillarc::UI {

namespace {

namespace DB = Tessarine::DataBinding;
using Platform::GameObject;
using namespace TemplateParts;

// The screen's back button, which pops it.
Tessarine::UIKit::BackButtonHandler& Back(GameObject& root) {
  // Pops whatever screen is on top when pressed, without asking the screen that holds it. Screens
  // that must act on leaving wire a button to their own method instead, as the verification and
  // delete screens do.
  GameObject& object = Child("Back", root);
  Label("Label", object, Term("Quillarc/ACCOUNTS_BACK"));
  auto& button = object.AddComponent<Platform::UI::Button>();
  auto& handler = object.AddComponent<Tessarine::UIKit::BackButtonHandler>();
  handler.backButtonVariants.emplace_back(Tessarine::UIKit::BackButtonVariants::Left, &button);
  handler.onBackButtonPressed.Add([] { AccountScreens::Pop(); });
  return handler;
}

// One stored account of the grid: its name and address, and the tap that opens or signs it in.
std::shared_ptr<const DB::ArrayChildTemplate> AccountEntryTemplate() {
  // Made at the first call and shared from then on, so every list that asks gets the same
  // template.
  static const auto entry = DB::ArrayChildTemplate::Make("AccountEntry", "Profiles/Profiles", [](GameObject& root) {
    Platform::UI::RectTransform::Of(root);
    auto& account = root.AddComponent<AccountButton>();
    // Writes the item's AccountId into AccountButton::_accountID, the value a tap compares and
    // signs in with. The target path is found through the registration in AddAccountScreens, so
    // the two names must stay the same.
    root.AddComponent<DB::DataBinding>("AccountButton/_accountID", "^/AccountId");
    BoundLabel("Name", root, "^/GamerTag");
    BoundLabel("Email", root, "^/Email");
    // The label's object is switched on and off by the binding, so the signed-in mark appears only
    // on the active account's entry.
    Label("Active", root, Term("Quillarc/ACCOUNTS_SIGNED_IN"))
        .gameObject()
        .AddComponent<DB::DataBinding>("GameObject/SetActive()", "^/IsActiveAccount");
    auto& button = root.AddComponent<Platform::UI::Button>();
    // The tap goes through a reference that can be tested, since entries come and go with the
    // account list.
    button.onClick().Add([bound = Platform::Ref<AccountButton>(&account)] {
      if (AccountButton* alive = bound.Get()) alive->OnAccountButtonClicked();
    });
  });
  return entry;
}

// The screen component comes first, because the parts made after it are stored in its fields.
const Platform::Template kAccountSelection("AccountSelectionScreen", [](GameObject& root) {
  auto& screen = root.AddComponent<AccountSelectionScreen>();
  Label("Title", root, Term("Quillarc/ACCOUNTS_TITLE"));
  GameObject& content = Child("Content", root);
  screen._contentTransform = &Platform::UI::RectTransform::Of(content);
  GameObject& grid = Child("Accounts", content);
  screen._accountsLayoutGroup = &grid.AddComponent<Platform::UI::GridLayoutGroup>();
  // Makes one entry per stored account from the item template, as children of the grid that lays
  // them out.
  auto& list = grid.AddComponent<DB::DataBindingArray>();
  list.m_itemPrefab = AccountEntryTemplate();
  // The add button is placed in the same grid as the entries, so it is laid out among them. The
  // screen keeps its object to be able to handle it apart from the accounts.
  Platform::UI::Button& add = PressOn("AddAccount", grid, grid.AddComponent<AddAccountButton>(),
                                    &AddAccountButton::AddAccountButtonPressed, Term("Quillarc/ACCOUNTS_ADD"));
  screen._addAccountButton = &add.gameObject();
  // The entries are made over the frames after the accounts change: the grid is laid out anew
  // once they all exist.
  list.m_onChildrenInstantiated.Add([bound = Platform::Ref<AccountSelectionScreen>(&screen)] {
    if (AccountSelectionScreen* alive = bound.Get()) alive->ConfigureAccountButtons();
  });
  // Here the screen keeps the handler; most other templates let the result of Back go, as their
  // screens do not need it.
  screen._backButton = &Back(root);
});

// Both choices go straight to methods of the screen, which decides what follows; the template
// itself only keeps the title for it.
const Platform::Template kAddAccount("AddAccountScreen", [](GameObject& root) {
  auto& screen = root.AddComponent<AddAccountScreen>();
  screen._titleText = &Label("Title", root, Term("Quillarc/ADD_ACCOUNT_TITLE"));
  PressOn("Login", root, screen, &AddAccountScreen::OnLoginButtonPressed, Term("Quillarc/ADD_ACCOUNT_LOGIN"));
  PressOn("CreateAccount", root, screen, &AddAccountScreen::OnCreateAccountButtonPressed,
        Term("Quillarc/ADD_ACCOUNT_CREATE"));
  Back(root);
});

// The signed-in player's name, on the card of the account being deleted.
std::shared_ptr<const DB::ArrayChildTemplate> PlayerNameTemplate() {
  // Bound to the active profile instead of the list of stored ones, and without a button, so the
  // card only shows who is meant.
  static const auto card = DB::ArrayChildTemplate::Make("PlayerCard", "Profiles/ActiveProfile", [](GameObject& root) {
    Platform::UI::RectTransform::Of(root);
    BoundLabel("Name", root, "^/GamerTag");
    BoundLabel("Email", root, "^/Email");
  });
  return card;
}


// An e-mail address field that checks what is typed.
UI::InputFieldWithValidation& EmailField(GameObject& root) {
  Platform::UI::InputField& field = Field("EmailInput", root);
  field.SetContentType(Platform::UI::InputField::ContentType::EmailAddress);
  auto& validated = field.gameObject().AddComponent<UI::InputFieldWithValidation>();
  validated._validationMethod = UI::ValidationMethod::Email;
  validated.inputField = &field;
  return validated;
}

const Platform::Template kLogin("LoginScreen", [](GameObject& root) {
  auto& screen = root.AddComponent<LoginWithEmailScreen>();
  Label("Title", root, Term("Quillarc/LOGIN_TITLE"));
  Label("Body", root, Term("Quillarc/LOGIN_BODY"));
  screen._emailInput = &EmailField(root);
  Platform::UI::InputField& field = *screen._emailInput->InputField();
  const Platform::Ref<LoginWithEmailScreen> bound(&screen);
  // Typing and submitting are reported apart: each change passes the present text on, while a
  // submit ends the edit with true as its second argument.
  field.onValueChanged().Add([bound](const std::string& text) {
    if (LoginWithEmailScreen* alive = bound.Get()) alive->ValueChangedLoginText(text);
  });
  field.onSubmit().Add([bound](const std::string& text) {
    if (LoginWithEmailScreen* alive = bound.Get()) alive->EndEditLoginText(text, true);
  });
  // The screen keeps the button as well as getting its presses, which lets it change the button as
  // the address changes.
  screen._loginButton = &PressOn("Login", root, screen, &LoginWithEmailScreen::OnLoginButtonPressed,
                               Term("Quillarc/ACCOUNTS_SEND_CODE"));
  Back(root);
});

// Built like the login screen, with the same address field and the same button text, but the
// handlers lead to LinkWithEmailScreen. A change to the wiring of one usually belongs in the other
// too.
const Platform::Template kLinkEmail("LinkEmailScreen", [](GameObject& root) {
  auto& screen = root.AddComponent<LinkWithEmailScreen>();
  Label("Title", root, Term("Quillarc/LINK_EMAIL_TITLE"));
  Label("Body", root, Term("Quillarc/LINK_EMAIL_BODY"));
  screen._emailInput = &EmailField(root);
  Platform::UI::InputField& field = *screen._emailInput->InputField();
  const Platform::Ref<LinkWithEmailScreen> bound(&screen);
  // The copy of the reference in the handler stays testable after the screen is destroyed, which a
  // captured screen reference would not.
  field.onValueChanged().Add([bound](const std::string& text) {
    if (LinkWithEmailScreen* alive = bound.Get()) alive->ValueChangedEmailInput(text);
  });
  field.onSubmit().Add([bound](const std::string& text) {
    if (LinkWithEmailScreen* alive = bound.Get()) alive->EndEditEmailInput(text, true);
  });
  screen._linkButton = &PressOn("Link", root, screen, &LinkWithEmailScreen::LinkButtonPressed,
                              Term("Quillarc/ACCOUNTS_SEND_CODE"));
  Back(root);
});

const Platform::Template kVerification("VerificationScreen", [](GameObject& root) {
  auto& screen = root.AddComponent<VerificationScreen>();
  Label("Title", root, Term("Quillarc/ACCOUNTS_CODE_TITLE"));
  screen._emailText = &Label("Email", root);
  // These texts are handed to the screen instead of being put on labels, as they are needed only
  // when a code is refused.
  screen._invalidCodeTitle = Platform::LocalizedString("Quillarc/INVALID_CODE_TITLE");
  screen._invalidCodeBody = Platform::LocalizedString("Quillarc/INVALID_CODE_PROMPT");
  screen._tryLaterOk = Platform::LocalizedString("Quillarc/INVALID_CODE_OK");
  Platform::UI::InputField& field = Field("CodeInput", root);
  // Turns the plain field into a code input of kCodeDigits digits; the screen stores the code
  // input and not the field.
  VerificationCodeInput& code = VerificationCodeInput::MakeOn(field.gameObject(), field, kCodeDigits);
  const Platform::Ref<VerificationScreen> bound(&screen);
  // A completed code is submitted at once. There is no send button on this screen, so this handler
  // is the way a code gets out.
  code._onCodeInputCompleted.Add([bound](const std::string& entered) {
    if (VerificationScreen* alive = bound.Get()) alive->SubmitVerificationCode(entered);
  });
  screen._verificationCodeInput = &code;
  // Runs the screen's own method and not the shared Back, which would pop the screen without
  // telling it.
  PressOn("Back", root, screen, &VerificationScreen::BackButonPressed, Term("Quillarc/ACCOUNTS_BACK"));
});

const Platform::Template kManageAccount("ManageAccountScreen", [](GameObject& root) {
  auto& screen = root.AddComponent<ManageAccountScreen>();
  Label("Title", root, Term("Quillarc/ACCOUNTS_MANAGE_TITLE"));
  screen._serverEnvironmentsText = &Label("Environments", root);
  screen._versionNumberText = &Label("Version", root);
  // The logout component sits on an object of its own, and the button under it calls that
  // component, so the manage screen has no part in logging out.
  GameObject& logout = Child("Logout", root);
  PressOn("Button", logout, logout.AddComponent<LogoutButton>(), &LogoutButton::OnLogoutButtonPressed,
        Term("Quillarc/LOGOUT_USER_INFO"));
  GameObject& remove = Child("DeleteAccount", root);
  Label("Label", remove, Term("Quillarc/ACCOUNTS_DELETE"));
  // Pushes the delete screen on top without a parameter, so this screen is still beneath it when
  // the other is popped.
  remove.AddComponent<Platform::UI::Button>().onClick().Add([] { AccountScreens::Push(ScreenType::DeleteAccPopup); });
  Back(root);
});

const Platform::Template kDeleteAccount("DeleteAccPopup", [](GameObject& root) {
  auto& screen = root.AddComponent<DeleteAccountScreen>();
  Label("Title", root, Term("Quillarc/ACCOUNTS_DELETE"));
  // The player's card, which keeps showing the account while it is deleted.
  GameObject& card = Child("Player", root);
  card.AddComponent<DB::DataBindingArray>().m_itemPrefab = PlayerNameTemplate();
  // Sits on the same object as the card's data binding, giving the screen a handle on the card's
  // bindings while the deletion runs.
  screen._playerCardDataBindingControl = &card.AddComponent<SetDataBindingStateOnHierarchy>();
  GameObject& confirm = Child("Confirm", root);
  Label("Label", confirm, Term("Quillarc/ACCOUNTS_DELETE_CONFIRM"));
  auto& toggle = confirm.AddComponent<Platform::UI::Toggle>();
  const Platform::Ref<DeleteAccountScreen> bound(&screen);
  // The toggle reports both directions, so the screen also hears when a confirmation is taken
  // back.
  toggle.onValueChanged().Add([bound](bool on) {
    if (DeleteAccountScreen* alive = bound.Get()) alive->OnToggleValueChanged(on);
  });
  screen._confimToggle = &toggle;
  // The button is stored next to the toggle, which gives the screen both halves of the
  // confirmation: the tick and the press that acts on it.
  screen._deleteButton = &PressOn("Delete", root, screen, &DeleteAccountScreen::OnConfirmDeleteButtonPressed,
                                Term("Quillarc/ACCOUNTS_DELETE"));
  PressOn("Back", root, screen, &DeleteAccountScreen::OnBackButtonPressed, Term("Quillarc/ACCOUNTS_BACK"));
  GameObject& debug = Child("Debug", root);
  // The debug controls hang under one parent that the screen keeps, so they can be shown or hidden
  // together.
  screen._debugControlsParent = &debug;
  screen._forceDeletionToFail = &Child("ForceFail", debug).AddComponent<Platform::UI::Toggle>();
});

}  // namespace

// The references stay valid as long as the program runs, since the templates are objects at
// namespace scope.
const Platform::Template& AccountSelectionScreenTemplate() { return kAccountSelection; }
const Platform::Template& AddAccountScreenTemplate() { return kAddAccount; }

// Meant to run before any of these screens is shown, as a screen type has no template here until
// it is added.
void AddAccountScreens(ScreenManager& screens) {
  using M = DB::BindableMembers;
  // Registered ahead of the configurations, so that no account entry can be made before its
  // binding target is known. The strings must match the path "AccountButton/_accountID" in the
  // entry template.
  M::Register<AccountButton>("AccountButton", {M::Field("_accountID", &AccountButton::_accountID)});
  screens.AddScreenConfigurations({Screen(ScreenType::AccountSelectionScreen, kAccountSelection),
                                   Screen(ScreenType::AddAccountScreen, kAddAccount), Screen(ScreenType::LoginScreen, kLogin),
                                   Screen(ScreenType::LinkEmailScreen, kLinkEmail),
                                   Screen(ScreenType::VerificationScreen, kVerification),
                                   Screen(ScreenType::ManageAccountScreen, kManageAccount),
                                   Screen(ScreenType::DeleteAccPopup, kDeleteAccount)});
}

}  // namespace Quillarc::UI
