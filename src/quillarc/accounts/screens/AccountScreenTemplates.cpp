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
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/SDKScreenConfiguration.hpp"

namespace Quillarc::UI {

namespace {

namespace DB = Tessarine::DataBinding;
using Platform::GameObject;

GameObject& Child(const char* name, GameObject& parent) {
  GameObject& child = GameObject::Create(name, parent.transform());
  Platform::UI::RectTransform::Of(child);
  return child;
}

std::string Term(const char* term) { return Platform::LocalizedString(term).ToString(); }

Platform::UI::Text& Label(const char* name, GameObject& parent, std::string text = {}) {
  auto& label = Child(name, parent).AddComponent<Platform::UI::Text>();
  label.SetText(std::move(text));
  return label;
}

Platform::UI::Text& BoundLabel(const char* name, GameObject& parent, const char* path) {
  Platform::UI::Text& label = Label(name, parent);
  label.gameObject().AddComponent<DB::DataBinding>("Text/text", path);
  return label;
}

// A button with its label; the press goes to the component while it lives.
template <typename T>
Platform::UI::Button& Press(const char* name, GameObject& parent, T& target, void (T::*action)(),
                            std::string label = {}) {
  GameObject& object = Child(name, parent);
  Label("Label", object, std::move(label));
  auto& button = object.AddComponent<Platform::UI::Button>();
  button.onClick().Add([bound = Platform::Ref<T>(&target), action] {
    if (T* alive = bound.Get()) (alive->*action)();
  });
  return button;
}

// The screen's back button, which pops it.
Tessarine::UIKit::BackButtonHandler& Back(GameObject& root) {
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
  static const auto entry = DB::ArrayChildTemplate::Make("AccountEntry", "Profiles/Profiles", [](GameObject& root) {
    Platform::UI::RectTransform::Of(root);
    auto& account = root.AddComponent<AccountButton>();
    root.AddComponent<DB::DataBinding>("AccountButton/_accountID", "^/AccountId");
    BoundLabel("Name", root, "^/GamerTag");
    BoundLabel("Email", root, "^/Email");
    Label("Active", root, Term("Quillarc/ACCOUNTS_SIGNED_IN"))
        .gameObject()
        .AddComponent<DB::DataBinding>("GameObject/SetActive()", "^/IsActiveAccount");
    auto& button = root.AddComponent<Platform::UI::Button>();
    button.onClick().Add([bound = Platform::Ref<AccountButton>(&account)] {
      if (AccountButton* alive = bound.Get()) alive->OnAccountButtonClicked();
    });
  });
  return entry;
}

const Platform::Template kAccountSelection("AccountSelectionScreen", [](GameObject& root) {
  auto& screen = root.AddComponent<AccountSelectionScreen>();
  Label("Title", root, Term("Quillarc/ACCOUNTS_TITLE"));
  GameObject& content = Child("Content", root);
  screen._contentTransform = &Platform::UI::RectTransform::Of(content);
  GameObject& grid = Child("Accounts", content);
  screen._accountsLayoutGroup = &grid.AddComponent<Platform::UI::GridLayoutGroup>();
  auto& list = grid.AddComponent<DB::DataBindingArray>();
  list.m_itemPrefab = AccountEntryTemplate();
  Platform::UI::Button& add = Press("AddAccount", grid, grid.AddComponent<AddAccountButton>(),
                                    &AddAccountButton::AddAccountButtonPressed, Term("Quillarc/ACCOUNTS_ADD"));
  screen._addAccountButton = &add.gameObject();
  // The entries are made over the frames after the accounts change: the grid is laid out anew
  // once they all exist.
  list.m_onChildrenInstantiated.Add([bound = Platform::Ref<AccountSelectionScreen>(&screen)] {
    if (AccountSelectionScreen* alive = bound.Get()) alive->ConfigureAccountButtons();
  });
  screen._backButton = &Back(root);
});

const Platform::Template kAddAccount("AddAccountScreen", [](GameObject& root) {
  auto& screen = root.AddComponent<AddAccountScreen>();
  screen._titleText = &Label("Title", root, Term("Quillarc/ADD_ACCOUNT_TITLE"));
  Press("Login", root, screen, &AddAccountScreen::OnLoginButtonPressed, Term("Quillarc/ADD_ACCOUNT_LOGIN"));
  Press("CreateAccount", root, screen, &AddAccountScreen::OnCreateAccountButtonPressed,
        Term("Quillarc/ADD_ACCOUNT_CREATE"));
  Back(root);
});

SDKScreenConfiguration Screen(ScreenType type, const Platform::Template& look) {
  SDKScreenConfiguration configuration;
  configuration._screenType = type;
  configuration._portrait = configuration._landscape = look;
  return configuration;
}

}  // namespace

const Platform::Template& AccountSelectionScreenTemplate() { return kAccountSelection; }
const Platform::Template& AddAccountScreenTemplate() { return kAddAccount; }

void AddAccountScreens(ScreenManager& screens) {
  using M = DB::BindableMembers;
  M::Register<AccountButton>("AccountButton", {M::Field("_accountID", &AccountButton::_accountID)});
  std::vector<SDKScreenConfiguration> configurations = screens._screenConfigurations;
  configurations.push_back(Screen(ScreenType::AccountSelectionScreen, kAccountSelection));
  configurations.push_back(Screen(ScreenType::AddAccountScreen, kAddAccount));
  screens.SetScreenConfigurations(std::move(configurations));
}

}  // namespace Quillarc::UI
