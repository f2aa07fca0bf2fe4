#pragma once
// Short notification banners, one at a time: party invitations and changes, friend requests
// and news, friends coming online or racing, and the results of linking the chat-and-voice
// account. Each event queues a toast; every frame the first ready toast is shown when nothing
// holds toasts back (a race start, matchmaking, a transition, the reward popup, ...), or dropped
// when its kind may not show now. During a race only the ones the player must answer show.
//
// Other players' names go into the toasts' rich text escaped, so a name shows as typed.

#include <memory>
#include <string>
#include <vector>

#include "game/core/root/ManagerRef.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/core/managers/IFriendManager.hpp"
#include "game/party/IMessageManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/ui/toasts/Toast.hpp"
#include "platform/engine/core/Ref.hpp"
#include "quillarc/auth/IAccountLinkingSystem.hpp"
#include "game/core/root/EManagers.hpp"

namespace SKV::UI {
class ToastUI;
}

namespace SKV::Managers {

class IToastManagerListener {
 public:
  virtual ~IToastManagerListener() = default;
};

class ToastManager final : public GameSystem<IToastManagerListener>,
                           public Tessarine::Party::IPartySystemListener,
                           public Quillarc::Framework::Systems::AccountLinking::IAccountLinkingSystemListener,
                           public IMessageManagerListener,
                           public IFriendManagerListener {
 public:
  static constexpr EManagers kManagerSlot = EManagers::ToastManager;
  static constexpr const char* kClassName = "SKV.Managers.ToastManager";
  static constexpr float ShortNotificationDuration = 3.0f;
  static constexpr float MediumNotificationDuration = 4.0f;
  static constexpr float LongNotificationDuration = 5.0f;
  static constexpr const char* GreenTextColorCode = "#76ffa3";

  ToastManager();
  ~ToastManager() override;

  void Initialise(const GameManagerConfig& config) override;
  void Update() override;
  void Shutdown() override;

  // Queued only while in-app notifications are on; no de-duplication, no priorities.
  void QueueToast(std::shared_ptr<Toast> toast);
  const std::vector<std::shared_ptr<Toast>>& Queue() const noexcept { return _queue; }
  const std::shared_ptr<Toast>& CurrentToast() const noexcept { return _currentToast; }
  UI::ToastUI* View() const noexcept { return _view.Get(); }

  void OnDeepLinkFriendRequestError(const std::string& text);
  void OnDeepLinkFriendRequestSent(const std::string& text) {}
  void OnFakeFriendRequestSent(const std::string& username);

  // --- party system ---
  void OnUserJoinedParty(const PartyMember& member, const Party& party) override;
  void OnUserLeftParty(const PartyMember& member, const Party& party) override;
  void OnJoinedParty(const Party& party, Tessarine::Party::EJoinPartyReason reason) override;
  void OnLeftParty(const Party& party, Tessarine::Party::ELeavePartyReason reason) override;
  void OnPartyError(Tessarine::Party::PartySystemError error) override;
  void OnMemberDataReceived(const std::string& userId, const PartyMemberData& memberData) override;

  // --- account linking ---
  using LinkType = Quillarc::Framework::Systems::AccountLinking::AccountLinkType;
  void OnLinked(LinkType linkType) override;
  void OnLinkingFailed(LinkType linkType, Quillarc::Framework::Systems::AccountLinking::AccountLinkingError error,
                       std::optional<std::string> message) override;
  void OnUnlinked(LinkType linkType) override;
  void OnUnlinkingFailed(LinkType linkType, Quillarc::Framework::Systems::AccountLinking::AccountLinkingError error,
                         std::optional<std::string> message) override;

  // --- message manager ---
  void OnMessageReceived(const Message& message) override;
  void OnInboxUpdated(const Inbox* inbox) override;
  void OnPartyInviteReceived(const Message& message) override;
  void OnPartyInviteRejected(const Message& message) override;
  void OnPartyJoinRejected(const Message& message) override;
  void OnFriendOnlineReceived(const Message& message) override;

  // --- friend manager ---
  void OnFriendRemovedCallback(const FriendData& friendData) override;
  void OnFriendAcceptedRequest(const FriendData& friendData) override;
  void OnFriendRequestSent(const FriendRequestData& request) override;
  void OnFriendRequestReceived(const FriendRequestData& request) override;
  void OnFriendRequestAccepted(const FriendRequestData& request) override;

 private:
  void DequeueStep();
  bool HeldBack() const;
  // Whether the toast may not show now; a friend coming online may change kind on the way.
  bool IsBlocked(Toast& toast) const;
  bool OnlineRulesBlock(Toast& toast) const;
  void ValidityCheck();
  void Queue(Toast::Type type, std::string message, float duration, std::optional<std::string> context = {},
             bool ready = true);
  bool InviteWithdrawn(const std::string& senderId) const;
  // A rejection's text by the two game versions; none when they are the same and `sameText`
  // is not given.
  void QueueRejection(const Message& message, bool joinRequest);

  std::vector<std::shared_ptr<Toast>> _queue;
  std::shared_ptr<Toast> _currentToast;
  Platform::Ref<UI::ToastUI> _view;
  IPartySystem* _partySystem = nullptr;
  Platform::Ref<Platform::Object> _partyObject;
  std::shared_ptr<Quillarc::Framework::Systems::AccountLinking::IAccountLinkingSystem> _accountLinking;
  ManagerRef<IFriendManager> _friendManager;
  ManagerRef<IMessageManager> _messageManager;
};

}  // namespace SKV::Managers
