/*
 * Carries party invites, join requests for parties and rooms, and online and racing notices
 * between players, as in-app direct messages or device pushes. A direct message is acted on once
 * the user id it claims matches the back-end id it came from, and pending inbox entries decide
 * which accepting answers count. Tapped pushes and deep links become memos that wait until party,
 * profile, socket and friend list are ready. Initialise finds the systems and registers the
 * listeners that Shutdown removes, and Update drives expiry, memos and the permission question.
 */
#include "game/party/MessageManager.hpp"

#include <stdexcept>

#include <algorithm>

#include "game/core/managers/ILocalizationManager.hpp"
#include "game/core/managers/IUIManager.hpp"
#include "game/core/managers/LocalizationLookUp.hpp"
#include "game/core/managers/UIGroups.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/services/AnalyticsManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkManager.hpp"
#include "game/party/MessagePayload.hpp"
#include "game/party/NakamaSocketListener.hpp"
#include "game/party/PartySystem.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Random.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV::Managers {

namespace {

using Platform::Console;
using Quillarc::QuillarcSdk;
using Term = LocalizationLookUp::Term;
namespace Auth = Quillarc::Framework::Systems::Authentication;
namespace Messaging = Quillarc::Framework::Systems::Messaging;
namespace Profiles = Quillarc::Framework::Systems::UserProfile;
namespace Push = Quillarc::Framework::Systems::PushNotifications;
namespace DeepLink = Quillarc::Framework::Systems::DeepLink;
namespace Social = Quillarc::Framework::Systems::Friends;

// Marks this manager's profile requests: which sender check an answer settles.
struct SenderCheckContext {
  // Compared with this and never dereferenced. It tells this manager's requests from those that
  // others make of the same profile system.
  const MessageManager* owner;
  std::int64_t id;
};

const char* Bool(bool value) { return value ? "True" : "False"; }

// Puts the name in place of each "{0}". The search resumes behind the inserted name, so a name
// that itself contains "{0}" is not expanded again and cannot loop. With "{0} races" and "Ann" the
// text becomes "Ann races" and the next search starts at index 3.
std::string Format(std::string text, const std::string& name) {
  for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + name.size()))
    text.replace(at, 3, name);
  return text;
}

}  // namespace

void MessageManager::Register() {
  GameSystemFactory::Register(kClassName, [] { return std::make_unique<MessageManager>(); });
}

// --- lifecycle ------------------------------------------------------------------------------------

void MessageManager::Initialise(const GameManagerConfig& config) {
  _partyInviteHeader = config.LocalizationConfig.PartyInviteHeader;
  _partyInviteMessages = config.LocalizationConfig.PartyInviteMessages;
  _raceInviteMessages = config.LocalizationConfig.RaceInviteMessages;
  // Another kind of party system gives null here. InParty then answers false and PartyId gives an
  // empty string, so the party features stay quiet.
  _partySystem = dynamic_cast<Tessarine::Party::PartySystem*>(GameManager::GetPartySystem());
  if (_partySystem) {
    _partySystem->AddListener(this);
    // The judge captures this, so Shutdown has to clear it before the manager goes away. It
    // decides by back-end user id, not by the game's own user id.
    _partySystem->SetJoinRequestJudge(
        [this](const Tessarine::Party::PartySystem::Presence& asking) { return WelcomesIntoParty(asking.user_id); });
  }
  _authSystem = QuillarcSdk::FindSystem<Auth::IAuthenticationSystem>();
  _pushSystem = QuillarcSdk::FindSystem<Push::IPushNotificationSystem>();
  _messagingSystem = QuillarcSdk::FindSystem<Messaging::IMessagingSystem>();
  _profileSystem = QuillarcSdk::FindSystem<Profiles::IUserProfileSystem>();
  if (_authSystem) _authSystem->AddListener(this);
  if (_messagingSystem) _messagingSystem->AddListener(this);
  if (_profileSystem) _profileSystem->AddListener(this);
  if (_pushSystem) _pushSystem->AddListener(this);
  _deepLinkSystem = QuillarcSdk::FindSystem<DeepLink::IDeepLinkSystem>();
  if (_deepLinkSystem) _deepLinkSystem->AddListener(this);
  if (auto* root = QuillarcSdk::Instance()) _gameName = root->GameName();
  _profileManager = GameManager::Get<ProfileManager>();
  _friendManager = GameManager::Get<IFriendManager>();
  _onboardingManager = GameManager::Get<OnboardingManager>();
  _uiManager = GameManager::Get<IUIManager>();
  _localizationManager = GameManager::Get<ILocalizationManager>();
  _networkManager = GameManager::Get<NetworkManager>();
  _stateManager = GameManager::StateManager();
  // The overlay has to exist before the scan handler is added, because QrCodeScanner finds the
  // scanner as a component on it.
  if (_uiManager)
    m_qrScannerOverlay = _uiManager->AddUIElementToGroupInstant(config.UIManagerConfig.QrCodeScannerOverlay, UIGroups::Overlay);
  if (IQRCodeScanner* scanner = QrCodeScanner())
    m_qrScanHandle = scanner->OnScanSuccess.Add([this](const std::string& text) { OnQrCodeScanned(text); });
  // The URL builder asks for the profile through this callback when it needs it, as the profile
  // may not be loaded yet. It gets null until then, and afterwards its own copy, so it holds no
  // pointer into the profile manager.
  m_urlBuilder.Init(_deepLinkSystem, QuillarcSdk::FindSystem<Social::IFriendsSystem>(),
                    [this]() -> std::shared_ptr<const URLBuilder::Profile> {
                      const URLBuilder::Profile* profile = nullptr;
                      if (!_profileManager || !_profileManager->TryGetProfile(profile)) return nullptr;
                      return std::make_shared<const URLBuilder::Profile>(*profile);
                    },
                    _gameName);
  // Changes made inside the inbox, such as those from its own validation in Update, reach the
  // listeners the same way as changes made here.
  m_inboxHandle = m_inbox.InboxUpdated.Add([this] { InboxChanged(); });
  // The push that launched the game came before anyone listened.
  if (_pushSystem)
    if (auto launching = _pushSystem->TryPopQueuedMessage()) TakePush(launching->Data, launching->Opened);
  GameSystem::Initialise(config);
}

