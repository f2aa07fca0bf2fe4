/*
 * Turns party, friend, message and account-linking events into toasts and shows them one at a
 * time. The listener callbacks build a Toast and pass it through QueueToast; Update then takes the
 * first ready one once nothing holds the queue back, drops it if the current screen makes it
 * pointless, and hands it to the ToastUI view. Some toasts are queued without text and wait for
 * OnMemberDataReceived to fill them in. Queued toasts are shared pointers, so later events can
 * still rewrite them in place. Initialise subscribes to the sources and Shutdown unsubscribes.
 */
#include "game/ui/toasts/ToastManager.hpp"

#include <algorithm>
#include <utility>

#include "game/core/player/OnboardingManager.hpp"
#include "game/core/player/SettingsManager.hpp"
#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/core/managers/ITransitionManager.hpp"
#include "game/ui/framework/Localize.hpp"
#include "game/ui/framework/RichTextEscape.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/social/FriendsPopup.hpp"
#include "game/ui/toasts/ToastUI.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV::Managers {

using Quillarc::Framework::Systems::AccountLinking::IAccountLinkingSystem;
using Tessarine::Party::EJoinPartyReason;
using Tessarine::Party::ELeavePartyReason;
using Tessarine::Party::PartySystemError;
using Term = LocalizationLookUp::Term;
using Type = Toast::Type;

namespace {

std::string T(Term term) { return UI::Localize(term); }

// A name in the highlight colour, shown as typed.
std::string Green(std::string_view name) {
  // The name is escaped here, so callers pass it raw; escaping it beforehand would do it twice.
  return std::string("<color=") + ToastManager::GreenTextColorCode + ">" + UI::EscapeRichText(name) + "</color>";
}
// A text of ours (a term) in the highlight colour.
std::string GreenText(const std::string& text) {
  // Nothing is escaped here, so a player name inside the text must already have been escaped by
  // the caller.
  return std::string("<color=") + ToastManager::GreenTextColorCode + ">" + text + "</color>";
}

UIManager* Interface() { return GameManager::Get<UIManager>(); }

UI::FriendsPopup* SocialPopup() {
  const UIManager* ui = Interface();
  UI::FriendsPopup* popup = ui ? ui->GetPopup<UI::FriendsPopup>(UIPopups::Social) : nullptr;
  // A popup that exists but is hidden counts as absent, so its last open tab cannot block a toast.
  return popup && popup->IsVisible() ? popup : nullptr;
}

bool ShowsDuringRace(Type type) {
  return type == Type::PartyInviteReceived || type == Type::FriendRequestReceived ||
         type == Type::FriendRequestAccepted || type == Type::FriendOnlineInvite;
}

}  // namespace

ToastManager::ToastManager() = default;
ToastManager::~ToastManager() = default;

void ToastManager::Initialise(const GameManagerConfig& config) {
  _partySystem = GameManager::GetPartySystem();
  // Shutdown and OnlineRulesBlock test this object handle before they call through the interface
  // pointer.
  _partyObject = dynamic_cast<Platform::Object*>(_partySystem);
  if (_partySystem) _partySystem->AddListener(this);
  if (Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance())
    _accountLinking = root->SystemRegistry().GetSystemWithInterface<IAccountLinkingSystem>();
  if (_accountLinking) _accountLinking->AddListener(this);
  _friendManager = GameManager::Get<IFriendManager>();
  if (_friendManager) _friendManager->AddListener(this);
  _messageManager = GameManager::Get<IMessageManager>();
  if (_messageManager) _messageManager->AddListener(this);
  if (UIManager* ui = Interface())
    if (UI::UIElement* element =
            ui->AddUIElementToGroupInstant(UIManager::Template(ui->UIElements().ToastUI), UIGroups::Notices, true))
      _view = element->GetComponent<UI::ToastUI>();
  GameSystem::Initialise(config);
}

void ToastManager::Shutdown() {
  GameSystem::Shutdown();
  if (_partySystem && _partyObject) _partySystem->RemoveListener(this);
  if (_accountLinking) _accountLinking->RemoveListener(this);
  if (_friendManager) _friendManager->RemoveListener(this);
  if (_messageManager) _messageManager->RemoveListener(this);
}

