#pragma once
// The game's player messages and inbox, as the interface reads and answers them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/managers/IFriendMessages.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

AERORIG_ENUM(MessageSubjects, std::int32_t, (UNKNOWN, 0), (PARTY_INVITE, 1), (PARTY_REQUEST, 2), (ROOM_REQUEST, 3),
             (FRIEND_ONLINE, 4), (FRIEND_RACING, 5), (FRIEND_REQUEST, 6), (ITEM_VIEW, 7), (PARTY_MESSAGE, 8));

// Flags: a query may name several categories at once.
enum class InboxCategory : std::int32_t {
  None = 0,
  ReceivedPartyInvite = 1,
  SentPartyInvite = 2,
  SentPartyJoinRequest = 4,
  SentRoomJoinRequest = 8,
};
constexpr InboxCategory operator|(InboxCategory a, InboxCategory b) {
  return static_cast<InboxCategory>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

// The payload every channel carries. Absent strings stay absent on the wire; a parsed
// payload has only what it held (the defaults are for messages this game makes). The
// sender's fields are always written.
struct MessageContent {
  std::string SenderUserID;
  std::string SenderDisplayName;
  std::string Version;
  std::optional<std::string> SenderAvatarID{};
  std::optional<std::string> TargetUserID{};
  std::optional<std::string> Secret{};  // a party id, session code or item id, by subject
  std::optional<std::string> Region{};
  float ExpirationDuration = 10.0f;
  std::int32_t Private = 0;
  std::int32_t LevelId = -1;
};

// Answer codes of every subject but PARTY_MESSAGE.
inline constexpr std::int32_t NOTIFICATION_CODE_DECLINE = 1;
inline constexpr std::int32_t NOTIFICATION_CODE_ACCEPT = 2;
inline constexpr std::int32_t NOTIFICATION_CODE_REQUEST = 3;

// Times are on the engine's real-time clock: a received message expires its payload's
// duration after it arrived, whatever the sender's clock says.
struct Message {
  MessageSubjects Subject = MessageSubjects::UNKNOWN;
  std::int32_t Code = 0;
  MessageContent Content;
  std::string Title{};
  std::string Body{};
  float TimeCreated = 0.0f;
  float ExpirationTime = 10.0f;

  void SetExpirationDuration(float duration) {
    Content.ExpirationDuration = duration;
    RefreshExpirationTime();
  }
  void RefreshExpirationTime() { ExpirationTime = TimeCreated + Content.ExpirationDuration; }
};

struct Inbox;

class IMessageManagerListener {
 public:
  virtual ~IMessageManagerListener() = default;
  virtual void OnMessageReceived(const Message& message) {}
  virtual void OnMemoOpened(const Message& message) {}
  virtual void OnInboxUpdated(const Inbox* inbox) {}
  virtual void OnPartyInviteReceived(const Message& message) {}
  virtual void OnPartyInviteRejected(const Message& message) {}
  virtual void OnPartyJoinRejected(const Message& message) {}
  virtual void OnFriendOnlineReceived(const Message& message) {}
  virtual void OnViewItemDeepLinkEvent(const std::string& itemId, const std::string& accountId) {}
  virtual void OnQrCodeScan(const std::string& link) {}
};

class IMessageManager : public IFriendMessages {
 public:
  static constexpr EManagers kManagerSlot = EManagers::MessageManager;
  virtual ~IMessageManager() = default;
  virtual void AddListener(IMessageManagerListener* listener) {}
  virtual void RemoveListener(IMessageManagerListener* listener) {}
  // The entries of one category (exactly one), in the inbox's order.
  virtual std::vector<Message> InboxMessages(InboxCategory category) const { return {}; }
  // Whether the inbox holds an entry for that user in any of the categories.
  virtual bool InboxContains(const std::string& userId, InboxCategory categories) const = 0;
  virtual std::int32_t InboxCount(InboxCategory categories) const = 0;
  // Each answers whether a message went out (or a confirmation was asked for).
  virtual bool SendPartyInvite(const std::string& userId) = 0;
  virtual bool SendPartyJoinRequest(const std::string& userId) = 0;
  // Answers a received invite; accepting joins the inviter's party unless the versions differ.
  virtual bool SendPartyInviteResponse(const std::string& senderId, bool accept) = 0;
};

}  // namespace SKV::Managers