void MessageManager::Shutdown() {
  // The stored pointer is compared with the live instance before it is used, so a party system
  // that has already been replaced or torn down is not called.
  if (_partySystem && _partySystem == Tessarine::Party::PartySystem::Instance()) {
    _partySystem->RemoveListener(this);
    _partySystem->SetJoinRequestJudge(nullptr);
  }
  if (_pushSystem) _pushSystem->RemoveListener(this);
  if (_authSystem) _authSystem->RemoveListener(this);
  if (_messagingSystem) _messagingSystem->RemoveListener(this);
  if (_profileSystem) _profileSystem->RemoveListener(this);
  if (_deepLinkSystem) _deepLinkSystem->RemoveListener(this);
  m_urlBuilder.Shutdown();
  // The scanner is reached through the overlay, so the handler must come off before the overlay
  // reference is dropped on the next line.
  if (IQRCodeScanner* scanner = QrCodeScanner()) scanner->OnScanSuccess.Remove(m_qrScanHandle);
  m_qrScannerOverlay = nullptr;
  m_qrGenerator.reset();
  m_inbox.Free();
  m_memos.clear();
  m_senderChecks.clear();
  _partySystem = nullptr;
  GameSystem::Shutdown();
}

// Runs once per frame. Memos are opened before the inbox is validated, so a request sent by a memo
// is already in the inbox when expiry is checked.
void MessageManager::Update() {
  AskPushPermissionOnce();
  if (!m_memos.empty()) OpenMemos();
  // The inbox gets unscaled time, so slowing or pausing the game clock does not stretch the life
  // of an invite. The URL check follows the scaled clock.
  m_inbox.ValidateInbox(Platform::Time::unscaledDeltaTime());
  m_urlBuilder.VerifyURLs(Platform::Time::deltaTime());
}

// --- QR codes ------------------------------------------------------------------------------------

IQRCodeScanner* MessageManager::QrCodeScanner() const {
  // The overlay is held by a handle that may be empty, either because no UI manager was there or
  // because the object is gone. Callers must expect null.
  Platform::GameObject* overlay = m_qrScannerOverlay.Get();
  return overlay ? overlay->GetComponent<IQRCodeScanner>() : nullptr;
}

std::shared_ptr<Platform::Sprite> MessageManager::GetQRCodeSprite(const std::string& link) const {
  return m_qrGenerator ? m_qrGenerator->GenerateQRCodeSprite(link, kQRCodeSize) : nullptr;
}

// The sprite is overwritten on failure too, with null, so a caller never goes on showing a code
// for an old link. A missing link and a missing generator both return false.
bool MessageManager::GetQRCodeFriendUrl(std::shared_ptr<Platform::Sprite>& sprite) const {
  std::string link;
  sprite = TryGetCachedFriendRequestURL(link) ? GetQRCodeSprite(link) : nullptr;
  return sprite != nullptr;
}

bool MessageManager::GetQRCodePartyUrl(std::shared_ptr<Platform::Sprite>& sprite) const {
  std::string link;
  sprite = TryGetCachedPartyInviteURL(link) ? GetQRCodeSprite(link) : nullptr;
  return sprite != nullptr;
}

bool MessageManager::TryOpenQrCodeScanner() {
  IQRCodeScanner* scanner = QrCodeScanner();
  return scanner && scanner->TryOpenCamera();
}

void MessageManager::CloseQrCodeScanner() {
  if (IQRCodeScanner* scanner = QrCodeScanner()) scanner->CloseCamera();
}

// A code can carry any text: the game's own links open at once (with the store-overlay
// check), another link only once the player agrees, and text that is no link opens nothing.
void MessageManager::OnQrCodeScanned(const std::string& text) {
  // Without a deep link system nothing can be opened, but the listeners at the end still hear of
  // the scan.
  if (!_deepLinkSystem) {
    Console::LogWarning("[QR] No DeepLinkSystem in SystemRegistry yet. The scanned link is not opened");
  } else {
    // The prefixes are read anew at each scan and must be set before Judge and Handle, which tell
    // own links from others by them.
    m_qrLinkGate.ownLinkPrefixes = _deepLinkSystem->OwnLinkPrefixes();
    if (m_qrLinkGate.Judge(text) == QRLinkGate::Verdict::Refuse) Console::Log("[QR] Not a link, nothing opens: " + text);
    // Captures the link system itself and not this, so the opener needs nothing from the manager
    // when it runs.
    const auto open = [links = _deepLinkSystem](const std::string& link) { links->OpenUrl(link, true); };
    // The link is shown in full below the question, and accept runs only from the dialogue's
    // confirm button. Without a UI manager nobody can agree, so the link stays closed.
    const auto ask = [this](const std::string& link, std::function<void()> accept) {
      if (_uiManager)
        _uiManager->ConfigureAndShowConfirmationDialogue(std::string(kOpenScannedLinkQuestion) + "\n" + link,
                                                         std::move(accept), {});
    };
    m_qrLinkGate.Handle(text, open, ask);
  }
  // Listeners get the raw text whatever the verdict was, including text that was refused. They
  // must not take the call as a sign that a link opened.
  Listeners().Dispatch<&IMessageManagerListener::OnQrCodeScan>(text);
}

void MessageManager::InboxChanged() { Listeners().Dispatch<&IMessageManagerListener::OnInboxUpdated>(&m_inbox); }

// --- what the manager reads -----------------------------------------------------------------------

std::optional<FriendData> MessageManager::Friend(const std::string& userId) const {
  // The result is a copy, so it stays valid when the friend lists change. An empty id, a missing
  // friend manager and an unknown user all give nullopt.
  FriendData data;
  if (_friendManager && !userId.empty() && _friendManager->TryGetFriend(userId, data)) return data;
  return std::nullopt;
}

// Two ids are in use: inbox entries and in-app messages go by the game's user id, while pushes,
// message senders and party guests go by the back-end id. This searches the online list and then
// the offline list one by one, as no index by back-end id is kept here.
std::optional<FriendData> MessageManager::FriendByBackendId(const std::string& backendId) const {
  if (!_friendManager || backendId.empty()) return std::nullopt;
  for (const auto& list : {_friendManager->OnlineFriends(), _friendManager->OfflineFriends()})
    for (const FriendData& data : list)
      if (data.BackendId == backendId) return data;
  return std::nullopt;
}

// A true answer also means that _partySystem is not null. Several methods use the pointer right
// after this check without testing it again.
bool MessageManager::InParty() const { return _partySystem && _partySystem->IsInParty(); }

std::string MessageManager::PartyId() const { return _partySystem ? _partySystem->PartyID() : std::string(); }

