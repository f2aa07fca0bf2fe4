#include "quillarc/accounts/AccountScreensFixture.hpp"

#include <array>

#include "platform/engine/ui/CanvasGroup.hpp"
#include "quillarc/root/layout/LayoutComponents.hpp"

namespace AccountScreenTests {

namespace {

using Platform::GameObject;
using Platform::Template;

SDKScreenConfiguration Screen(ScreenType type, Template made, bool popup = false) {
  SDKScreenConfiguration configuration;
  configuration._screenType = type;
  configuration._isPopup = popup;
  configuration._portrait = configuration._landscape = std::move(made);
  return configuration;
}

// A plain screen that only shows it is there.
SDKScreenConfiguration Plain(ScreenType type, bool popup = false) {
  return Screen(type, Template(std::string(Platform::EnumName(type)), [](GameObject& root) {
                  FullScreen(root);
                  root.AddComponent<SDKScreen>();
                }),
                popup);
}

// An e-mail field with its validation, at the top of the screen.
UI::InputFieldWithValidation& EmailField(Platform::Transform& screen) {
  GameObject& object = Box("Email", screen, {300, 600}, {400, 50}).gameObject();
  auto& field = object.AddComponent<UIE::InputField>();
  field.SetTextComponent(&MakeLabel("EmailText", object.transform()));
  auto& validated = object.AddComponent<UI::InputFieldWithValidation>();
  validated._clearTextOnEnable = false;
  validated._validationMethod = UI::ValidationMethod::Email;
  validated.inputField = &field;
  return validated;
}

}  // namespace

Platform::Vector2 AccountScreensTest::Centre(const UIE::RectTransform& rect) {
  std::array<Platform::Vector3, 4> corners;
  rect.GetWorldCorners(corners);
  return {(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
}

Platform::GameObject* AccountScreensTest::Search(Platform::Transform& under, const std::string& name) {
  if (under.gameObject().GetName() == name && under.gameObject().activeInHierarchy()) return &under.gameObject();
  for (int i = 0; i < under.childCount(); ++i)
    if (Platform::GameObject* found = Search(under.GetChild(i), name)) return found;
  return nullptr;
}

std::vector<SDKScreenConfiguration> AccountScreensTest::Configurations() {
  std::vector<SDKScreenConfiguration> all;
  all.push_back(Screen(ScreenType::InfoPopup, Template("InfoPopup", [](GameObject& root) {
                         Platform::Transform& screen = FullScreen(root);
                         auto& popup = root.AddComponent<InfoPopupScreen>();
                         popup._titleText = &MakeLabel("Title", screen);
                         popup._infoText = &MakeLabel("Info", screen);
                         popup._okText = &MakeLabel("OkLabel", screen);
                         popup._cancelText = &MakeLabel("CancelLabel", screen);
                         // The popup wires its own buttons when it wakes.
                         popup._buttonOk = &MakeButton("Ok", screen, {300, 100}, [] {});
                         popup._buttonCancel = &MakeButton("Cancel", screen, {550, 100}, [] {});
                         popup._closeButton = &MakeButton("Close", screen, {900, 700}, [] {});
                         popup._canvasGroup = &root.AddComponent<UIE::CanvasGroup>();
                       }),
                       true));
  all.push_back(Plain(ScreenType::ErrorPopup, true));
  all.push_back(Plain(ScreenType::ProfileScreen));
  all.push_back(Plain(ScreenType::ModalLogin));

  all.push_back(Screen(ScreenType::AccountSelectionScreen, Template("AccountSelection", [](GameObject& root) {
                         Platform::Transform& screen = FullScreen(root);
                         auto& selection = root.AddComponent<AccountSelectionScreen>();
                         selection._contentTransform = &UIE::RectTransform::Of(root);
                         GameObject& grid = Box("Grid", screen, {100, 100}, {800, 600}).gameObject();
                         selection._accountsLayoutGroup = &grid.AddComponent<UIE::GridLayoutGroup>();
                         GameObject& add = MakeButton("AddAccount", grid.transform(), {0, 0}, [] {}).gameObject();
                         auto& adder = add.AddComponent<AddAccountButton>();
                         add.GetComponent<UIE::Button>()->onClick().Add([&adder] { adder.AddAccountButtonPressed(); });
                         selection._addAccountButton = &add;
                         GameObject& back = MakeButton("Back", screen, {20, 720}, [] { ScreenManager::Instance()->PopScreen(); }).gameObject();
                         selection._backButton = &back.AddComponent<Tessarine::UIKit::BackButtonHandler>();
                       })));

  all.push_back(Screen(ScreenType::AddAccountScreen, Template("AddAccount", [](GameObject& root) {
                         Platform::Transform& screen = FullScreen(root);
                         auto& adding = root.AddComponent<AddAccountScreen>();
                         adding._titleText = &MakeLabel("Title", screen);
                         MakeButton("LogIn", screen, {200, 300}, [&adding] { adding.OnLoginButtonPressed(); });
                         MakeButton("Create", screen, {600, 300}, [&adding] { adding.OnCreateAccountButtonPressed(); });
                       })));

  all.push_back(Screen(ScreenType::LoginScreen, Template("Login", [](GameObject& root) {
                         Platform::Transform& screen = FullScreen(root);
                         auto& login = root.AddComponent<LoginWithEmailScreen>();
                         login._emailInput = &EmailField(screen);
                         UIE::InputField& field = *login._emailInput->InputField();
                         field.onValueChanged().Add([&login](const std::string& text) { login.ValueChangedLoginText(text); });
                         field.onSubmit().Add([&login](const std::string& text) { login.EndEditLoginText(text, true); });
                         login._loginButton = &MakeButton("Login", screen, {400, 300}, [&login] { login.OnLoginButtonPressed(); });
                       })));

  all.push_back(Screen(ScreenType::LinkEmailScreen, Template("LinkEmail", [](GameObject& root) {
                         Platform::Transform& screen = FullScreen(root);
                         auto& link = root.AddComponent<LinkWithEmailScreen>();
                         link._emailInput = &EmailField(screen);
                         UIE::InputField& field = *link._emailInput->InputField();
                         field.onValueChanged().Add([&link](const std::string& text) { link.ValueChangedEmailInput(text); });
                         field.onSubmit().Add([&link](const std::string& text) { link.EndEditEmailInput(text, true); });
                         link._linkButton = &MakeButton("Link", screen, {400, 300}, [&link] { link.LinkButtonPressed(); });
                       })));

  all.push_back(Screen(ScreenType::VerificationScreen, Template("Verification", [this](GameObject& root) {
                         Platform::Transform& screen = FullScreen(root);
                         auto& verification = root.AddComponent<VerificationScreen>();
                         verification._emailText = &MakeLabel("EmailText", screen);
                         verification._invalidCodeTitle = Platform::LocalizedString("Quillarc/INVALID_CODE_TITLE");
                         verification._invalidCodeBody = Platform::LocalizedString("Quillarc/INVALID_CODE_PROMPT");
                         verification._tryLaterOk = Platform::LocalizedString("Quillarc/INVALID_CODE_OK");
                         GameObject& codeObject = Box("Code", screen, {300, 450}, {400, 60}).gameObject();
                         auto& field = codeObject.AddComponent<UIE::InputField>();
                         field.SetContentType(UIE::InputField::ContentType::Pin);
                         auto& code = codeObject.AddComponent<VerificationCodeInput>();
                         code._codeInputField = &field;
                         codeBoxes.clear();
                         for (int i = 0; i < 6; ++i) {  // the back-end mails six digits
                           GameObject& digit = GameObject::Create("Digit" + std::to_string(i), codeObject.transform());
                           auto& number = digit.AddComponent<VerificationCodeInputNumber>();
                           number._textBox = &MakeLabel("Digit", digit.transform());
                           code._passCodeNumberLabels.push_back(&number);
                           codeBoxes.push_back(&number);
                         }
                         field.onValueChanged().Add([&code](const std::string& text) { code.OnInputValueChanged(text); });
                         code._onCodeInputCompleted.Add(
                             [&verification](const std::string& typed) { verification.SubmitVerificationCode(typed); });
                         verification._verificationCodeInput = &code;
                         MakeButton("Back", screen, {20, 720}, [&verification] { verification.BackButonPressed(); });
                       })));

  all.push_back(Screen(ScreenType::DeleteAccPopup, Template("DeleteAccount", [](GameObject& root) {
                         Platform::Transform& screen = FullScreen(root);
                         auto& deletion = root.AddComponent<DeleteAccountScreen>();
                         auto& toggle = Box("Confirm", screen, {100, 300}).gameObject().AddComponent<UIE::Toggle>();
                         toggle.onValueChanged().Add([&deletion](bool on) { deletion.OnToggleValueChanged(on); });
                         deletion._confimToggle = &toggle;
                         deletion._deleteButton =
                             &MakeButton("Delete", screen, {400, 300}, [&deletion] { deletion.OnConfirmDeleteButtonPressed(); });
                         MakeButton("Back", screen, {20, 720}, [&deletion] { deletion.OnBackButtonPressed(); });
                         deletion._playerCardDataBindingControl =
                             &GameObject::Create("Card", screen).AddComponent<SetDataBindingStateOnHierarchy>();
                         GameObject& debug = GameObject::Create("Debug", screen);
                         UIE::RectTransform::Of(debug).SetAnchorsSizeAndPosition({0, 0}, {1, 1}, {0, 0}, {0, 0});
                         deletion._debugControlsParent = &debug;
                         deletion._forceDeletionToFail = &Box("ForceFail", debug.transform(), {700, 600}).gameObject().AddComponent<UIE::Toggle>();
                       })));

  all.push_back(Screen(ScreenType::ModalDeleteVerification, Template("DeleteModal", [](GameObject& root) {
                         Platform::Transform& screen = FullScreen(root);
                         auto& modal = root.AddComponent<UI::DeleteVerificationModal>();
                         using UI::DeleteState;
                         for (DeleteState state : {DeleteState::SendVerificationEmail, DeleteState::CodeEntry,
                                                   DeleteState::Processing, DeleteState::ConfirmDeletionPrompt,
                                                   DeleteState::DeletionConfirmed, DeleteState::ValidationError}) {
                           GameObject& panel = GameObject::Create(std::string(Platform::EnumName(state)), screen);
                           UIE::RectTransform::Of(panel).SetAnchorsSizeAndPosition({0, 0}, {1, 1}, {0, 0}, {0, 0});
                           panel.SetActive(false);
                           modal._states.push_back({state, {&panel}});
                         }
                         GameObject& prompt = *modal._states[3].EnabledObjects[0].Get();
                         MakeButton("ConfirmDeletion", prompt.transform(), {400, 200}, [&modal] { modal.OnConfirmAccountDeletion(); });
                         modal._errorMessageText = &MakeLabel("Error", screen);
                         modal._emailText = &MakeLabel("Email", screen);
                       })));

  all.push_back(Screen(ScreenType::ManageAccountScreen, Template("ManageAccount", [](GameObject& root) {
                         Platform::Transform& screen = FullScreen(root);
                         auto& manage = root.AddComponent<ManageAccountScreen>();
                         manage._serverEnvironmentsText = &MakeLabel("Environments", screen);
                         manage._versionNumberText = &MakeLabel("Version", screen);
                         GameObject& logout = MakeButton("Logout", screen, {400, 200}, [] {}).gameObject();
                         auto& button = logout.AddComponent<LogoutButton>();
                         logout.GetComponent<UIE::Button>()->onClick().Add([&button] { button.OnLogoutButtonPressed(); });
                       })));
  return all;
}

}  // namespace AccountScreenTests