void ToastManager::QueueToast(std::shared_ptr<Toast> toast) {
  const auto* settings = GameManager::Get<SettingsManager>();
  const auto flag = SettingsManager::ESettingFlags::InAppNotificationsEnabled;
  // The setting is read when a toast is queued. With notifications off the toast is lost rather
  // than postponed, and switching them off later leaves those already queued in place.
  const bool enabled = settings ? settings->QuerySettingByFlag(flag) : SettingsManager::GetDefaultToggleValue(flag);
  if (enabled && toast) _queue.push_back(std::move(toast));
}

void ToastManager::Queue(Type type, std::string message, float duration, std::optional<std::string> context,
                         bool ready) {
  auto toast = std::make_shared<Toast>();
  toast->type = type;
  toast->message = std::move(message);
  toast->duration = duration;
  toast->context = std::move(context);
  toast->readyToDequeue = ready;
  QueueToast(std::move(toast));
}

void ToastManager::Update() {
  GameSystem::Update();
  // Dequeuing comes first, so a toast shown in this frame is checked for validity in the same
  // frame.
  DequeueStep();
  ValidityCheck();
}

// Tells whether nothing may be taken from the queue in this frame. Held toasts stay queued and
// keep their order, unlike those refused by IsBlocked, which are discarded. A missing state
// manager holds everything back, while a missing view, popup, onboarding or transition manager
// does not.
bool ToastManager::HeldBack() const {
  const UI::ToastUI* view = _view.Get();
  if (_queue.empty() || (view && view->DisplayTimer() > 0.0f)) return true;
  const auto* states = GameManager::Get<StateManager>();
  if (!states || states->CurrentMainState() == MainState::None) return true;
  if (const UIManager* ui = Interface(); ui && ui->QueryPopupIsOpen(UIPopups::RewardPopup)) return true;
  if (const auto* onboarding = GameManager::Get<OnboardingManager>(); onboarding && onboarding->IsInTutorialRace())
    return true;
  if (states->IsInState(EMenusState::Unlock) || states->InMatchmaking() || states->InNotStartedState()) return true;
  if (const auto* transitions = GameManager::Get<ITransitionManager>();
      transitions && transitions->IsTransitioning())
    return true;
  // DequeueStep dereferences its search result without a test and relies on this check to
  // guarantee a ready toast.
  return std::none_of(_queue.begin(), _queue.end(), [](const auto& toast) { return toast->readyToDequeue; });
}

void ToastManager::DequeueStep() {
  if (HeldBack()) return;
  // Takes the first ready toast, not the front one. With a PartyMemberJoined still waiting for its
  // name ahead of a ready FriendRemoved, the second is shown and the first keeps its place.
  const auto first =
      std::find_if(_queue.begin(), _queue.end(), [](const auto& toast) { return toast->readyToDequeue; });
  // The pointer is copied before the erase, which invalidates the iterator and releases the
  // queue's own reference.
  std::shared_ptr<Toast> toast = *first;
  _queue.erase(first);
  // The toast has already left the queue, so a blocked one is gone for good. At most one toast is
  // consumed per frame, shown or not.
  if (IsBlocked(*toast)) return;
  _currentToast = std::move(toast);
  if (UI::ToastUI* view = _view.Get()) {
    view->SetToast(_currentToast);
    view->Sync();
    view->Show();
  }
}

// Decides at display time whether a toast is still worth showing: not during play unless its type
// is allowed there, and not when the visible social popup is open on the tab that shows the same
// news. The toast is passed by mutable reference because OnlineRulesBlock may give it a new type
// and a button.
bool ToastManager::IsBlocked(Toast& toast) const {
  const auto* states = GameManager::Get<StateManager>();
  if (states && states->InPlayState() && !ShowsDuringRace(toast.type)) return true;
  if (toast.type == Type::FriendOnline && OnlineRulesBlock(toast)) return true;
  if (const UI::FriendsPopup* social = SocialPopup()) {
    if ((toast.type == Type::PartyInviteReceived || toast.type == Type::FriendRequestReceived) &&
        social->RequestsTabOpen())
      return true;
    if ((toast.type == Type::PartyMemberJoined || toast.type == Type::PartyMemberRemoved) && social->PartyTabOpen())
      return true;
  }
  return false;
}

