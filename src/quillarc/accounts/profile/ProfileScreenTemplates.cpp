/*
 * Builds the profile screens in code: each template's function adds the screen's component to the
 * root, creates the child objects and stores references to them in the component's public fields.
 * Buttons either carry their action here or are made without one and handed to the screen. Smaller
 * templates serve the larger ones: the player card fills the profile, the editor tab goes to the
 * tab group and the friend row to the add-friends screen. AddProfileScreens then pairs the full
 * screens with their screen types.
 */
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
#include "kit/uikit/support/SetActiveUICallback.hpp"
#include "platform/engine/ui/controls/InputField.hpp"
#include "kit/uikit/controls/MultiChoiceManager.hpp"
#include "kit/uikit/controls/TabData.hpp"
#include "kit/uikit/controls/TabGroup.hpp"
#include "kit/uikit/controls/TabGroupItem.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "platform/engine/ui/controls/ToggleGroup.hpp"
#include "quillarc/accounts/profile/EditProfileScreen.hpp"
#include "quillarc/accounts/profile/EditUsername.hpp"
#include "quillarc/accounts/profile/ProfileScreen.hpp"
#include "quillarc/accounts/profile/SelectAvatar.hpp"
#include "quillarc/root/profile/AvatarSelection.hpp"
#include "quillarc/accounts/profile/TrophyInspectScreen.hpp"
#include "quillarc/accounts/profile/addFriendsScreen.hpp"
#include "quillarc/accounts/profile/linkScreen.hpp"
#include "quillarc/root/profile/FriendRowContents.hpp"
#include "quillarc/root/utils/SocialScriptable.hpp"
#include "quillarc/root/widgets/WebImage.hpp"
#include "quillarc/accounts/screens/AccountScreenSupport.hpp"
#include "quillarc/root/account/TemplateParts.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/SDKScreenConfiguration.hpp"
#include "quillarc/root/profile/ProfileScreenOpeners.hpp"
#include "quillarc/root/profile/ProfileScreenParams.hpp"

