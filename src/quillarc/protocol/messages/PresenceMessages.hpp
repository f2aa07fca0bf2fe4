#pragma once
// Presence procedures: snapshots, subscriptions (sent over the real-time socket with the same
// body) and the signed-in player's heartbeat.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/protocol/wire/WireMessage.hpp"
#include "quillarc/protocol/wire/WireViews.hpp"

namespace Quillarc {

// A snapshot's status travels as the member's name; the heartbeat sends the number.
AERORIG_ENUM(UserStatus, std::int32_t, (Invalid, 0), (Online, 1), (Offline, 2), (Away, 3), (Busy, 4),
             (Invisible, 5));

class UserStatusExtensions {
 public:
  // The proto name; "???" for a value outside the enumeration.
  static std::string ToProtoString(UserStatus value);
};

class IPresenceSnapshot : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserId() const = 0;
  virtual const std::optional<std::string>& NakamaUserId() const = 0;
  virtual ::Quillarc::UserStatus Status() const = 0;
  virtual const std::optional<std::string>& ActiveGame() const = 0;
  virtual const std::optional<std::string>& ActivePlatform() const = 0;
  virtual std::int32_t Sessions() const = 0;
  virtual std::int64_t LastSeen() const = 0;
  virtual const std::optional<std::string>& SubState() const = 0;
  virtual std::int64_t LastProfileUpdate() const = 0;
};

class PresenceSnapshot final : public Wire::Message<PresenceSnapshot, IPresenceSnapshot> {
 public:
  const std::optional<std::string>& UserId() const override { return m_userId; }
  void SetUserId(std::optional<std::string> value) { m_userId = std::move(value); }
  const std::optional<std::string>& NakamaUserId() const override { return m_nakamaUserId; }
  void SetNakamaUserId(std::optional<std::string> value) { m_nakamaUserId = std::move(value); }
  ::Quillarc::UserStatus Status() const override { return m_status; }
  void SetStatus(::Quillarc::UserStatus value) { m_status = value; }
  const std::optional<std::string>& ActiveGame() const override { return m_activeGame; }
  void SetActiveGame(std::optional<std::string> value) { m_activeGame = std::move(value); }
  const std::optional<std::string>& ActivePlatform() const override { return m_activePlatform; }
  void SetActivePlatform(std::optional<std::string> value) { m_activePlatform = std::move(value); }
  std::int32_t Sessions() const override { return m_sessions; }
  void SetSessions(std::int32_t value) { m_sessions = value; }
  const std::optional<std::string>& LastSeenDecoded() const { return m_lastSeenDecoded; }
  void SetLastSeenDecoded(std::optional<std::string> value) { m_lastSeenDecoded = std::move(value); }
  const std::optional<std::string>& SubState() const override { return m_subState; }
  void SetSubState(std::optional<std::string> value) { m_subState = std::move(value); }
  const std::optional<std::string>& LastProfileUpdateDecoded() const { return m_lastProfileUpdateDecoded; }
  void SetLastProfileUpdateDecoded(std::optional<std::string> value) {
    m_lastProfileUpdateDecoded = std::move(value);
  }

  std::int64_t LastSeen() const override { return Wire::ParseInt64View(m_lastSeenDecoded); }
  std::int64_t LastProfileUpdate() const override { return Wire::ParseInt64View(m_lastProfileUpdateDecoded); }

  static const Wire::Fields<PresenceSnapshot> WireFields;

 private:
  std::optional<std::string> m_userId;
  std::optional<std::string> m_nakamaUserId;
  ::Quillarc::UserStatus m_status{};
  std::optional<std::string> m_activeGame;
  std::optional<std::string> m_activePlatform;
  std::int32_t m_sessions{};
  std::optional<std::string> m_lastSeenDecoded;
  std::optional<std::string> m_subState;
  std::optional<std::string> m_lastProfileUpdateDecoded;
};

class IGetPresenceSnapshotRequest : public IWireMessage {
 public:
  virtual std::span<const std::string> UserIds() const = 0;
};

class GetPresenceSnapshotRequest final
    : public Wire::Message<GetPresenceSnapshotRequest, IGetPresenceSnapshotRequest> {
 public:
  const std::optional<std::vector<std::string>>& UserIdsDecoded() const { return m_userIdsDecoded; }
  void SetUserIdsDecoded(std::optional<std::vector<std::string>> value) {
    m_userIdsDecoded = std::move(value);
  }

  std::span<const std::string> UserIds() const override { return Wire::ViewOf(m_userIdsDecoded); }

  static const Wire::Fields<GetPresenceSnapshotRequest> WireFields;

 private:
  std::optional<std::vector<std::string>> m_userIdsDecoded;
};

class IGetPresenceSnapshotResponse : public IWireMessage {
 public:
  virtual Wire::ListView<IPresenceSnapshot> Presence() const = 0;
  virtual std::span<const std::string> NotFound() const = 0;
};