// Returns true to drop a friend-online toast. Otherwise it returns false and may first upgrade the
// toast to an invite or a join offer, depending on the party. The order matters: the early returns
// filter out friends for whom neither offer makes sense, such as one already in the party or among
// the loaded ships.
bool ToastManager::OnlineRulesBlock(Toast& toast) const {
  const std::string friendId = toast.context.value_or("");
  // A missing context becomes an empty id here and has to pass the same friend test as any other.
  if (!_friendManager || !_friendManager->IsFriend(friendId)) return true;
  if (const UI::FriendsPopup* social = SocialPopup(); social && social->FriendsTabOpen()) return true;
  if (const auto* ships = GameManager::Get<ShipManager>())
    for (const auto& ship : ships->LoadedShips)
      if (ship && ship->UserID == friendId) return true;
  const auto* onboarding = GameManager::Get<OnboardingManager>();
  if (!onboarding || onboarding->GetOnboardingState() != OnboardingState::Completed) return true;
  IPartySystem* party = _partyObject ? _partySystem : nullptr;
  const bool inParty = party && party->IsInParty();
  if (inParty && party->IsPartyMember(friendId)) return true;
  if (_messageManager && _messageManager->InboxContains(friendId, InboxCategory::SentPartyJoinRequest)) return true;

  const auto* states = GameManager::Get<StateManager>();
  // Without a party system the count is 1, but hasRoom is then false, so no invite is offered.
  const int members = party ? party->GetPartyMemberCount() : 1;
  const bool hasRoom = party && members < party->MaxMemberCount();
  const bool busy = states && (states->InGame() || states->InMatchmaking());
  IMessageManager* messages = _messageManager;
  // Inviting takes precedence when there is room and the player is either busy or already has
  // party mates. A player alone in a party and not busy skips this branch and may get the join
  // offer below; the same player in a game gets the invite.
  if (hasRoom && (busy || (inParty && members > 1))) {
    toast.type = Type::FriendOnlineInvite;
    toast.dismissText = T(Term::Skvgame_Notifications_BUTTON_INVITE);
    toast.onAccept = [messages, friendId] {
      if (messages) messages->SendPartyInvite(friendId);
    };
    return false;
  }
  const InboxCategory requests = InboxCategory::SentPartyJoinRequest | InboxCategory::SentRoomJoinRequest;
  // The count test covers requests to anyone, so one pending join request to another friend also
  // leaves this toast without a button.
  if (inParty && messages && !messages->InboxContains(friendId, requests) && messages->InboxCount(requests) == 0) {
    toast.type = Type::FriendOnlineJoin;
    toast.dismissText = T(Term::Skvgame_Notifications_BUTTON_JOIN);
    // No null test is needed inside the handler, because the branch condition has already checked
    // messages. The id is captured by value, as the handler runs after this method has returned.
    toast.onAccept = [messages, friendId] { messages->SendPartyJoinRequest(friendId); };
  }
  return false;
}

bool ToastManager::InviteWithdrawn(const std::string& senderId) const {
  // With no message manager an invite counts as still standing, so its toast is neither dismissed
  // nor neutralised.
  return _messageManager && !_messageManager->InboxContains(senderId, InboxCategory::ReceivedPartyInvite);
}

void ToastManager::ValidityCheck() {
  const Toast* toast = _currentToast.get();
  UI::ToastUI* view = _view.Get();
  // Goes on only if the view is still displaying the very toast this manager handed over, so that
  // DismissToast cannot close a different or already expired one.
  if (!toast || !view || view->CurrentToast().get() != toast || view->DisplayTimer() <= 0.0f) return;
  const std::string userId = toast->context.value_or("");
  // Covers an invite that left the inbox while its toast is on screen; OnInboxUpdated does the
  // same job for toasts still queued.
  if (toast->type == Type::PartyInviteReceived && InviteWithdrawn(userId)) view->DismissToast();
  // A request that can no longer be found leaves the toast up; it closes only for one found and
  // marked as answered.
  if (toast->type == Type::FriendRequestReceived && _friendManager)
    if (const FriendRequestData* request = _friendManager->TryGetIncomingFriendRequest(userId);
        request && request->HasResponded)
      view->DismissToast();
}