std::string MessageManager::Term(std::int32_t term) const {
  const auto value = static_cast<LocalizationLookUp::Term>(term);
  // Without the lookup the term's number stands in, so a missing table shows as such.
  return _localizationManager ? _localizationManager->GetLocalizedTerm(value) : "#" + std::to_string(term);
}

float MessageManager::InviteTimeout() const {
  return _partySystem ? _partySystem->GetConfig().GetInviteTimeout() : kDefaultInviteTimeout;
}

// Builds a message in the local player's name, stamped with the current time and game version.
// Without a profile manager the default display name is used and the user id is not filled in, and
// receivers drop a direct message with an empty sender id.
Message MessageManager::NewMessage(MessageSubjects subject, std::int32_t code) const {
  Message message;
  message.Subject = subject;
  message.Code = code;
  message.TimeCreated = Platform::Time::realtimeSinceStartup();
  message.Content.SenderDisplayName = ProfileManager::kDefaultDisplayName;
  if (_profileManager) {
    message.Content.SenderUserID = _profileManager->UserId();
    message.Content.SenderDisplayName = _profileManager->DisplayName();
    message.Content.SenderAvatarID = _profileManager->AvatarId();
  }
  if (_networkManager) message.Content.Version = _networkManager->GameVersion();
  // Must follow the setting of Subject and TimeCreated. A caller that wants another lifetime sets
  // it afterwards, as SendPartyInvite does.
  message.RefreshExpirationTime();
  return message;
}

// --- versions -------------------------------------------------------------------------------------

APP_VERSION_COMPARISON MessageManager::CompareVersion(const std::string& version) const {
  // The local version goes in first, so LOCAL_NEWER and LOCAL_OLDER always speak about this game
  // and not about the other player's.
  const std::string local = _networkManager ? _networkManager->GameVersion() : std::string();
  return NetworkManager::CompareAppVersions(local, version);
}

bool MessageManager::IsSameVersionMessage(const Message& message) const {
  return CompareVersion(message.Content.Version) == APP_VERSION_COMPARISON::SAME;
}

// Not a plain test: when it answers true it has already shown the popup, so callers just stop.
// With allowWhenLocalIsNewer a newer local game passes. An older local game is blocked either way,
// as is an empty or unsupported version.
bool MessageManager::ShouldBlockForVersionMismatch(const std::string& version, bool allowWhenLocalIsNewer) {
  if (version.empty() || version == kUnsupportedVersion) {
    // The empty string makes the popup speak of the friend's game, since there is no version to
    // compare with.
    ShowVersionMismatchPopup(std::string());
    return true;
  }
  const APP_VERSION_COMPARISON result = CompareVersion(version);
  if (result == APP_VERSION_COMPARISON::SAME) return false;
  if (result == APP_VERSION_COMPARISON::LOCAL_NEWER && allowWhenLocalIsNewer) return false;
  ShowVersionMismatchPopup(version);
  return true;
}

void MessageManager::ShowVersionMismatchPopup(const std::string& version) {
  // An empty version counts as the friend being behind. Only a known newer version on the other
  // side leads to the update button and the store.
  const bool localOlder = !version.empty() && CompareVersion(version) == APP_VERSION_COMPARISON::LOCAL_OLDER;
  Console::Log(std::string("[MessageManager] Version mismatch: ") + (localOlder ? "this game is out of date" : "the friend's game needs an update"));
  if (!_uiManager) return;
  if (localOlder)
    _uiManager->ConfigureAndShowConfirmationDialogue(Term(static_cast<std::int32_t>(Term::Skvgame_Parties_MSG_YOURGAMEOUTOFDATE)),
                                                     [] { OpenStoreForUpdate(); }, nullptr, true,
                                                     Term(static_cast<std::int32_t>(Term::Skvgame_Parties_BUTTON_UPDATE)));
  else
    _uiManager->ConfigureAndShowConfirmationDialogue(Term(static_cast<std::int32_t>(Term::Skvgame_Parties_MSG_FRIENDNEEDSUPDATE)),
                                                     nullptr, nullptr, true);
}

// The package name set in the SDK wins, and the running application's own identifier fills in when
// that is empty. The market scheme is handled by a store app on Android.
std::string MessageManager::BuildStoreUpdateUrl() {
  std::string package;
  if (auto* root = QuillarcSdk::Instance()) package = root->AndroidPackageName();
  if (package.empty()) package = Platform::Application::identifier();
  return "market://details?id=" + package;
}

void MessageManager::OpenStoreForUpdate() { Platform::Application::OpenURL(BuildStoreUpdateUrl()); }

// --- sending --------------------------------------------------------------------------------------

bool MessageManager::SendAMessage(const std::string& targetId, const Message& message, bool useInAppMessage) {
  using Quillarc::Framework::Systems::SystemStatus;
  // In-app messages are addressed by the game's user id, pushes by the friend's back-end id. True
  // on this path means the message was handed to an available messaging system, not that it
  // arrived.
  if (useInAppMessage) {
    if (!_messagingSystem || _messagingSystem->Status() != SystemStatus::Available) return false;
    _messagingSystem->SendDirectMessage(targetId, Platform::EnumName(message.Subject), message.Code,
                                        CreateDirectMessagePayload(message), false, std::any());
    return true;
  }
  // Pushes go to the device of a back-end user: only a friend's is known.
  auto target = Friend(targetId);
  if (!_pushSystem || !target || target->BackendId.empty()) return false;
  return _pushSystem->Send(target->BackendId, CreatePushMessageTemplate(message), CreatePushMessagePayload(message), std::any());
}

