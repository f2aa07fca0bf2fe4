#include "quillarc/accounts/profile/ProfileScreenTemplates.hpp"

#include <memory>
#include <string>
#include <vector>

#include "kit/databinding/ArrayChildTemplate.hpp"
#include "kit/databinding/DataBinding.hpp"
#include "kit/databinding/DataBindingArray.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/accounts/profile/ProfileScreen.hpp"
#include "quillarc/accounts/screens/AccountScreenSupport.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/SDKScreenConfiguration.hpp"
#include "quillarc/root/profile/ProfileScreenOpeners.hpp"
#include "quillarc/root/profile/ProfileScreenParams.hpp"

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

// A button with its label, running the action when pressed.
Platform::UI::Button& Press(const char* name, GameObject& parent, std::function<void()> action, std::string label = {}) {
  GameObject& object = Child(name, parent);
  Label("Label", object, std::move(label));
  auto& button = object.AddComponent<Platform::UI::Button>();
  button.onClick().Add(std::move(action));
  return button;
}

// The signed-in player as the profile shows it: avatar, name with its tag, address and the
// account's age.
std::shared_ptr<const DB::ArrayChildTemplate> PlayerCardTemplate() {
  static const auto card = DB::ArrayChildTemplate::Make("PlayerCard", "Profiles/ActiveProfile", [](GameObject& root) {
    Platform::UI::RectTransform::Of(root);
    GameObject& avatar = Child("Avatar", root);
    avatar.AddComponent<Platform::UI::Image>();
    avatar.AddComponent<DB::DataBinding>("Image/sprite", "^/AvatarSprite");
    auto& opener = avatar.AddComponent<ShowAvatarSelectScreen>();
    avatar.AddComponent<Platform::UI::Button>().onClick().Add([bound = Platform::Ref<ShowAvatarSelectScreen>(&opener)] {
      if (ShowAvatarSelectScreen* alive = bound.Get()) alive->ShowAvatarSelect();
    });
    BoundLabel("Name", root, "^/GamerTag");
    BoundLabel("Email", root, "^/Email");
    BoundLabel("AccountAge", root, "^/AccountAgeTimeValue");
    BoundLabel("AccountAgeUnit", root, "^/AccountAgeTimeLabel");
    // A guest keeps its progress by linking an address: the link shows until one is verified.
    auto& link = Press("LinkEmail", root, [] { AccountScreens::Push(ScreenType::LinkEmailScreen); },
                       Term("Quillarc/PROFILE_LINK_EMAIL"))
                     .gameObject()
                     .AddComponent<DB::DataBinding>("GameObject/SetActive()", "^/IsAccountVerified");
    link.m_oppositeBoolValue = true;
  });
  return card;
}

const Platform::Template kProfile("ProfileScreen", [](GameObject& root) {
  root.AddComponent<ProfileScreen>();
  Label("Title", root, Term("Quillarc/PROFILE_TITLE"));
  auto& player = Child("Player", root).AddComponent<DB::DataBindingArray>();
  player.m_itemPrefab = PlayerCardTemplate();
  Press("EditProfile", root, [] {
    AccountScreens::Push(ScreenType::ProfileEditScreen, std::make_shared<EditProfileScreenParam>(false));
  }, Term("Quillarc/PROFILE_EDIT"));
  Press("ManageAccount", root, [] { AccountScreens::Push(ScreenType::ManageAccountScreen); },
        Term("Quillarc/ACCOUNTS_MANAGE_TITLE"));
  Press("Accounts", root, [] { AccountScreens::Change(ScreenType::AccountSelectionScreen); },
        Term("Quillarc/PROFILE_ACCOUNTS"));
  Press("Close", root, [] { AccountScreens::Pop(); }, Term("Quillarc/ACCOUNTS_BACK"));
});

SDKScreenConfiguration Screen(ScreenType type, const Platform::Template& look) {
  SDKScreenConfiguration configuration;
  configuration._screenType = type;
  configuration._portrait = configuration._landscape = look;
  return configuration;
}

}  // namespace

const Platform::Template& ProfileScreenTemplate() { return kProfile; }

void AddProfileScreens(ScreenManager& screens) {
  std::vector<SDKScreenConfiguration> configurations = screens._screenConfigurations;
  configurations.push_back(Screen(ScreenType::ProfileScreen, kProfile));
  screens.SetScreenConfigurations(std::move(configurations));
}

}  // namespace Quillarc::UI