// --- sources -----------------------------------------------------------------------------------

void ToastManager::OnPartyInviteReceived(const Message& message) {
  // Copied because the accept handler uses it when the button is pressed, after the message
  // reference may have ended.
  const std::string sender = message.Content.SenderUserID;
  auto toast = std::make_shared<Toast>();
  toast->type = Type::PartyInviteReceived;
  toast->message = Green(message.Content.SenderDisplayName) + " " + T(Term::Skvgame_Notifications_MSG_PARTYINVITE);
  toast->duration = LongNotificationDuration;
  toast->context = sender;
  toast->dismissText = T(Term::Skvgame_Notifications_BUTTON_ACCEPT);
  IMessageManager* messages = _messageManager;
  toast->onAccept = [messages, sender] {
    if (messages) messages->SendPartyInviteResponse(sender, true);
  };
  QueueToast(std::move(toast));
}

void ToastManager::QueueRejection(const Message& message, bool joinRequest) {
  const auto* network = GameManager::Get<NetworkManager>();
  // Without a network manager the versions count as equal, so no update notice is shown.
  const APP_VERSION_COMPARISON comparison =
      network ? network->CompareAppVersion(message.Content.Version) : APP_VERSION_COMPARISON::SAME;
  std::string text;
  if (comparison == APP_VERSION_COMPARISON::SAME) {
    // With equal versions a declined invite passes silently, while a declined join request gets
    // the default refusal. If the versions differ, both cases tell the player which side has to
    // update.
    if (!joinRequest) return;
    text = T(Term::Skvgame_Notifications_MSG_DEFAULTREJECTJOINPARTY);
  } else if (comparison == APP_VERSION_COMPARISON::LOCAL_OLDER) {
    text = T(Term::Skvgame_Parties_MSG_YOURGAMEOUTOFDATE);
  } else {
    text = T(Term::Skvgame_Parties_MSG_FRIENDNEEDSUPDATE);
  }
  Queue(Type::PartyJoinedFailed, std::move(text), MediumNotificationDuration, message.Content.SenderUserID);
}

void ToastManager::OnPartyInviteRejected(const Message& message) { QueueRejection(message, false); }
void ToastManager::OnPartyJoinRejected(const Message& message) { QueueRejection(message, true); }

void ToastManager::OnFriendOnlineReceived(const Message& message) {
  Queue(Type::FriendOnline,
        Green(message.Content.SenderDisplayName) + " " + T(Term::Skvgame_Notifications_MSG_ISNOWONLINE),
        MediumNotificationDuration, message.Content.SenderUserID);
}

void ToastManager::OnMessageReceived(const Message& message) {
  if (message.Subject != MessageSubjects::FRIEND_RACING) return;
  // Uses the FriendOnline type on purpose of its rules: the race notice passes through
  // OnlineRulesBlock too and can gain an invite or join button.
  Queue(Type::FriendOnline,
        UI::Format(T(Term::Skvgame_Notifications_MSG_STARTEDRACE), Green(message.Content.SenderDisplayName)),
        MediumNotificationDuration, message.Content.SenderUserID);
}

void ToastManager::OnInboxUpdated(const Inbox*) {
  // A withdrawn invite keeps its place in the queue but gets no display time, and its handler is
  // replaced by an empty one. An unset handler would mean a toast without a button, so a callable
  // that does nothing is stored.
  for (const auto& toast : _queue)
    if (toast->type == Type::PartyInviteReceived && InviteWithdrawn(toast->context.value_or(""))) {
      toast->duration = 0.0f;
      toast->onAccept = [] {};
    }
}