// Sends one invite and keeps it as pending. It refuses when the player is in no party, when the
// target is already a member, or when an invite to them is still pending. InParty comes first in
// the condition because the member check uses the party pointer.
bool MessageManager::SendPartyInvite(const std::string& targetId) {
  if (!InParty() || targetId.empty() || _partySystem->IsPartyMember(targetId) ||
      m_inbox.Contains(targetId, InboxCategory::SentPartyInvite))
    return false;
  Message message = NewMessage(MessageSubjects::PARTY_INVITE, NOTIFICATION_CODE_REQUEST);
  // The party id travels as the secret. The invited player's game hands it back to its party
  // system in SendPartyInviteResponse.
  message.Content.Secret = PartyId();
  // Replaces the expiry that NewMessage has just set with the invite's own timeout.
  message.SetExpirationDuration(InviteTimeout());
  auto target = Friend(targetId);
  // Someone offline, away or without presence would not see an in-app invite, so they get a push.
  // A target who is not a friend also lands in the push branch, where SendAMessage fails for want
  // of a back-end id.
  const bool inApp = target && target->HasPresence && target->Status != FriendData::PresenceStatus::Offline &&
                     target->Status != FriendData::PresenceStatus::Away;
  if (inApp) {
    // A newer local game may still invite a friend on an older one. An older local game may not,
    // and its player is pointed to the store.
    if (ShouldBlockForVersionMismatch(target->Substatus.AppVersion, true)) return false;
  } else {
    const std::string name = message.Content.SenderDisplayName;
    // A tapped push returns as a memo, and OnMemoOpened has no case for PARTY_INVITE. As
    // PARTY_REQUEST it makes the receiver ask to join instead.
    message.Subject = MessageSubjects::PARTY_REQUEST;
    message.Title = name + " " + _partyInviteHeader;
    // Picks one of the configured texts at random, or uses just the name when none are set. The
    // index relies on Range leaving out its upper bound: with three texts it must give 0 to 2.
    message.Body = _partyInviteMessages.empty()
                       ? name
                       : Format(_partyInviteMessages[static_cast<std::size_t>(
                                    Platform::Random::Range(0, static_cast<int>(_partyInviteMessages.size())))],
                                name);
    // The memo sends its join request to TargetUserID, so the field names the inviter and not the
    // friend who gets the push.
    message.Content.TargetUserID = message.Content.SenderUserID;
    // The racing notices test this same stamp, so an invited friend is not sent one of those as
    // well until it expires.
    SocialTimestamp::SaveTimestamp(targetId, MessageSubjects::FRIEND_RACING);
  }
  // An invite that could not go out is not kept as pending: the player may send it again.
  if (!SendAMessage(targetId, message, inApp)) return false;
  if (auto* analytics = GameManager::Get<AnalyticsManager>())
    analytics->EmitInviteToParty(inApp ? "ingame_noti" : "push", _partySystem->GetPartyMemberCount());
  // Records the friend as an expected guest, so the join request judge lets them in when they
  // arrive.
  if (target) TellPartyOfGuest(target->BackendId);
  // This entry blocks a second invite to the same player. It also lets their join or room request
  // through in OnPartyRequest and OnRoomRequest.
  m_inbox.SentPartyInvites[targetId] = message;
  InboxChanged();
  return true;
}

// Answers a received invite. The return value says that there was an invite to answer, not that
// the party was joined.
bool MessageManager::SendPartyInviteResponse(const std::string& senderId, bool accept) {
  auto held = m_inbox.ReceivedPartyInvites.find(senderId);
  if (held == m_inbox.ReceivedPartyInvites.end()) return false;
  // A copy, so that the invite stays usable even if the calls below change the inbox.
  const Message invite = held->second;
  bool accepted = false;
  // The version check runs only when the player accepts, so declining never brings up a popup.
  // Here a newer local game is blocked too, since the player would join the other's party.
  if (accept && !ShouldBlockForVersionMismatch(invite.Content.Version, false) && _partySystem) {
    accepted = _partySystem->AcceptInvite(invite.Content.Secret.value_or(""), Tessarine::Party::EJoinPartyReason::JoinInAppInvite);
  }
  // The answer reports what really happened. If the player said yes but the versions differ or
  // AcceptInvite failed, the inviter gets a decline.
  SendAMessage(senderId, NewMessage(MessageSubjects::PARTY_INVITE, accepted ? NOTIFICATION_CODE_ACCEPT : NOTIFICATION_CODE_DECLINE),
               true);
  m_inbox.ReceivedPartyInvites.erase(senderId);
  InboxChanged();
  return true;
}

bool MessageManager::SendPartyJoinRequest(const std::string& targetUserId) {
  // One join request may be pending in all, not one for each target, because a player can enter
  // only one party.
  if (targetUserId.empty() || m_inbox.Count(InboxCategory::SentPartyJoinRequest) > 0) return false;
  // A version that is not known is let through here, as the accepting answer is checked again in
  // OnPartyRequest. SendRoomJoinRequest is stricter and blocks a friend whose version is empty.
  if (auto target = Friend(targetUserId); target && !target->Substatus.AppVersion.empty())
    if (ShouldBlockForVersionMismatch(target->Substatus.AppVersion, false)) return false;
  // A player who shares a party is asked first, since joining another means leaving it. True is
  // returned as soon as the question is shown, and the request goes out only on agreement.
  if (InParty() && _partySystem->GetPartyMemberCount() > 1 && _uiManager) {
    _uiManager->ConfigureAndShowConfirmationDialogue(Term(static_cast<std::int32_t>(Term::Skvgame_Parties_QUESTION_LEAVEPARTY)),
                                                     [this, targetUserId] { SendJoinRequestNow(targetUserId); }, nullptr);
    return true;
  }
  SendJoinRequestNow(targetUserId);
  return true;
}

void MessageManager::SendJoinRequestNow(const std::string& targetUserId) {
  Message message = NewMessage(MessageSubjects::PARTY_REQUEST, NOTIFICATION_CODE_REQUEST);
  // The entry is stored before the message goes, because an accepting answer with no matching
  // entry is ignored.
  m_inbox.SentPartyJoinRequests[targetUserId] = message;
  InboxChanged();
  SendAMessage(targetUserId, message, true);
}

// Asks to join the session the target is in. Unlike party requests, several may be pending at
// once, one for each target, and an entry is kept only when the message could be sent.
bool MessageManager::SendRoomJoinRequest(const std::string& targetId) {
  if (targetId.empty() || m_inbox.Contains(targetId, InboxCategory::SentRoomJoinRequest)) return false;
  if (auto target = Friend(targetId))
    if (ShouldBlockForVersionMismatch(target->Substatus.AppVersion, false)) return false;
  Message message = NewMessage(MessageSubjects::ROOM_REQUEST, NOTIFICATION_CODE_REQUEST);
  if (!SendAMessage(targetId, message, true)) return false;
  m_inbox.SentRoomJoinRequests[targetId] = message;
  InboxChanged();
  return true;
}

bool MessageManager::SendOnlineToastToOnlineFriends() {
  if (!_friendManager) return false;
  const auto online = _friendManager->OnlineFriends();
  if (online.empty()) return false;
  const Message message = NewMessage(MessageSubjects::FRIEND_ONLINE, NOTIFICATION_CODE_REQUEST);
  bool told = false;
  // SendAMessage stands on the left of the "or" so that it runs for each friend. The other way
  // round, the first success would skip the rest.
  for (const FriendData& data : online) told = SendAMessage(data.UserId, message, true) || told;
  return told;
}

