#pragma once
// What players' games say to each other outside the party channel: party invites, requests
// to be let into a friend's party, requests for the race session a friend is in, and the
// notices that a friend came online or went racing. Each request is answered with an accept
// or a decline by the other game; game versions are checked on both sides.
//
// A message acts only as its real sender: the back end stamps every direct message with the
// sender's back-end id, and the account id inside the payload is believed only once it is
// known to belong to that back-end user (a friend's, or one the profile service confirms).
// Until then the message waits; a message whose payload names someone else is dropped.
//
// Pending invites and requests live in the inbox until answered, expired, or their user joins
// the player's party. A QR code the camera reads opens at once only when it is one of the
// game's own links; any other link waits for the player to agree. Main thread.
//
// The party's door: the leader's game lets in its friends and whoever a member let in or
// invited (each member tells the party so over its channel); everyone else is turned down.
// Pushes the player taps become memos, opened once the game is ready for them.

#include <any>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/managers/IFriendManager.hpp"
#include "game/core/managers/IQRCodeScanner.hpp"
#include "game/core/managers/NetworkManagerEnums.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/party/IMessageManager.hpp"
#include "game/party/Inbox.hpp"
#include "game/party/QRLinkGate.hpp"
#include "game/party/URLBuilder.hpp"
#include "game/core/managers/IPartySystemListener.hpp"
#include "platform/engine/core/Ref.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/challenges/inbox/system/IMessagingSystem.hpp"
#include "quillarc/services/IPushNotificationSystem.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"

namespace Tessarine::Party {
class PartySystem;
}