void ToastManager::OnUserJoinedParty(const PartyMember& member, const Party&) {
  // Queued without text and not ready. The member's id is the context by which
  // OnMemberDataReceived finds the toast and supplies the name.
  Queue(Type::PartyMemberJoined, {}, MediumNotificationDuration, member.Data.canonicalID, false);
}

void ToastManager::OnUserLeftParty(const PartyMember& member, const Party&) {
  const std::string& name = member.Data.username;
  Queue(Type::PartyMemberRemoved,
        name.empty() ? std::string("Player left the party!") : UI::EscapeRichText(name) + " left the party!",
        MediumNotificationDuration, member.Data.canonicalID);
}

void ToastManager::OnJoinedParty(const Party& party, EJoinPartyReason reason) {
  // A party holding just one member is not announced, so creating one's own party stays quiet.
  if (party.Members.size() <= 1) return;
  Queue(reason == EJoinPartyReason::JoinReconnect ? Type::PartyReconnected : Type::PartyJoined, {},
        MediumNotificationDuration, party.LeaderId, false);
}

void ToastManager::OnLeftParty(const Party& party, ELeavePartyReason reason) {
  // Leaving a party that held fewer than two members is not announced either.
  if (party.Members.size() < 2) return;
  Term term;
  switch (reason) {
    case ELeavePartyReason::LeaveKickFromPrivateRoom:
    case ELeavePartyReason::LeaveKicked: term = Term::Skvgame_Parties_MSG_YOUWEREREMOVEDFROMPARTY; break;
    case ELeavePartyReason::LeaveJoinPrivateRoom:
    case ELeavePartyReason::LeaveJoinFriendRegistered: term = Term::Skvgame_Parties_MSG_JOINING; break;
    case ELeavePartyReason::LeaveLocal: term = Term::Skvgame_Parties_MSG_YOULEFTPARTY; break;
    case ELeavePartyReason::LeaveDisband: term = Term::Skvgame_Parties_MSG_PARTYHASENDED; break;
    // Reasons not listed produce no toast, and returning here also ensures that term is set
    // whenever Queue is reached.
    default: return;
  }
  Queue(Type::PartyRemoved, GreenText(T(term)), LongNotificationDuration);
}

void ToastManager::OnPartyError(PartySystemError error) {
  // Of the party errors, just these three failures to join are reported to the player; the others
  // are ignored.
  if (error != PartySystemError::JoinPartyFailed && error != PartySystemError::JoinPartyFailed_AlreadyInParty &&
      error != PartySystemError::JoinPartyFailed_InvalidPartyID)
    return;
  Queue(Type::PartyJoinedFailed, T(Term::Skvgame_Parties_MSG_FAILEDJOINPARTY), ShortNotificationDuration);
}

void ToastManager::OnMemberDataReceived(const std::string& userId, const PartyMemberData& memberData) {
  // An empty name would make a blank message, so the toast keeps waiting for a later update.
  if (memberData.username.empty()) return;
  // Escaped for the two GreenText cases. The Green case takes the raw username, as Green escapes
  // it itself.
  const std::string name = UI::EscapeRichText(memberData.username);
  for (const auto& toast : _queue) {
    // An empty optional never equals a string, so toasts without a context are skipped even if
    // userId is empty.
    if (toast->context != userId) continue;
    switch (toast->type) {
      case Type::PartyMemberJoined:
        toast->message = Green(memberData.username) + " " + T(Term::Skvgame_Parties_MSG_HASJOINEDPARTY);
        break;
      case Type::PartyReconnected:
        toast->message = GreenText(UI::Format(T(Term::Skvgame_Parties_MSG_RECONNECTEDTOPARTY), name));
        break;
      case Type::PartyJoined:
        toast->message = GreenText(UI::Format(T(Term::Skvgame_Parties_MSG_YOUHAVEJOINEDXXXPARTY), name));
        break;
      // This continues the surrounding loop and so skips the line that marks the toast ready.
      // Other toasts about the same user keep their text and flag.
      default: continue;
    }
    // Later data for a toast still in the queue runs through here again and refreshes its text.
    toast->readyToDequeue = true;
  }
}