void MessageManager::SendFriendRacingPushToAllFriends() {
  if (!InParty() || !_friendManager) return;
  // Sent under PARTY_REQUEST, so tapping the push leads to a join request. As in SendPartyInvite,
  // TargetUserID names this player, whom the receiver then asks.
  Message message = NewMessage(MessageSubjects::PARTY_REQUEST, NOTIFICATION_CODE_REQUEST);
  const std::string name = message.Content.SenderDisplayName;
  message.Title = Term(static_cast<std::int32_t>(Term::Skvgame_Notifications_LABEL_FRIENDRACINGTITLE));
  message.Body = _raceInviteMessages.empty()
                     ? name
                     : Format(_raceInviteMessages[static_cast<std::size_t>(
                                  Platform::Random::Range(0, static_cast<int>(_raceInviteMessages.size())))],
                              name);
  message.Content.TargetUserID = message.Content.SenderUserID;
  message.Content.Secret = PartyId();
  for (const FriendData& data : _friendManager->OfflineFriends()) {
    if (_partySystem->IsPartyMember(data.BackendId)) continue;
    // Limits how often one friend is disturbed. Skipping moves on to the next friend and leaves
    // the old stamp as it is.
    if (!SocialTimestamp::TimestampHasExpired(data.UserId, MessageSubjects::FRIEND_RACING)) {
      Console::Log("[FRIEND_RACING] Not sending to " + data.DisplayName + ": timestamp has not expired.");
      continue;
    }
    // The stamp is saved only after a successful send, so a friend who could not be reached is
    // tried again next time.
    if (SendAMessage(data.UserId, message, false)) SocialTimestamp::SaveTimestamp(data.UserId, MessageSubjects::FRIEND_RACING);
  }
}

void MessageManager::SendFriendRacingToastToOnlineFriends() {
  if (!InParty() || !_friendManager) return;
  // Goes in-app under FRIEND_RACING. HandleMessage has no case for that subject, so on the other
  // side it reaches just the listeners of OnMessageReceived.
  const Message message = NewMessage(MessageSubjects::FRIEND_RACING, NOTIFICATION_CODE_REQUEST);
  for (const FriendData& data : _friendManager->OnlineFriends()) {
    if (!data.HasValidSubstatus || !data.IsPlayingSkvgame() || _partySystem->IsPartyMember(data.BackendId)) continue;
    // Friends are told only while in the main menu or customising.
    if (data.GameState != EFriendGameState::MainMenu && data.GameState != EFriendGameState::Customize) continue;
    if (!SocialTimestamp::TimestampHasExpired(data.UserId, MessageSubjects::FRIEND_RACING)) {
      Console::Log("[FRIEND_RACING] Not sending to " + data.DisplayName + ": timestamp has not expired.");
      continue;
    }
    // Pushes and toasts share one stamp. A friend who got the push while offline does not get the
    // toast on coming online until the stamp expires.
    if (SendAMessage(data.UserId, message, true)) SocialTimestamp::SaveTimestamp(data.UserId, MessageSubjects::FRIEND_RACING);
  }
}

// --- receiving ------------------------------------------------------------------------------------

void MessageManager::OnDirectMessageReceived(const Messaging::DirectMessage& direct) {
  if (direct.Code <= 0) return;
  Message message;
  if (!TryParseDirectMessage(direct.Subject, direct.Code, direct.Content, message)) return;
  // The message body claims a game user id, while direct.SenderId is the back-end id that came
  // with the delivery. Anyone could write another's id into the body, so the two must be matched
  // before the message counts.
  const std::string& claimed = message.Content.SenderUserID;
  if (claimed.empty() || direct.SenderId.empty()) return;
  // Pairs confirmed earlier are tried first, which spares both the friend search and the profile
  // request. A known sender who claims a different user id is dropped at once.
  if (auto known = m_knownSenders.find(direct.SenderId); known != m_knownSenders.end()) {
    if (known->second == claimed) HandleMessage(message, direct.SenderId);
    else DropForged();
    return;
  }
  if (auto data = FriendByBackendId(direct.SenderId)) {
    if (data->UserId != claimed) {
      DropForged();
      return;
    }
    // Remembered, so that later messages from this sender are settled by the lookup above even if
    // they stop being a friend.
    m_knownSenders[direct.SenderId] = claimed;
    HandleMessage(message, direct.SenderId);
    return;
  }
  // Someone the game knows nothing of yet: the profile service says whose account it is. The
  // check waits before the question goes, as a profile the service holds may answer at once.
  if (!_profileSystem) return;
  // Strangers cannot make the game ask without end: a few questions wait at a time.
  if (m_senderChecks.size() >= kMaxSenderChecks) {
    Console::LogWarning("[MessageManager] A message from a sender not yet known was dropped: too many wait to be checked");
    return;
  }
  const std::int64_t id = m_nextCheck++;
  // Copied before the message is moved into the list, because claimed refers to a string inside
  // that message.
  const std::string profileId = claimed;
  m_senderChecks.push_back({id, direct.SenderId, std::move(message)});
  // If the question could not be asked, no answer will come, so the waiting check is taken out
  // again. It is looked up by id and not taken from the end, since an immediate answer may already
  // have changed the list.
  if (!_profileSystem->GetPublic({profileId}, Profiles::ProfileReadPreference::Auto, SenderCheckContext{this, id}))
    std::erase_if(m_senderChecks, [id](const SenderCheck& check) { return check.id == id; });
}

void MessageManager::OnGetPublicCompleted(
    std::shared_ptr<const Quillarc::Framework::Services::UserProfile::PublicProfilesResult> result,
    Profiles::UserProfileError error, std::optional<std::string>, std::any context, Profiles::ProfileDataSource,
    std::int64_t) {
  // Answers to requests made by others carry another type of context, or none, and give null here.
  // The owner check then tells apart several managers.
  const auto* check = std::any_cast<SenderCheckContext>(&context);
  if (!check || check->owner != this) return;
  auto pending = std::find_if(m_senderChecks.begin(), m_senderChecks.end(),
                              [&](const SenderCheck& entry) { return entry.id == check->id; });
  // The check may be gone by now, for instance after signing out, and a late answer is then
  // ignored.
  if (pending == m_senderChecks.end()) return;
  // The entry is moved out and erased before the message is handled, so that handlers are free to
  // change the list and an answer given twice finds nothing.
  const SenderCheck entry = std::move(*pending);
  m_senderChecks.erase(pending);
  const std::string& claimed = entry.message.Content.SenderUserID;
  // One and the same profile must carry both ids. If the message claims user A from back-end id b1
  // and the service returns A with b2, it is dropped. A failed request has no matching profile and
  // ends the same way.
  const bool confirmed = result && result->Profiles &&
                         std::any_of(result->Profiles->begin(), result->Profiles->end(), [&](const auto& profile) {
                           return profile.UserId() == claimed && profile.BackendId() == entry.backendId;
                         });
  if (!confirmed) {
    DropForged();
    return;
  }
  m_knownSenders[entry.backendId] = claimed;
  HandleMessage(entry.message, entry.backendId);
}