class GetPresenceSnapshotResponse final
    : public Wire::Message<GetPresenceSnapshotResponse, IGetPresenceSnapshotResponse> {
 public:
  const std::optional<std::vector<::Quillarc::PresenceSnapshot>>& PresenceDecoded() const {
    return m_presenceDecoded;
  }
  void SetPresenceDecoded(std::optional<std::vector<::Quillarc::PresenceSnapshot>> value) {
    m_presenceDecoded = std::move(value);
  }
  const std::optional<std::vector<std::string>>& NotFoundDecoded() const { return m_notFoundDecoded; }
  void SetNotFoundDecoded(std::optional<std::vector<std::string>> value) {
    m_notFoundDecoded = std::move(value);
  }

  Wire::ListView<IPresenceSnapshot> Presence() const override {
    return Wire::ListOf<IPresenceSnapshot>(m_presenceDecoded);
  }
  std::span<const std::string> NotFound() const override { return Wire::ViewOf(m_notFoundDecoded); }

  static const Wire::Fields<GetPresenceSnapshotResponse> WireFields;

 private:
  std::optional<std::vector<::Quillarc::PresenceSnapshot>> m_presenceDecoded;
  std::optional<std::vector<std::string>> m_notFoundDecoded;
};

class IPresenceSubscribeRequest : public IWireMessage {
 public:
  virtual std::span<const std::string> UserIds() const = 0;
};

class PresenceSubscribeRequest final
    : public Wire::Message<PresenceSubscribeRequest, IPresenceSubscribeRequest> {
 public:
  const std::optional<std::vector<std::string>>& UserIdsDecoded() const { return m_userIdsDecoded; }
  void SetUserIdsDecoded(std::optional<std::vector<std::string>> value) {
    m_userIdsDecoded = std::move(value);
  }

  std::span<const std::string> UserIds() const override { return Wire::ViewOf(m_userIdsDecoded); }

  static const Wire::Fields<PresenceSubscribeRequest> WireFields;

 private:
  std::optional<std::vector<std::string>> m_userIdsDecoded;
};

class IPresenceSubscribeResponse : public IWireMessage {
 public:
  virtual bool Ok() const = 0;
};

class PresenceSubscribeResponse final
    : public Wire::Message<PresenceSubscribeResponse, IPresenceSubscribeResponse> {
 public:
  bool Ok() const override { return m_ok; }
  void SetOk(bool value) { m_ok = value; }

  static const Wire::Fields<PresenceSubscribeResponse> WireFields;

 private:
  bool m_ok{};
};

class IPresenceUnsubscribeRequest : public IWireMessage {
 public:
  virtual std::span<const std::string> UserIds() const = 0;
};

class PresenceUnsubscribeRequest final
    : public Wire::Message<PresenceUnsubscribeRequest, IPresenceUnsubscribeRequest> {
 public:
  const std::optional<std::vector<std::string>>& UserIdsDecoded() const { return m_userIdsDecoded; }
  void SetUserIdsDecoded(std::optional<std::vector<std::string>> value) {
    m_userIdsDecoded = std::move(value);
  }

  std::span<const std::string> UserIds() const override { return Wire::ViewOf(m_userIdsDecoded); }

  static const Wire::Fields<PresenceUnsubscribeRequest> WireFields;

 private:
  std::optional<std::vector<std::string>> m_userIdsDecoded;
};

class IPresenceUnsubscribeResponse : public IWireMessage {
 public:
  virtual bool Ok() const = 0;
};

class PresenceUnsubscribeResponse final
    : public Wire::Message<PresenceUnsubscribeResponse, IPresenceUnsubscribeResponse> {
 public:
  bool Ok() const override { return m_ok; }
  void SetOk(bool value) { m_ok = value; }

  static const Wire::Fields<PresenceUnsubscribeResponse> WireFields;

 private:
  bool m_ok{};
};

class IPresenceHeartbeatRequest : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserId() const = 0;
  virtual std::int32_t UserStatus() const = 0;
  virtual const std::optional<std::string>& ActiveGame() const = 0;
  virtual const std::optional<std::string>& ActivePlatform() const = 0;
  virtual const std::optional<std::string>& SubState() const = 0;
};

class PresenceHeartbeatRequest final
    : public Wire::Message<PresenceHeartbeatRequest, IPresenceHeartbeatRequest> {
 public:
  const std::optional<std::string>& UserId() const override { return m_userId; }
  void SetUserId(std::optional<std::string> value) { m_userId = std::move(value); }
  std::int32_t UserStatus() const override { return m_userStatus; }
  void SetUserStatus(std::int32_t value) { m_userStatus = value; }
  const std::optional<std::string>& ActiveGame() const override { return m_activeGame; }
  void SetActiveGame(std::optional<std::string> value) { m_activeGame = std::move(value); }
  const std::optional<std::string>& ActivePlatform() const override { return m_activePlatform; }
  void SetActivePlatform(std::optional<std::string> value) { m_activePlatform = std::move(value); }
  const std::optional<std::string>& SubState() const override { return m_subState; }
  void SetSubState(std::optional<std::string> value) { m_subState = std::move(value); }

  static const Wire::Fields<PresenceHeartbeatRequest> WireFields;

 private:
  std::optional<std::string> m_userId;
  std::int32_t m_userStatus{};
  std::optional<std::string> m_activeGame;
  std::optional<std::string> m_activePlatform;
  std::optional<std::string> m_subState;
};

class IPresenceHeartbeatResponse : public IWireMessage {
 public:
  virtual bool Ok() const = 0;
};

class PresenceHeartbeatResponse final
    : public Wire::Message<PresenceHeartbeatResponse, IPresenceHeartbeatResponse> {
 public:
  bool Ok() const override { return m_ok; }
  void SetOk(bool value) { m_ok = value; }

  static const Wire::Fields<PresenceHeartbeatResponse> WireFields;

 private:
  bool m_ok{};
};

}  // namespace Quillarc
