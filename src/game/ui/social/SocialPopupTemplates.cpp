/*
 * Builds the two social popups and their rows in code, as trees of objects whose component fields
 * are filled with the widgets just made. RegisterSocialPopupTemplates hands the two popup builders
 * to UITemplates, and those builders give each popup the templates for the rows it makes while
 * running. The components reach their widgets through these fields, so a new field in one of them
 * also needs its widget made and assigned here.
 */
#include "game/ui/social/SocialPopupTemplates.hpp"

#include <string>

#include "game/menus/ScrollRectSimple.hpp"
#include "game/ui/animations/HeartbeatPulse.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/layout/LoadingVisual.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/social/FriendsPopup.hpp"
#include "game/ui/social/FriendsPopupFriendEntry.hpp"
#include "game/ui/social/FriendsPopupListHeader.hpp"
#include "game/ui/social/FriendsPopupPartyMember.hpp"
#include "game/ui/social/FriendsPopupRequestEntry.hpp"
#include "game/ui/social/InvitePopup.hpp"
#include "game/ui/social/InvitePopupFriendEntry.hpp"
#include "game/ui/social/InvitePopupPartyMember.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/layout/HorizontalLayoutGroup.hpp"
#include "platform/engine/ui/layout/VerticalLayoutGroup.hpp"