void MessageManager::DropForged() {
  ++m_forgedDropped;
  Console::LogWarning("[MessageManager] A message naming another sender was dropped");
}

// Callers must have matched the sender beforehand, because the handlers below trust SenderUserID
// as it stands. The handler for the subject runs first, then the general listeners, who also hear
// of messages that the handler ignored or that have no handler.
void MessageManager::HandleMessage(const Message& message, const std::string& senderBackendId) {
  switch (message.Subject) {
    case MessageSubjects::PARTY_INVITE: OnPartyInvite(message); break;
    case MessageSubjects::PARTY_REQUEST: OnPartyRequest(message, senderBackendId); break;
    case MessageSubjects::ROOM_REQUEST: OnRoomRequest(message); break;
    case MessageSubjects::FRIEND_ONLINE: OnFriendOnline(message); break;
    default: break;
  }
  Listeners().Dispatch<&IMessageManagerListener::OnMessageReceived>(message);
}

void MessageManager::OnPartyInvite(const Message& message) {
  const std::string& sender = message.Content.SenderUserID;
  switch (message.Code) {
    case NOTIFICATION_CODE_REQUEST:
      // While an invite from this sender is held, another one changes nothing: the first keeps its
      // secret and expiry, and listeners are not told twice.
      if (m_inbox.ReceivedPartyInvites.count(sender)) return;
      m_inbox.ReceivedPartyInvites[sender] = message;
      Listeners().Dispatch<&IMessageManagerListener::OnPartyInviteReceived>(message);
      InboxChanged();
      return;
    case NOTIFICATION_CODE_DECLINE:
      // Told before the pending entry is erased, so a listener can still find the invite in the
      // inbox.
      Listeners().Dispatch<&IMessageManagerListener::OnPartyInviteRejected>(message);
      if (m_inbox.SentPartyInvites.erase(sender)) InboxChanged();
      return;
    case NOTIFICATION_CODE_ACCEPT:
      // Nothing is joined on this side. The invited player enters by the party id, and here the
      // invite just stops being pending.
      if (m_inbox.SentPartyInvites.erase(sender)) InboxChanged();
      return;
    default: return;
  }
}

void MessageManager::OnPartyRequest(const Message& message, const std::string& senderBackendId) {
  const std::string& sender = message.Content.SenderUserID;
  switch (message.Code) {
    case NOTIFICATION_CODE_REQUEST: {
      // The conditions are kept apart so the log can show which one failed. The asker gets the
      // same decline whatever the reason.
      const bool sameVersion = IsSameVersionMessage(message);
      const bool room = InParty() && !_partySystem->IsOurPartyFull();
      const bool onboarded = _onboardingManager && _onboardingManager->GetOnboardingState() == OnboardingState::Completed;
      // Nobody walks into the party unasked: only a friend, or someone the player invited.
      const bool allowed = Friend(sender).has_value() || m_inbox.SentPartyInvites.count(sender) > 0;
      const bool accept = sameVersion && room && onboarded && allowed;
      Console::Log(std::string("[MessageManager] Received Request: ") + Bool(accept) + ":" + Bool(sameVersion) + ":" + Bool(room));
      Message answer = NewMessage(MessageSubjects::PARTY_REQUEST, accept ? NOTIFICATION_CODE_ACCEPT : NOTIFICATION_CODE_DECLINE);
      if (accept) {
        // The asker passes this party id to JoinParty when the answer arrives, and an accept
        // without it leads nowhere.
        answer.Content.Secret = PartyId();
        // The leader answers the join that follows: it hears that this player let them in.
        TellPartyOfGuest(senderBackendId);
      }
      // A refusal is answered as well, because the asker can have just one join request open and
      // its pending entry would otherwise stay until it expires.
      SendAMessage(sender, answer, true);
      return;
    }
    case NOTIFICATION_CODE_ACCEPT:
      // The answer may come from a player whose version was not known when the request went out.
      // The pending entry is cleared here too, which frees the player to ask someone else.
      if (!IsSameVersionMessage(message)) {
        ShowVersionMismatchPopup(message.Content.Version);
        if (m_inbox.SentPartyJoinRequests.erase(sender)) InboxChanged();
        return;
      }
      // Without a pending request the answer is ignored, so nobody can pull this player into a
      // party by sending an accept unasked. Erasing first also makes a repeated accept harmless.
      if (!m_inbox.SentPartyJoinRequests.erase(sender)) return;
      if (_partySystem && message.Content.Secret && !message.Content.Secret->empty())
        _partySystem->JoinParty(*message.Content.Secret, Tessarine::Party::EJoinPartyReason::JoinInAppInvite);
      InboxChanged();
      return;
    case NOTIFICATION_CODE_DECLINE:
      Listeners().Dispatch<&IMessageManagerListener::OnPartyJoinRejected>(message);
      if (m_inbox.SentPartyJoinRequests.erase(sender)) InboxChanged();
      return;
    default: return;
  }
}