void ToastManager::OnDeepLinkFriendRequestError(const std::string&) {
  Queue(Type::DeepLinkFriendRequestError, T(Term::Skvgame_Notifications_MSG_FAILEDFRIENDREQUEST),
        ShortNotificationDuration);
}

void ToastManager::OnFakeFriendRequestSent(const std::string& username) {
  Queue(Type::FriendRequestSent,
        T(Term::Skvgame_Notifications_MSG_SENTFRIENDREQUEST) + UI::EscapeRichText(username) + "</color>",
        ShortNotificationDuration);
}

void ToastManager::OnFriendRemovedCallback(const FriendData& friendData) {
  Queue(Type::FriendRemoved,
        T(Term::Skvgame_Notifications_MSG_DELETED) + " " + Green(friendData.DisplayName) + " " +
            T(Term::Skvgame_Notifications_MSG_FROMFRIENDS),
        ShortNotificationDuration);
}

void ToastManager::OnFriendAcceptedRequest(const FriendData& friendData) {
  Queue(Type::FriendAcceptedRequest,
        T(Term::Skvgame_Notifications_MSG_NEWFRIENDACCEPTED) + " " + Green(friendData.DisplayName),
        MediumNotificationDuration);
}

void ToastManager::OnFriendRequestSent(const FriendRequestData& request) {
  // Shares the handler above so that both paths give the same text and duration.
  OnFakeFriendRequestSent(request.DisplayName);
}

void ToastManager::OnFriendRequestReceived(const FriendRequestData& request) {
  const std::string requester = request.FriendId;
  auto toast = std::make_shared<Toast>();
  toast->type = Type::FriendRequestReceived;
  toast->message = Green(request.DisplayName) + " " + T(Term::Skvgame_Notifications_MSG_INCOMINGFRIENDREQUEST);
  toast->duration = MediumNotificationDuration;
  toast->context = requester;
  toast->dismissText = T(Term::Skvgame_Notifications_BUTTON_ACCEPT);
  IFriendManager* friends = _friendManager;
  toast->onAccept = [friends, requester] {
    if (!friends) return;
    // The request is looked up again when the button is pressed, because it may have been answered
    // elsewhere while the toast was queued or showing. One that is gone or already answered is
    // left alone.
    const FriendRequestData* pending = friends->TryGetIncomingFriendRequest(requester);
    if (pending && !pending->HasResponded) friends->AcceptFriendRequest(requester);
  };
  QueueToast(std::move(toast));
}

void ToastManager::OnFriendRequestAccepted(const FriendRequestData& request) {
  // The wording matches OnFriendAcceptedRequest, but the type differs: FriendRequestAccepted is
  // allowed during a race and FriendAcceptedRequest is not.
  Queue(Type::FriendRequestAccepted,
        T(Term::Skvgame_Notifications_MSG_NEWFRIENDACCEPTED) + " " + Green(request.DisplayName),
        MediumNotificationDuration);
}

void ToastManager::OnLinked(LinkType) {
  // The four linking callbacks ignore the link type and use Discord texts throughout. Their
  // Message type is not allowed during play, so such a toast is dropped if its turn comes in a
  // race.
  Queue(Type::Message, T(Term::Skvgame_Discord_MSG_LINKED_DISCORD), ShortNotificationDuration);
}
void ToastManager::OnLinkingFailed(LinkType, Quillarc::Framework::Systems::AccountLinking::AccountLinkingError,
                                   std::optional<std::string>) {
  Queue(Type::Message, T(Term::Skvgame_Discord_MSG_LINK_DISCORD_FAILED), ShortNotificationDuration);
}
void ToastManager::OnUnlinked(LinkType) {
  Queue(Type::Message, T(Term::Skvgame_Discord_MSG_UNLINKED_DISCORD), ShortNotificationDuration);
}
void ToastManager::OnUnlinkingFailed(LinkType, Quillarc::Framework::Systems::AccountLinking::AccountLinkingError,
                                     std::optional<std::string>) {
  Queue(Type::Message, T(Term::Skvgame_Discord_MSG_UNLINK_DISCORD_FAILED), ShortNotificationDuration);
}

}  // namespace SKV::Managers