namespace SKV::UI {

using namespace TemplateParts;
using Platform::GameObject;

namespace {

// Party places made for the friends popup; the party's configured size is never above it.
constexpr int kFriendsPopupPartyPlaces = 6;

// A vertical list that scrolls under a viewport: the rows go into the returned container.
GameObject& ScrollingList(GameObject& parent, std::string name) {
  // The viewport carries the scrolling and content the rows. Only content is returned, so a caller
  // that needs the viewport goes through its parent, as BuildInvitePopup does.
  GameObject& viewport = Child(parent, std::move(name));
  auto& scroll = viewport.AddComponent<ScrollRectSimple>();
  scroll.scrollDirection = {0.0f, 1.0f};
  GameObject& content = Child(viewport, "Content");
  auto& layout = content.AddComponent<Platform::UI::VerticalLayoutGroup>();
  scroll.elementContainer = &Platform::UI::RectTransform::Of(content);
  scroll.layoutGroup = &layout;
  return content;
}

void BuildFriendEntry(GameObject& root) {
  Child(root, "Row", {800.0f, 120.0f});
  auto& entry = root.AddComponent<FriendsPopupFriendEntry>();
  entry._imgAvatarBacking = &AddImage(root, "AvatarBacking");
  entry._imgAvatar = &AddImage(root, "Avatar");
  entry._txtDisplayName = &AddText(root, "DisplayName");
  entry._txtStatusState = &AddText(root, "Status");
  entry._btnJoin = &AddButton(root, "Join", "Join");
  entry._btnInvite = &AddButton(root, "Invite");
  // Invite gets no fixed caption from AddButton, unlike Join; its text is a separate object so
  // that the entry can hold a reference to it.
  entry._txtInviteButton = &AddText(entry._btnInvite->gameObject(), "Text");
  entry._btnInfo = &AddButton(root, "Info", "i");
  entry._groupLoading = &Child(root, "Loading");
}

void BuildRequestEntry(GameObject& root) {
  Child(root, "Row", {800.0f, 120.0f});
  auto& entry = root.AddComponent<FriendsPopupRequestEntry>();
  entry._imgAvatar = &AddImage(root, "Avatar");
  entry._txtDisplayName = &AddText(root, "DisplayName");
  entry._btnAccept = &AddButton(root, "Accept", "Accept");
  entry._btnDecline = &AddButton(root, "Decline", "Decline");
}

// The whole header is a button, with the header component on the button's own object and the icon
// and count as its children.
FriendsPopupListHeader& AddListHeader(GameObject& parent, std::string name, std::string emptyText) {
  Platform::UI::Button& button = AddButton(parent, std::move(name));
  auto& header = button.gameObject().AddComponent<FriendsPopupListHeader>();
  header._imgCollapsedIcon = &AddImage(button.gameObject(), "Icon");
  header._txtCount = &AddText(button.gameObject(), "Count");
  // The text is captured by value, since the builder may run after this function has returned and
  // its parameter is gone; a reference would dangle.
  header._templateEmptyEntry = Platform::Template("EmptyEntry", [emptyText](GameObject& made) {
    AddText(made, "Text", emptyText);
  });
  return header;
}

// Each button sits in a wrapper of its own: Sync switches the wrapper on and off, while the button
// inside takes the clicks and, for add-friend, the greyed state.
void BuildPartyMember(GameObject& parent, FriendsPopup& popup, int index) {
  GameObject& root = Child(parent, "Member" + std::to_string(index));
  auto& member = root.AddComponent<FriendsPopupPartyMember>();
  member._txtDisplayName = &AddText(root, "DisplayName");
  member._imgAvatar = &AddImage(root, "Avatar");
  member._imgLeader = &AddImage(root, "Leader");
  GameObject& kick = Child(root, "Kick");
  member._objButtonKick = &kick;
  member._btnKick = &AddButton(kick, "Button", "Kick");
  GameObject& info = Child(root, "Info");
  member._objButtonInfo = &info;
  member._btnInfo = &AddButton(info, "Button", "i");
  GameObject& add = Child(root, "AddFriend");
  member._objButtonAdd = &add;
  member._btnAddFriend = &AddButton(add, "Button", "+");
  member._groupLoading = &Child(root, "Loading");
  popup._partyMembers.emplace_back(&member);
}

void BuildFriendsPopup(GameObject& root) {
  Child(root, "Panel", {1400.0f, 900.0f});
  auto& popup = root.AddComponent<FriendsPopup>();
  GameObject& loading = Child(root, "Loading");
  popup._groupLoadingVisual = &loading.AddComponent<Platform::UI::CanvasGroup>();
  // The ring of dots that turns while a tab fills.
  GameObject& ring = Child(loading, "Ring", {120.0f, 120.0f});
  // Eight dots, Dot0 to Dot7, are made before LoadingVisual is added, so the ring already has its
  // children when the component arrives.
  for (int dot = 0; dot < 8; ++dot) AddImage(ring, "Dot" + std::to_string(dot), {16.0f, 16.0f}, {});
  ring.AddComponent<LoadingVisual>();
  popup._btnClose = &AddButton(root, "Close", "X");
  popup._txtHeader = &AddText(root, "Header");
  // This order fixes the tab numbers used below: 0 party, 1 friends, 2 requests. kTabs must not be
  // above the three names, or the loop reads past the array; moving a tab means changing those
  // fixed indices too.
  const char* tabNames[] = {"Party", "Friends", "Requests"};
  GameObject& tabs = Child(root, "Tabs");
  for (std::size_t tab = 0; tab < FriendsPopup::kTabs; ++tab) {
    Platform::UI::Button& button = AddButton(tabs, tabNames[tab], tabNames[tab]);
    popup._btnTabs[tab] = &button;
    popup._imgTabs[tab] = button.gameObject().GetComponent<Platform::UI::Image>();
    popup._groupContent[tab] = &Child(root, std::string(tabNames[tab]) + "Content").AddComponent<Platform::UI::CanvasGroup>();
    popup._groupFooters[tab] = &Child(root, std::string(tabNames[tab]) + "Footer").AddComponent<Platform::UI::CanvasGroup>();
  }
  popup._imgRequestsCrumb = &AddImage(popup._btnTabs[2]->gameObject(), "Crumb");
  // The badge beats while requests wait.
  auto& beat = popup._imgRequestsCrumb->gameObject().AddComponent<HeartbeatPulse>();
  // The curve climbs from 0 to 1 at 0.15, is back at 0 by 0.4 and stays there until 1.0, so the
  // beat takes the first 40 percent and the rest is a pause.
  beat.m_pulseCurve = Platform::AnimationCurve({Platform::Keyframe(0.0f, 0.0f), Platform::Keyframe(0.15f, 1.0f),
                                               Platform::Keyframe(0.4f, 0.0f), Platform::Keyframe(1.0f, 0.0f)});
  popup._txtRequestsCrumb = &AddText(popup._btnTabs[2]->gameObject(), "CrumbCount");

  GameObject& party = popup._groupContent[0]->gameObject();
  GameObject& places = Child(party, "Members");
  places.AddComponent<Platform::UI::HorizontalLayoutGroup>();
  // Six places, Member0 to Member5, whatever size the party has; the invite popup instead makes as
  // many as MaxMemberCount says.
  for (int i = 0; i < kFriendsPopupPartyPlaces; ++i) BuildPartyMember(places, popup, i);
  GameObject& partyFooter = popup._groupFooters[0]->gameObject();
  popup._btnLeaveParty = &AddButton(partyFooter, "Leave", "Leave party");
  popup._btnSharePartyLink = &AddButton(partyFooter, "Share", "Share");
  popup._btnInvitePartyMember = &AddButton(partyFooter, "Invite", "Invite");

  GameObject& friends = ScrollingList(popup._groupContent[1]->gameObject(), "FriendsList");
  // Headers and row containers are siblings under content, created in the order they are to stack:
  // online header, online rows, offline header, offline rows. New rows go into a container, so
  // they stay with their own header.
  popup._headerOnlineFriends = &AddListHeader(friends, "OnlineHeader", "No friends online");
  popup._rectOnlineFriendEntries = &Child(friends, "Online").transform();
  popup._headerOfflineFriends = &AddListHeader(friends, "OfflineHeader", "No friends offline");
  popup._rectOfflineFriendEntries = &Child(friends, "Offline").transform();
  popup._templateFriendEntry = Platform::Template("FriendsPopupFriendEntry", BuildFriendEntry);
  popup._btnAddFriends = &AddButton(popup._groupFooters[1]->gameObject(), "AddFriends", "Add friends");

  GameObject& requests = ScrollingList(popup._groupContent[2]->gameObject(), "RequestsList");
  popup._headerFriendRequests = &AddListHeader(requests, "FriendRequestsHeader", "No friend requests");
  popup._rectFriendRequestEntries = &Child(requests, "FriendRequests").transform();
  popup._headerPartyInvitations = &AddListHeader(requests, "PartyInvitationsHeader", "No party invitations");
  popup._rectPartyInvitationEntries = &Child(requests, "PartyInvitations").transform();
  popup._templateRequestEntry = Platform::Template("FriendsPopupRequestEntry", BuildRequestEntry);
}

void BuildInviteFriendEntry(GameObject& root) {
  Child(root, "Row", {800.0f, 120.0f});
  auto& entry = root.AddComponent<InvitePopupFriendEntry>();
  entry._imgAvatar = &AddImage(root, "Avatar");
  entry._txtDisplayName = &AddText(root, "DisplayName");
  entry._txtStatus = &AddText(root, "Status");
  entry._btnInvite = &AddButton(root, "Invite");
  // Starts without words; InvitePopupFriendEntry::Sync writes either the invite or the sent
  // caption.
  entry._txtBtnInvite = &AddText(entry._btnInvite->gameObject(), "Text");
}

void BuildInvitePartyMember(GameObject& root) {
  // On root because MakePartySlots asks the made object itself for this component; on a child it
  // would not be found and the place would be null.
  auto& member = root.AddComponent<InvitePopupPartyMember>();
  GameObject& active = Child(root, "Active");
  member._groupActive = &active;
  member._imgAvatar = &AddImage(active, "Avatar");
  member._imgLeaderFlag = &AddImage(active, "LeaderFlag");
  member._txtDisplayName = &AddText(active, "DisplayName");
  member._txtLocalDisplayName = &AddText(active, "LocalDisplayName", "You");
  // A sibling of Active, so that it can show while Active is off; as a child it would vanish with
  // it.
  member._groupInactive = &Child(root, "Inactive");
}

void BuildInvitePopup(GameObject& root) {
  Child(root, "Panel", {1200.0f, 900.0f});
  auto& popup = root.AddComponent<InvitePopup>();
  GameObject& members = Child(root, "PartyMembers");
  members.AddComponent<Platform::UI::HorizontalLayoutGroup>();
  popup._rectPartyMembers = &members.transform();
  popup._templatePartyMember = Platform::Template("InvitePopupPartyMember", BuildInvitePartyMember);
  GameObject& list = ScrollingList(root, "FriendsScroll");
  // The parent of content is the viewport made by ScrollingList. EnableMessage hides that, and
  // with it the whole list, while entries are made under content and cleared from it.
  popup._rectFriendsScrollParent = &list.transform().parent()->gameObject().transform();
  popup._rectFriends = &list.transform();
  popup._templateFriendEntry = Platform::Template("InvitePopupFriendEntry", BuildInviteFriendEntry);
  // Both texts share one parent: EnableMessage shows the parent and enables one of the texts.
  GameObject& messages = Child(root, "Messages");
  popup._rectMessages = &messages.transform();
  popup._txtNoAvailableFriends = &AddText(messages, "NoAvailableFriends", "No friends to invite");
  popup._txtPartyIsFull = &AddText(messages, "PartyIsFull", "Your party is full");
  popup._btnClose = &AddButton(root, "Close", "X");
}

}  // namespace

// Has to run before either popup is looked up by its registered name; these names differ from the
// class names FriendsPopup and InvitePopup.
void RegisterSocialPopupTemplates() {
  UITemplates::Register(Platform::Template("SocialPopup", BuildFriendsPopup));
  UITemplates::Register(Platform::Template("InviteFriendsToPartyPopup", BuildInvitePopup));
}

}  // namespace SKV::UI