void MessageManager::OnRoomRequest(const Message& message) {
  const std::string& sender = message.Content.SenderUserID;
  switch (message.Code) {
    case NOTIFICATION_CODE_REQUEST: {
      // A true value also means that _networkManager is not null, which the accept branch below
      // depends on.
      const bool networked = _networkManager && _networkManager->IsNetworked();
      // A session code goes only to friends and invited players, and never a private one.
      const bool allowed = Friend(sender).has_value() || m_inbox.SentPartyInvites.count(sender) > 0;
      const bool isPrivate = _networkManager && _networkManager->IsPrivateSession();
      const bool accept = networked && IsSameVersionMessage(message) && allowed && !isPrivate;
      Message answer = NewMessage(MessageSubjects::ROOM_REQUEST, accept ? NOTIFICATION_CODE_ACCEPT : NOTIFICATION_CODE_DECLINE);
      if (accept) {
        // Region, private flag and session code are what the asker needs to enter the same
        // session. They are filled in for an accept only, so a decline gives nothing away.
        answer.Content.Region = _networkManager->UsedRegion();
        answer.Content.Private = _networkManager->PrivateSessionValue;
        answer.Content.Secret = _networkManager->SessionCode();
      }
      SendAMessage(sender, answer, true);
      return;
    }
    case NOTIFICATION_CODE_ACCEPT: {
      // An accept counts only if this player asked. From here on the entry is erased on every
      // path, whether or not the session could be entered.
      if (!m_inbox.SentRoomJoinRequests.count(sender)) return;
      if (!IsSameVersionMessage(message)) {
        ShowVersionMismatchPopup(message.Content.Version);
      } else if (_networkManager) {
        const std::string code = message.Content.Secret.value_or("");
        // Both parts are needed to find a session. The region is dereferenced below, so this test
        // has to turn away an answer that names none.
        if (code.empty() || !_networkManager->IsSupportedRegionCode(message.Content.Region)) {
          Console::LogWarning("[MessageManager] A room answer naming no valid session was ignored");
        } else {
          // Session, region and private flag are set before PlayGameInParty, which starts the game
          // with them. A private value other than 1 counts as not private.
          if (SessionsHandler* sessions = _networkManager->Sessions()) sessions->SetChosenSession(code);
          _networkManager->SetRegion(*message.Content.Region);
          _networkManager->SetIsPrivateSession(message.Content.Private == 1);
          _networkManager->PlayGameInParty(false);
        }
      }
      m_inbox.SentRoomJoinRequests.erase(sender);
      InboxChanged();
      return;
    }
    case NOTIFICATION_CODE_DECLINE:
      if (m_inbox.SentRoomJoinRequests.erase(sender)) InboxChanged();
      return;
    default: return;
  }
}

void MessageManager::OnFriendOnline(const Message& message) {
  const std::string& sender = message.Content.SenderUserID;
  // Notices from strangers and repeats within the stamp's lifetime end here. The stamp is saved
  // before listeners run, so one notice is shown for each period.
  if (!Friend(sender)) return;
  if (!SocialTimestamp::TimestampHasExpired(sender, MessageSubjects::FRIEND_ONLINE)) return;
  SocialTimestamp::SaveTimestamp(sender, MessageSubjects::FRIEND_ONLINE);
  Listeners().Dispatch<&IMessageManagerListener::OnFriendOnlineReceived>(message);
}

// --- the party's door -----------------------------------------------------------------------------

bool MessageManager::WelcomesIntoParty(const std::string& backendUserId) const {
  // Asked by the party system for a player who wants to join. Friends are always let in, others
  // only while their guest entry lasts.
  if (backendUserId.empty()) return false;
  if (FriendByBackendId(backendUserId)) return true;
  auto guest = m_guests.find(backendUserId);
  // Each guest entry holds the moment it runs out, on the clock of realtimeSinceStartup. With a
  // timeout of 30 seconds, a guest noted at 100 is welcome up to and including 130.
  return guest != m_guests.end() && guest->second >= Platform::Time::realtimeSinceStartup();
}

// Notes the guest here first, as this player may be the one who answers the join, and then tells
// the other members. A repeated call for the same guest starts the time again.
void MessageManager::TellPartyOfGuest(const std::string& backendUserId) {
  if (backendUserId.empty() || !_partySystem) return;
  const float until = Platform::Time::realtimeSinceStartup() + _partySystem->GetConfig().GetJoinRequestTimeout();
  m_guests[backendUserId] = until;
  // Alone or outside a party there is nobody to tell.
  if (!InParty() || _partySystem->IsSolo()) return;
  MessageContent content;
  content.SenderUserID = _profileManager ? _profileManager->UserId() : std::string();
  // Here TargetUserID carries a back-end id, because the judge looks guests up by it. In invites
  // and requests the same field holds a game user id.
  content.TargetUserID = backendUserId;
  _partySystem->SendPartyData(kPartyGuestOp, WriteMessageContent(content));
}

void MessageManager::OnPartyMessageReceived(const std::string& senderId, std::int64_t opCode, const std::string& payload) {
  // Only a member's word counts, otherwise an outsider could announce themselves as a guest.
  if (opCode != kPartyGuestOp || !_partySystem || !_partySystem->IsPartyMember(senderId)) return;
  const auto content = ReadMessageContent(payload);
  if (!content || !content->TargetUserID || content->TargetUserID->empty()) return;
  // For as long as a join may take; a later leader has heard it as well.
  const float now = Platform::Time::realtimeSinceStartup();
  // Expired guests are cleared away here so the map does not keep growing. Until then
  // WelcomesIntoParty passes over them by their time.
  std::erase_if(m_guests, [now](const auto& guest) { return guest.second < now; });
  // The time is counted from arrival on this device. A clock that starts with the game differs
  // from player to player, so the message carries no end time.
  m_guests[*content->TargetUserID] = now + _partySystem->GetConfig().GetJoinRequestTimeout();
}

// --- pushes ---------------------------------------------------------------------------------------

void MessageManager::OnMessageReceived(const std::string&, const std::map<std::string, std::string>& data, bool opened,
                                       MessageReceivedReturnedParams& returned) {
  // Marked as consumed even when the push was not tapped and TakePush does nothing with it.
  returned.IsConsumed = true;
  TakePush(data, opened);
}

void MessageManager::TakePush(const std::map<std::string, std::string>& data, bool opened) {
  // Only what the player tapped leads anywhere; the rest the tray already showed.
  if (!opened) return;
  Message memo;
  if (TryParsePushMessage(data, memo)) QueueMemo(std::move(memo));
}

// Called each frame until the flag is set. Each early return leaves the flag alone, so the
// question simply waits for a later frame.
void MessageManager::AskPushPermissionOnce() {
  if (!_pushSystem || !_profileManager || _profileManager->GetPushPermissionFlag()) return;
  const Quillarc::Framework::Services::UserProfile::UserPublicProfile* profile = nullptr;
  if (!_profileManager->TryGetProfile(profile) || !_onboardingManager || !_stateManager) return;
  // Depends on the order of the OnboardingState values: the player must have reached the first
  // online race or a later state.
  if (_onboardingManager->GetOnboardingState() < OnboardingState::FirstOnlineRace) return;
  if (!_stateManager->GetCurrentState().Is<EMenusState>()) return;
  _pushSystem->RequestPermission(kPushPermissionDelay, std::nullopt);
  // The flag records that the player was asked, not that they agreed, so a refusal is not followed
  // by another question.
  _profileManager->SetPushPermissionFlag(true);
}

// --- memos ----------------------------------------------------------------------------------------