namespace SKV::Managers {

class IUIManager;
class ILocalizationManager;
class NetworkManager;
class OnboardingManager;
class ProfileManager;
class StateManager;

class MessageManager final : public GameSystem<IMessageManagerListener>,
                             public IMessageManager,
                             public Tessarine::Party::IPartySystemListener,
                             public Quillarc::Framework::Systems::Messaging::IMessagingSystemListener,
                             public Quillarc::Framework::Systems::UserProfile::IUserProfileSystemListener,
                             public Quillarc::Framework::Systems::Authentication::IAuthenticationSystemListener,
                             public Quillarc::Framework::Systems::DeepLink::IDeepLinkSystemListener,
                             public Quillarc::Framework::Systems::PushNotifications::IPushNotificationSystemListener {
 public:
  static constexpr const char* kClassName = "MessageManager";
  static constexpr const char* kUnsupportedVersion = "__UNSUPPORTED_SUBSTATE__";
  static constexpr float kDefaultInviteTimeout = 10.0f;
  // Messages that wait for the profile service to say who sent them: beyond this many, a new
  // stranger's message is dropped rather than asked about.
  static constexpr std::size_t kMaxSenderChecks = 16;
  static constexpr float kPushPermissionDelay = 1.0f;
  static void Register();

  void Initialise(const GameManagerConfig& config) override;
  void Update() override;
  void Shutdown() override;

  void AddListener(IMessageManagerListener* listener) override { GameSystem::AddListener(listener); }
  void RemoveListener(IMessageManagerListener* listener) override { GameSystem::RemoveListener(listener); }

  // --- sending ---
  bool SendPartyInvite(const std::string& targetId) override;
  bool SendPartyInviteResponse(const std::string& senderId, bool accept) override;
  bool SendPartyJoinRequest(const std::string& targetUserId) override;
  bool SendRoomJoinRequest(const std::string& targetId);
  bool SendOnlineToastToOnlineFriends() override;
  void SendFriendRacingPushToAllFriends() override;
  void SendFriendRacingToastToOnlineFriends() override;
  // The single way out: a direct message in-app, or a push to the user's device; false when
  // the channel is not there, so nothing went.
  bool SendAMessage(const std::string& targetId, const Message& message, bool useInAppMessage);
  // A message of this game from the player: the profile's sender fields and the game version.
  Message NewMessage(MessageSubjects subject, std::int32_t code) const;

  // --- versions ---
  bool IsSameVersionMessage(const Message& message) const;
  APP_VERSION_COMPARISON CompareVersion(const std::string& version) const;
  bool ShouldBlockForVersionMismatch(const std::string& version, bool allowWhenLocalIsNewer);
  void ShowVersionMismatchPopup(const std::string& version);
  static std::string BuildStoreUpdateUrl();
  static void OpenStoreForUpdate();

  // --- memos: opened pushes and links, acted on once the game is ready for them ---
  void QueueMemo(Message memo) { m_memos.push_back(std::move(memo)); }
  const std::deque<Message>& QueuedMemos() const { return m_memos; }

  // --- share links ---
  bool TryGetCachedPartyInviteURL(std::string& url) const;
  bool TryGetCachedFriendRequestURL(std::string& url) const;
  URLBuilder& Links() { return m_urlBuilder; }

  // --- QR codes: the share links drawn as codes, and the scanner overlay made at initialise ---
  static constexpr int kQRCodeSize = 256;
  // The cached friend-request or share-party link as a code, and true; none and false while
  // the link is not cached (or there is no generator).
  bool GetQRCodeFriendUrl(std::shared_ptr<Platform::Sprite>& sprite) const;
  bool GetQRCodePartyUrl(std::shared_ptr<Platform::Sprite>& sprite) const;
  std::shared_ptr<Platform::Sprite> GetQRCodeSprite(const std::string& link) const;
  static constexpr const char* kOpenScannedLinkQuestion = "Open this link?";
  bool TryOpenQrCodeScanner();
  void CloseQrCodeScanner();
  // Null when the interface has no scanner overlay.
  IQRCodeScanner* QrCodeScanner() const;

  // IDeepLinkSystemListener: a link of this game becomes a memo.
  void ProcessDeepLink(const std::string& scheme, const std::string& action, const LinkParameters& parameters,
                       Quillarc::Framework::Systems::DeepLink::DeepLinkProcessedResult& result) override;

  // --- the inbox ---
  std::int32_t InboxCount(InboxCategory categories) const override { return m_inbox.Count(categories); }
  bool InboxContains(const std::string& id, InboxCategory categories) const override {
    return m_inbox.Contains(id, categories);
  }
  Inbox::Map& GetInboxList(InboxCategory category) { return m_inbox.List(category); }
  std::vector<Message> InboxMessages(InboxCategory category) const override;
  // Messages dropped because their payload named someone other than their sender.
  std::int32_t ForgedMessagesDropped() const { return m_forgedDropped; }
  std::size_t PendingSenderChecks() const { return m_senderChecks.size(); }

  // Whether the leader lets in the back-end user asking to join: a friend, or someone a member
  // let in or invited a moment ago.
  bool WelcomesIntoParty(const std::string& backendUserId) const;
  const Inbox& GetInbox() const { return m_inbox; }

  // IMessagingSystemListener
  void OnDirectMessageReceived(const Quillarc::Framework::Systems::Messaging::DirectMessage& message) override;
  // IUserProfileSystemListener: the answers that confirm who sent a message.
  void OnGetPublicCompleted(std::shared_ptr<const Quillarc::Framework::Services::UserProfile::PublicProfilesResult> result,
                            Quillarc::Framework::Systems::UserProfile::UserProfileError error,
                            std::optional<std::string> message, std::any context,
                            Quillarc::Framework::Systems::UserProfile::ProfileDataSource source,
                            std::int64_t freshnessTimestampUtc) override;
  // IAuthenticationSystemListener
  void OnStateChanged(Quillarc::Framework::Systems::Authentication::AuthenticationState state,
                      std::shared_ptr<const Quillarc::Framework::Systems::Authentication::AccountView> account) override;
  // IPartySystemListener: membership, and the members' word on whom they let in.
  void OnUserJoinedParty(const PartyMember&, const Party&) override { VerifyInboxAgainstParty(); }
  void OnUserLeftParty(const PartyMember&, const Party&) override { VerifyInboxAgainstParty(); }
  void OnJoinedParty(const Party&, Tessarine::Party::EJoinPartyReason) override { VerifyInboxAgainstParty(); }
  void OnPartyMessageReceived(const std::string& senderId, std::int64_t opCode, const std::string& payload) override;
  // IPushNotificationSystemListener: every push is taken; a tapped one becomes a memo.
  void OnMessageReceived(const std::string& messageId, const std::map<std::string, std::string>& data, bool opened,
                         MessageReceivedReturnedParams& returned) override;

 private:
  struct SenderCheck {
    std::int64_t id;
    std::string backendId;
    Message message;
  };

  // A parsed direct message from a verified sender (its back-end user id).
  void HandleMessage(const Message& message, const std::string& senderBackendId);
  void OnPartyInvite(const Message& message);
  void OnPartyRequest(const Message& message, const std::string& senderBackendId);
  // Tells the party's members (its leader among them) whom this player let in or invited.
  void TellPartyOfGuest(const std::string& backendUserId);
  void TakePush(const std::map<std::string, std::string>& data, bool opened);
  void AskPushPermissionOnce();
  void OnRoomRequest(const Message& message);
  void OnFriendOnline(const Message& message);
  void OnMemoOpened(const Message& memo);
  void OpenMemos();
  void SendJoinRequestNow(const std::string& targetUserId);
  void VerifyInboxAgainstParty();
  void InboxChanged();
  void DropForged();
  void OnQrCodeScanned(const std::string& text);

  std::optional<FriendData> Friend(const std::string& userId) const;
  std::optional<FriendData> FriendByBackendId(const std::string& backendId) const;
  bool InParty() const;
  std::string PartyId() const;
  std::string Term(std::int32_t term) const;
  float InviteTimeout() const;

  Tessarine::Party::PartySystem* _partySystem = nullptr;
  ProfileManager* _profileManager = nullptr;
  IFriendManager* _friendManager = nullptr;
  OnboardingManager* _onboardingManager = nullptr;
  IUIManager* _uiManager = nullptr;
  ILocalizationManager* _localizationManager = nullptr;
  NetworkManager* _networkManager = nullptr;
  StateManager* _stateManager = nullptr;
  std::shared_ptr<Quillarc::Framework::Systems::Messaging::IMessagingSystem> _messagingSystem;
  std::shared_ptr<Quillarc::Framework::Systems::PushNotifications::IPushNotificationSystem> _pushSystem;
  std::shared_ptr<Quillarc::Framework::Systems::UserProfile::IUserProfileSystem> _profileSystem;
  std::shared_ptr<Quillarc::Framework::Systems::Authentication::IAuthenticationSystem> _authSystem;
  std::shared_ptr<Quillarc::Framework::Systems::DeepLink::IDeepLinkSystem> _deepLinkSystem;
  std::string _gameName;
  URLBuilder m_urlBuilder;
  std::vector<std::string> _partyInviteMessages;
  std::string _partyInviteHeader;
  std::vector<std::string> _raceInviteMessages;

  Inbox m_inbox;
  Platform::EventHandle m_inboxHandle;
  std::unique_ptr<IQRCodeGenerator> m_qrGenerator = IQRCodeGenerator::Make();
  Platform::Ref<Platform::GameObject> m_qrScannerOverlay;
  Platform::EventHandle m_qrScanHandle;
  QRLinkGate m_qrLinkGate;
  std::deque<Message> m_memos;
  // Back-end user id -> account id, for senders already confirmed.
  std::map<std::string, std::string> m_knownSenders;
  std::vector<SenderCheck> m_senderChecks;
  // Back-end user id -> until when (real time) a member's word lets them in.
  std::map<std::string, float> m_guests;
  std::int64_t m_nextCheck = 1;
  std::int32_t m_forgedDropped = 0;
};

}  // namespace SKV::Managers