namespace Quillarc::UI {

namespace {

namespace DB = Tessarine::DataBinding;
using Platform::GameObject;
using namespace TemplateParts;

// The signed-in player as the profile shows it: avatar, name with its tag, address and the
// account's age.
std::shared_ptr<const DB::ArrayChildTemplate> PlayerCardTemplate() {
  // A function-local static: the card is made on the first call, and later calls share the same
  // one.
  static const auto card = DB::ArrayChildTemplate::Make("PlayerCard", "Profiles/ActiveProfile", [](GameObject& root) {
    Platform::UI::RectTransform::Of(root);
    GameObject& avatar = Child("Avatar", root);
    avatar.AddComponent<Platform::UI::Image>();
    avatar.AddComponent<DB::DataBinding>("Image/sprite", "^/AvatarSprite");
    auto& opener = avatar.AddComponent<ShowAvatarSelectScreen>();
    // The handler holds a Ref instead of a plain pointer and asks it again on each click, so a
    // click does nothing once the component is gone.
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
    // Inverts the bound value before it reaches SetActive: IsAccountVerified false shows the link,
    // true hides it.
    link.m_oppositeBoolValue = true;
  });
  return card;
}

const Platform::Template kProfile("ProfileScreen", [](GameObject& root) {
  root.AddComponent<ProfileScreen>();
  Label("Title", root, Term("Quillarc/PROFILE_TITLE"));
  auto& player = Child("Player", root).AddComponent<DB::DataBindingArray>();
  // The card brings its own data path, Profiles/ActiveProfile, so no path is set on the array
  // here.
  player.m_itemPrefab = PlayerCardTemplate();
  Press("EditProfile", root, [] {
    // EditProfileScreen::Begin looks for this parameter type and changes the tab only when its
    // switchToAvatars is set.
    AccountScreens::Push(ScreenType::ProfileEditScreen, std::make_shared<EditProfileScreenParam>(false));
  }, Term("Quillarc/PROFILE_EDIT"));
  Press("ManageAccount", root, [] { AccountScreens::Push(ScreenType::ManageAccountScreen); },
        Term("Quillarc/ACCOUNTS_MANAGE_TITLE"));
  Press("Accounts", root, [] { AccountScreens::Change(ScreenType::AccountSelectionScreen); },
        Term("Quillarc/PROFILE_ACCOUNTS"));
  Press("Close", root, [] { AccountScreens::Pop(); }, Term("Quillarc/ACCOUNTS_BACK"));
});

const Platform::Template kTrophy("TrophyInspectScreen", [](GameObject& root) {
  auto& screen = root.AddComponent<TrophyInspectScreen>();
  screen._trophyWebImage = &Child("Picture", root).AddComponent<WebImage>();
  screen._trophyTitleLabel = &Label("Title", root);
  screen._trophyAquiredLabel = &Label("Earned", root);
  screen._trophyDescriptionLabel = &Label("Description", root);
  screen._dividingLine = &Child("Line", root);
  screen._trophyInfoLabel = &Label("Info", root);
  screen._activeUICallback = &root.AddComponent<::SetActiveUICallback>();
  // The button is kept in a local because the screen needs its rectangle as well as its click.
  Platform::UI::Button& close = PressOn("Close", root, screen, &TrophyInspectScreen::HideTrophyScreen,
                                        Term("Quillarc/ACCOUNTS_BACK"));
  screen._closeButtonRect = &Platform::UI::RectTransform::Of(close.gameObject());
});

// One tab of the editor's bar: its toggle and its label.
const Platform::Template kEditorTab("EditorTab", [](GameObject& root) {
  Platform::UI::RectTransform::Of(root);
  Label("Label", root);
  root.AddComponent<Platform::UI::Toggle>();
  // kEditProfile collects the tabs by this component after they are created, so a tab without it
  // would be left out of instantiatedTabs.
  root.AddComponent<Tessarine::UIKit::TabGroupItem>();
});

// The user-name tab: the new name's field and its confirm button, then the name the server took.
GameObject& UsernamePanel(GameObject& panel) {
  // Has the same signature as AvatarPanel, because kEditProfile calls both through one table of
  // function pointers. It returns the panel it was given so that the caller can take its
  // rectangle.
  auto& editor = panel.AddComponent<EditUsername>();
  GameObject& entry = Child("Entry", panel);
  editor._usernameEntryParent = &entry;
  Platform::UI::InputField& field = Field("NameInput", entry);
  editor._inputField = &field;
  const Platform::Ref<EditUsername> bound(&editor);
  // A submit from the field counts as the Done key, hence the true. OnUsernameEndEdit ignores
  // empty text, so submitting a blank field does nothing.
  field.onSubmit().Add([bound](const std::string& text) {
    if (EditUsername* alive = bound.Get()) alive->OnUsernameEndEdit(text, true);
  });
  // Confirm goes straight to SubmitNewUsername, which reads the field itself. Both ways of
  // submitting therefore use the same text, but an empty field logs a warning here.
  editor._confirmButton = &PressOn("Confirm", entry, editor, &EditUsername::SubmitNewUsername, Term("Quillarc/PROFILE_SAVE"));
  GameObject& success = Child("Success", panel);
  // Hidden here as well as in EditUsername::OnEnable, which skips references that are not set yet;
  // the editor is added before this one is filled in.
  success.SetActive(false);
  editor._usernameSuccessfulParent = &success;
  editor._newUsernameLabel = &Label("NewName", success);
  return panel;
}

// The avatar tab: one choice per avatar of the shipped list, and the save button.
GameObject& AvatarPanel(GameObject& panel) {
  auto& select = panel.AddComponent<SelectAvatar>();
  GameObject& grid = Child("Avatars", panel);
  select._avatarChoices = &grid.AddComponent<Tessarine::UIKit::MultiChoiceManager>();
  // Without a shipped list the grid stays empty and the panel still gets its save button;
  // SaveAvatarSelection returns early when nothing is chosen.
  if (auto avatars = SocialScriptable::Shipped())
    for (const Avatar& avatar : avatars->avatars) {
      GameObject& choice = Child("Avatar", grid);
      // Every choice is created under the name "Avatar" and then renamed to its avatar's id, which
      // tells the objects in the grid apart.
      choice.SetName(avatar.id);
      choice.AddComponent<Platform::UI::Image>().SetSprite(avatar.sprite);
      auto& item = choice.AddComponent<AvatarSelection>();
      // This id is what SelectAvatar::SaveAvatarSelection reads from the chosen item and sends in
      // the profile update.
      item._avatarID = avatar.id;
      GameObject& mark = Child("Selected", choice);
      mark.SetActive(false);
      item._selectedObjects.push_back(&mark);
      choice.AddComponent<Platform::UI::Button>().onClick().Add([bound = Platform::Ref<AvatarSelection>(&item)] {
        // The click only asks to be selected and leaves the mark alone here; the mark was handed
        // to the item through _selectedObjects.
        if (AvatarSelection* alive = bound.Get()) alive->RequestSelectPermission();
      });
    }
  PressOn("Save", panel, select, &SelectAvatar::SaveAvatarSelection, Term("Quillarc/PROFILE_SAVE"));
  return panel;
}

const Platform::Template kEditProfile("ProfileEditScreen", [](GameObject& root) {
  auto& screen = root.AddComponent<EditProfileScreen>();
  Label("Title", root, Term("Quillarc/PROFILE_EDIT"));
  GameObject& bar = Child("Tabs", root);
  auto& group = bar.AddComponent<Tessarine::UIKit::TabGroup>();
  group.toggleGroup = &bar.AddComponent<Platform::UI::ToggleGroup>();
  GameObject& panels = Child("Panels", root);
  // The order of this table is the order of the tabs: Username is 0 and Avatar is 1. Moving or
  // inserting an entry means changing _avatarTabIndex below as well.
  const std::pair<const char*, GameObject& (*)(GameObject&)> tabs[] = {{"Username", &UsernamePanel},
                                                                     {"Avatar", &AvatarPanel}};
  for (const auto& [name, build] : tabs) {
    auto tab = std::make_shared<Tessarine::UIKit::TabData>();
    tab->TabName = name;
    // The table name is also part of the translation key: "Avatar" looks up
    // "Quillarc/PROFILE_TAB_Avatar". Renaming an entry needs a matching term.
    tab->Label = Platform::LocalizedString(std::string("Quillarc/PROFILE_TAB_") + name);
    tab->TabPrefab = kEditorTab;
    tab->Panel = &Platform::UI::RectTransform::Of(build(Child(name, panels)));
    group.tabData.push_back(tab);
  }
  // Called after the loop, when tabData holds both tabs with their prefab and panel.
  group.InstantiateTabs(group.toggleGroup.Get(), bar.transform());
  // The list is rebuilt from the items found under the bar. Clearing it first keeps an item that
  // is already listed from appearing twice.
  group.instantiatedTabs.clear();
  for (auto* item : bar.GetComponentsInChildren<Tessarine::UIKit::TabGroupItem>(true)) group.instantiatedTabs.push_back(item);
  screen._tabGroup = &group;
  screen._avatarTabIndex = 1;
  Press("Close", root, [] { AccountScreens::Pop(); }, Term("Quillarc/ACCOUNTS_BACK"));
});

const Platform::Template kLink("LinkScreen", [](GameObject& root) {
  auto& screen = root.AddComponent<linkScreen>();
  Label("Title", root, Term("Quillarc/FRIENDS_LINK_TITLE"));
  // Both buttons are made with an empty handler and handed to the screen through its fields, so no
  // click action is set here.
  screen.findDiscordFriendsButton = &Press("FindFriends", root, {}, Term("Quillarc/FRIENDS_FIND"));
  screen.skipFindFriendsButton = &Press("Skip", root, {}, Term("Quillarc/FRIENDS_SKIP"));
  // The screen gets the label's object rather than the label, since the text is fixed here.
  screen.linkErrorText = &Label("Error", root, Term("Quillarc/FRIENDS_LINK_ERROR")).gameObject();
});

// One candidate of the add-friends list: its name, its avatar and its tick box.
const Platform::Template kFriendRow("FriendRow", [](GameObject& row) {
  Platform::UI::RectTransform::Of(row);
  auto& contents = row.AddComponent<FriendRowContents>();
  contents.friendProfilePicture = &Child("Avatar", row).AddComponent<Platform::UI::Image>();
  contents.friendName = &Label("Name", row);
  contents.boxButton = &Child("Box", row).AddComponent<Platform::UI::Button>();
  // The row has two pairs of objects for its selected and unselected looks: Highlight and Plain on
  // the row itself, Ticked and Empty inside the box.
  contents.friendSelected = &Child("Highlight", row);
  contents.friendUnselected = &Child("Plain", row);
  // Reads boxButton back to find the parent, so the button must be assigned before these two
  // lines.
  contents.checkboxSelected = &Child("Ticked", contents.boxButton->gameObject());
  contents.checkboxUnselected = &Child("Empty", contents.boxButton->gameObject());
});

const Platform::Template kAddFriends("AddFriendsScreen", [](GameObject& root) {
  auto& screen = root.AddComponent<addFriendsScreen>();
  screen.socialScriptable = SocialScriptable::Shipped();
  Label("Title", root, Term("Quillarc/FRIENDS_ADD_TITLE"));
  GameObject& regular = Child("Regular", root);
  // The screen has two bodies, Regular and FeatureRequest, each under an object of its own so that
  // it can be switched as a whole.
  screen.regularContent = &regular;
  Platform::UI::InputField& field = Field("Search", regular);
  screen.friendSearchTextfield = &field;
  screen.selectAllButton = &Press("SelectAll", regular, {}, Term("SDKLocalization/LINK_PAGE_SELECT"));
  // A literal label, not a translated term like those of the other buttons.
  screen.orderAZButton = &Press("Order", regular, {}, "A-Z");
  screen.friendListContainer = &Child("List", regular).transform();
  // Rows are not created here; the screen gets the row template together with the container for
  // them.
  screen.friendPrefab = kFriendRow;
  screen.noFriendsFoundText = &Label("NoFriends", regular, Term("Quillarc/FRIENDS_NONE_FOUND")).gameObject();
  screen.finishedButton = &Press("Finish", regular, {}, Term("Quillarc/FRIENDS_FINISH"));
  screen.backButton = &Press("Back", regular, {}, Term("Quillarc/ACCOUNTS_BACK"));
  GameObject& feature = Child("FeatureRequest", root);
  screen.friendFeatureRequestContent = &feature;
  screen.requestFriendFeatureButton = &Press("RequestFeature", feature, {}, Term("Quillarc/FRIENDS_REQUEST_FEATURE"));
  // Each body needs its own Back button, because a button under Regular disappears when that body
  // is hidden. The screen keeps them in two separate fields.
  screen.backButtonSecondaryContent = &Press("Back", feature, {}, Term("Quillarc/ACCOUNTS_BACK"));
  // Placed under the root and not in either body, so hiding one of them does not hide the error.
  screen.friendRequestErrorText = &Label("Error", root, Term("Quillarc/FRIENDS_LINK_ERROR")).gameObject();
});

}  // namespace

// Returns a reference to a file-level constant. Code that runs during another file's static
// initialisation must not rely on it, as kProfile may not be constructed yet.
const Platform::Template& ProfileScreenTemplate() { return kProfile; }

void AddProfileScreens(ScreenManager& screens) {
  // Only whole screens are listed. kEditorTab and kFriendRow are parts used by the templates above
  // and have no screen type.
  screens.AddScreenConfigurations({Screen(ScreenType::ProfileScreen, kProfile),
                                   Screen(ScreenType::TrophyInspectScreen, kTrophy),
                                   Screen(ScreenType::ProfileEditScreen, kEditProfile), Screen(ScreenType::LinkScreen, kLink),
                                   Screen(ScreenType::AddFriendsScreen, kAddFriends)});
}

}  // namespace Quillarc::UI
