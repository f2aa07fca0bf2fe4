/*
 * Builds the hub screen, its toolbar and two popups in code. Each builder adds child objects under
 * a root, attaches the controlling component and points that component's fields at the new
 * controls. RegisterHubTemplates files the three root builders under their names, and the
 * main-screen builder calls BuildToolbar for its own toolbar. No clicks are handled here:
 * MainMenuScreen and DiscordPopup, for instance, add their handlers in Load, so a field left unset
 * there means a button that does nothing.
 */
#include "game/ui/hub/HubTemplates.hpp"

#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/hub/CreatePrivateMatchPopup.hpp"
#include "game/ui/hub/DiscordLinkingUI.hpp"
#include "game/ui/hub/DiscordPopup.hpp"
#include "game/ui/hub/MainMenuScreen.hpp"
#include "game/ui/hub/Toolbar.hpp"
#include "game/ui/hub/VoiceChatElement.hpp"
#include "game/ui/layout/ChangePlayerIcon.hpp"
#include "game/ui/layout/SafeAreaPanel.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"

namespace SKV::UI {

using namespace TemplateParts;
using Platform::GameObject;

namespace {

// A half of the hub's buttons, off screen until the hub's show slides it in, and kept clear
// of the notch.
Platform::UI::RectTransform& Side(GameObject& root, const char* name, float away) {
  GameObject& object = Child(root, name);
  object.AddComponent<SafeAreaPanel>();
  Platform::UI::RectTransform& side = Platform::UI::RectTransform::Of(object);
  // Only x is moved; the half comes to rest at x = 0, so the positions of its children are those
  // seen once the slide is over.
  side.SetAnchoredPosition({away, 0.0f});
  return side;
}

void BuildMainScreen(GameObject& root) {
  Fill(root);
  auto& screen = root.AddComponent<MainMenuScreen>();
  // The 3000 units on either side match kOffscreen in MainMenuScreen.cpp, where hiding sends the
  // halves back; change both together, or the first slide-in starts from a different place than
  // later ones.
  Platform::UI::RectTransform& left = Side(root, "Left", -3000.0f);
  Platform::UI::RectTransform& right = Side(root, "Right", 3000.0f);
  screen._rectLft = &left;
  screen._rectRht = &right;
  GameObject& leftSide = left.gameObject();
  GameObject& rightSide = right.gameObject();
  screen._btnProfile = &AddButton(leftSide, "Profile", {300.0f, 120.0f}, {-760.0f, 200.0f}, "PROFILE");
  // The player's own avatar beside the label; a press on it is the button's.
  Platform::UI::Image& avatar = AddImage(screen._btnProfile->gameObject(), "Avatar", {100.0f, 100.0f}, {-95.0f, 0.0f});
  // Without this the avatar, drawn over the button, would be the target of the press itself.
  avatar.SetRaycastTarget(false);
  // The label's inset follows from the avatar's place: 100 wide and centred at -95, it covers -145
  // to -45, which is 5 to 105 from the left edge of the 300-wide button. An inset of 110 leaves a
  // gap of 5, so resize the two together.
  avatar.gameObject().AddComponent<ChangePlayerIcon>();
  // The label takes what the avatar leaves of the button, to its right.
  if (Platform::Transform* label = screen._btnProfile->transform().Find("Label"))
    Platform::UI::RectTransform::Of(label->gameObject()).SetOffsetMin({110.0f, 0.0f});
  screen._btnGarage = &AddButton(leftSide, "Garage", {300.0f, 120.0f}, {-760.0f, 40.0f}, "GARAGE");
  Platform::UI::Button& friends = AddButton(leftSide, "Friends", {300.0f, 120.0f}, {-760.0f, -120.0f}, "FRIENDS");
  screen._btnFriends = &friends;
  // Centred at (130, 50) on a 300 by 120 button, the 60-unit badge covers x 100 to 160 and y 20 to
  // 80, so it overhangs the top right corner by 10 and 20.
  GameObject& badge = Child(friends.gameObject(), "Requests", {60.0f, 60.0f}, {130.0f, 50.0f});
  badge.AddComponent<Platform::UI::Image>().SetColor({0.9f, 0.2f, 0.2f, 1.0f});
  screen._objNotifications = &badge;
  // The zero is a placeholder: SyncRequestsNotificationCrumb writes the real count and switches
  // the badge off when there is nothing to count.
  screen._txtNotificationCount = &AddText(badge, "Count", "0");
  GameObject& online = Child(leftSide, "Online", {300.0f, 60.0f}, {-760.0f, -220.0f});
  screen._imgOnlineFriendsIcon = &AddImage(online, "Icon", {50.0f, 50.0f}, {-100.0f, 0.0f});
  screen._txtOnlineFriendsCount = &AddText(online, "Count", {200.0f, 60.0f}, {40.0f, 0.0f}, "0");
  // No caption is given because SyncRaceButton writes it, choosing between the race and join-race
  // terms; the text component is looked up below for that purpose.
  Platform::UI::Button& race = AddButton(rightSide, "Race", {420.0f, 180.0f}, {700.0f, -300.0f});
  screen._btnRace = &race;
  screen._txtRaceButton = race.gameObject().GetComponentInChildren<Platform::UI::Text>();
  // The hand points at the same button whose sorting priority SyncHandNotice raises.
  screen._handTargetRT = &race.rectTransform();
  screen._btnPrivate = &AddButton(rightSide, "Private", {420.0f, 110.0f}, {700.0f, -120.0f}, "PRIVATE RACE");
  Child(rightSide, "VoiceChat", {200.0f, 200.0f}, {760.0f, 200.0f}).AddComponent<VoiceChatElement>();
  // Built under the root and not under a half, so the toolbar does not travel with the slide of
  // either side.
  screen._toolbar = &BuildToolbar(root);
}

// Fills in the fields of CreatePrivateMatchPopup: two dropdowns to choose a region and a track, a
// create button, and a code field with its join button. MainMenuScreen fetches this popup and
// subscribes to its race and join events.
void BuildPrivateRacePopup(GameObject& root) {
  Child(root, "Panel", {1000.0f, 700.0f});
  auto& popup = root.AddComponent<CreatePrivateMatchPopup>();
  GameObject& region = Child(root, "Region", {600.0f, 90.0f}, {0.0f, 220.0f});
  popup._regionsDropdown = &region.AddComponent<Platform::UI::Dropdown>();
  // The dropdown is given its own text child as caption, the place where the current choice is
  // written.
  popup._regionsDropdown->SetCaptionText(&AddText(region, "Caption"));
  GameObject& track = Child(root, "Track", {600.0f, 90.0f}, {0.0f, 110.0f});
  popup._tracksDropdown = &track.AddComponent<Platform::UI::Dropdown>();
  popup._tracksDropdown->SetCaptionText(&AddText(track, "Caption"));
  popup._createPrivateGameBtn = &AddButton(root, "Create", {400.0f, 100.0f}, {0.0f, -10.0f}, "CREATE");
  // Code field and join button form one row: 400 wide at -110 covers -310 to 90, and 200 wide at
  // 210 covers 110 to 310, leaving a gap of 20 and the pair centred on the popup.
  GameObject& code = Child(root, "Code", {400.0f, 90.0f}, {-110.0f, -160.0f});
  code.AddComponent<Platform::UI::Image>();
  auto& field = code.AddComponent<Platform::UI::InputField>();
  // A lobby code typed here can have at most four characters.
  field.SetCharacterLimit(4);
  popup._lobbyCodeInputField = &field;
  popup._joinPrivateGameBtn = &AddButton(root, "Join", {200.0f, 90.0f}, {210.0f, -160.0f}, "JOIN");
  popup._closePrivateGameBtn = &AddButton(root, "Close", {90.0f, 90.0f}, {450.0f, 300.0f}, "X");
}

// The linking button is shared: the popup forwards its clicks and switches it on and off, while
// the widget on the same object holds its image and text.
void BuildDiscordPopup(GameObject& root) {
  Child(root, "Panel", {900.0f, 600.0f});
  auto& popup = root.AddComponent<DiscordPopup>();
  Platform::UI::Button& linking = AddButton(root, "Linking", {500.0f, 100.0f}, {0.0f, 80.0f}, "LINK ACCOUNT");
  popup._btnLinking = &linking;
  // The linking widget labels and drives the button from the player's link state.
  auto& widget = linking.gameObject().AddComponent<DiscordLinkingUI>();
  widget._btnLinking = &linking;
  widget._imgLinkingbutton = linking.gameObject().GetComponent<Platform::UI::Image>();
  widget._txtLinkingButton = linking.gameObject().GetComponentInChildren<Platform::UI::Text>();
  // Stored as a plain component; DiscordPopup casts it to IDiscordLinkingUI on each use, so a
  // replacement widget has to implement that interface or the button's clicks go nowhere.
  popup._linkingScript = &widget;
  popup._btnCommunity = &AddButton(root, "Community", {500.0f, 100.0f}, {0.0f, -80.0f}, "JOIN THE COMMUNITY");
  popup._btnClose = &AddButton(root, "Close", {90.0f, 90.0f}, {410.0f, 260.0f}, "X");
}

}  // namespace

Toolbar& BuildToolbar(GameObject& parent) {
  GameObject& object = Child(parent, "Toolbar", {900.0f, 130.0f}, {480.0f, 465.0f});
  auto& toolbar = object.AddComponent<Toolbar>();
  GameObject& container = Child(object, "Container");
  toolbar._rectContainer = &Platform::UI::RectTransform::Of(container);
  toolbar._group = &container.AddComponent<Platform::UI::CanvasGroup>();
  // The group's alpha covers all that sits under the container, so the buttons start out invisible
  // until it is raised.
  toolbar._group->SetAlpha(0.0f);
  // The four buttons are 120 wide and placed 130 apart, from -380 to 10, which leaves 10 between
  // neighbours.
  toolbar._btnSettings = &AddButton(container, "Settings", {120.0f, 120.0f}, {-380.0f, 0.0f}, "SET");
  toolbar._btnDiscord = &AddButton(container, "Community", {120.0f, 120.0f}, {-250.0f, 0.0f}, "COM");
  toolbar._btnHighlights = &AddButton(container, "Highlights", {120.0f, 120.0f}, {-120.0f, 0.0f}, "REC");
  Platform::UI::Button& friends = AddButton(container, "Friends", {120.0f, 120.0f}, {10.0f, 0.0f}, "FRN");
  toolbar._btnFriends = &friends;
  GameObject& badge = Child(friends.gameObject(), "Invites", {50.0f, 50.0f}, {50.0f, 50.0f});
  badge.AddComponent<Platform::UI::Image>().SetColor({0.9f, 0.2f, 0.2f, 1.0f});
  toolbar._objNotification = &badge;
  toolbar._txtNotification = &AddText(badge, "Count", "0");
  // The services put their profile button under the anchor's first child.
  GameObject& profileAnchor = Child(container, "ProfileAnchor", {120.0f, 120.0f}, {160.0f, 0.0f});
  Child(profileAnchor, "Slot");
  toolbar._anchorTessarine = &Platform::UI::RectTransform::Of(profileAnchor);
  toolbar._anchorRichInbox = &Platform::UI::RectTransform::Of(Child(container, "InboxAnchor", {120.0f, 120.0f}, {300.0f, 0.0f}));
  // These two anchors hang from the toolbar object and not from the container, so the group's
  // alpha does not reach them.
  toolbar._anchorsTop = &Platform::UI::RectTransform::Of(Child(object, "AnchorsTop"));
  toolbar._anchorsBtm = &Platform::UI::RectTransform::Of(Child(object, "AnchorsBottom"));
  return toolbar;
}

// The builders are passed as functions and are not called here; the names are the keys under which
// the templates are registered.
void RegisterHubTemplates() {
  UITemplates::Register(Platform::Template("MainScreen", BuildMainScreen));
  UITemplates::Register(Platform::Template("CreatePrivateRacePopup", BuildPrivateRacePopup));
  UITemplates::Register(Platform::Template("DiscordPopup", BuildDiscordPopup));
}

}  // namespace SKV::UI