void MessageManager::OpenMemos() {
  // Waits until the things a memo needs are there, since it may send requests and look up friends.
  // If one is missing the memos stay queued and are tried again next frame.
  const Quillarc::Framework::Services::UserProfile::UserPublicProfile* profile = nullptr;
  const bool profileLoaded = _profileManager && _profileManager->TryGetProfile(profile);
  const auto socket = Tessarine::Party::NakamaSocketListener::NakamaSocket();
  const bool friendsReady = _friendManager && _friendManager->FriendsListUpdated();
  if (!InParty() || !profileLoaded || !socket || !socket->IsConnected() || !friendsReady) return;
  std::deque<Message> memos;
  // The queue is emptied by a swap before the loop, so a memo queued by a handler or listener
  // waits for a later frame and does not disturb the iteration.
  memos.swap(m_memos);
  for (const Message& memo : memos) {
    OnMemoOpened(memo);
    Listeners().Dispatch<&IMessageManagerListener::OnMemoOpened>(memo);
  }
}

void MessageManager::OnMemoOpened(const Message& memo) {
  switch (memo.Subject) {
    case MessageSubjects::FRIEND_REQUEST:
      if (_friendManager && memo.Content.TargetUserID)
        _friendManager->SendFriendRequest(*memo.Content.TargetUserID, "", "deeplink", false);
      return;
    case MessageSubjects::PARTY_REQUEST:
      // A missing target becomes an empty id, which SendPartyJoinRequest refuses.
      if (IsSameVersionMessage(memo)) SendPartyJoinRequest(memo.Content.TargetUserID.value_or(""));
      else ShowVersionMismatchPopup(memo.Content.Version);
      return;
    case MessageSubjects::ROOM_REQUEST:
      // Room memos ask the sender, while party memos ask TargetUserID.
      if (IsSameVersionMessage(memo)) SendRoomJoinRequest(memo.Content.SenderUserID);
      else ShowVersionMismatchPopup(memo.Content.Version);
      return;
    default: return;
  }
}

// --- party and account ----------------------------------------------------------------------------

void MessageManager::VerifyInboxAgainstParty() {
  if (!_partySystem) return;
  m_inbox.VerifyMessageValidityBasedOnParty([this](const std::string& userId) { return _partySystem->IsPartyMember(userId); });
}

void MessageManager::OnStateChanged(Auth::AuthenticationState state, std::shared_ptr<const Auth::AccountView>) {
  // Clearing happens as signing out begins, so messages, links and open checks of one account do
  // not carry over to the next. An answer to a cleared check is ignored in OnGetPublicCompleted.
  if (state != Auth::AuthenticationState::SigningOut) return;
  m_inbox.Clear();
  m_urlBuilder.ResetURLs();
  m_memos.clear();
  m_senderChecks.clear();
}

// --- links ----------------------------------------------------------------------------------------

std::vector<Message> MessageManager::InboxMessages(InboxCategory category) const {
  std::vector<Message> messages;
  try {
    // The messages are copied, so the caller may keep or change the list without touching the
    // inbox.
    for (const auto& [id, message] : m_inbox.List(category)) messages.push_back(message);
  } catch (const std::out_of_range&) {
    // Several categories at once name no one list.
  }
  return messages;
}

// Only reads what the URL builder already holds and starts no request. The output is overwritten
// in both cases and is empty when false is returned.
bool MessageManager::TryGetCachedPartyInviteURL(std::string& url) const {
  const auto& cached = m_urlBuilder.SharePartyURL();
  url = cached.value_or("");
  return !url.empty();
}

bool MessageManager::TryGetCachedFriendRequestURL(std::string& url) const {
  const auto& cached = m_urlBuilder.FriendRequestURL();
  url = cached.value_or("");
  return !url.empty();
}

void MessageManager::ProcessDeepLink(const std::string&, const std::string&, const LinkParameters& parameters,
                                     DeepLink::DeepLinkProcessedResult& result) {
  // A key that is absent gives nullopt, which keeps it apart from a key with an empty value.
  auto parameter = [&](const char* key) -> std::optional<std::string> {
    auto found = parameters.find(key);
    if (found == parameters.end()) return std::nullopt;
    return found->second;
  };
  // Only this game's links: one that names another game is that game's business.
  const std::string& game = m_urlBuilder.GameName();
  // A link that names no game passes, and so does any link while this game's own name is unknown.
  if (auto promoted = parameter("gamePromoted"); promoted && !game.empty() && *promoted != game) return;
  Message memo;
  memo.Code = NOTIFICATION_CODE_REQUEST;
  memo.TimeCreated = Platform::Time::realtimeSinceStartup();
  memo.RefreshExpirationTime();
  // Links are stamped with the local version, so a memo made from one passes the version test in
  // OnMemoOpened. Real differences show up later, when the request is sent or answered.
  if (_networkManager) memo.Content.Version = _networkManager->GameVersion();
  // The default target, used for shared party links. The inviteFriend campaign replaces it with
  // its own parameter below.
  memo.Content.TargetUserID = parameter(URLBuilder::DYNAMIC_LINK_UTM_USER);
  if (_onboardingManager) _onboardingManager->CompleteState(OnboardingState::Completed);
  const std::string campaign = parameter("utm_campaign").value_or("");
  if (campaign == URLBuilder::DYNAMIC_LINK_UTM_SHARE_PARTY) {
    memo.Subject = MessageSubjects::PARTY_REQUEST;
  } else if (campaign == "viewItem") {
    const auto item = parameter("utm_content");
    const auto account = parameter(URLBuilder::DYNAMIC_LINK_UTM_USER);
    // Listeners are told at once and only when both item and account are named. The memo is still
    // queued, and OnMemoOpened does nothing for ITEM_VIEW itself, so it is passed on to listeners
    // there.
    if (item && account) Listeners().Dispatch<&IMessageManagerListener::OnViewItemDeepLinkEvent>(*item, *account);
    memo.Subject = MessageSubjects::ITEM_VIEW;
    memo.Content.Secret = item;
  } else if (campaign == "inviteFriend") {
    // Handled like a shared party: opening the memo asks to join the party of the player named by
    // friendId.
    memo.Subject = MessageSubjects::PARTY_REQUEST;
    memo.Content.TargetUserID = parameter("friendId");
  }
  // The link is reported as processed only if its campaign set a subject above.
  if (memo.Subject != MessageSubjects::UNKNOWN) result.IsProcessed = true;
  QueueMemo(std::move(memo));
}

}  // namespace SKV::Managers
