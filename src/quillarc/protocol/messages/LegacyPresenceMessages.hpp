#pragma once
// The older presence service's records and requests. Only the gamer-tag answer still
// carries them into the system; the requests are offered by the procedure client and sent by
// no feature.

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

AERORIG_ENUM(PrivacyState, std::int32_t, (None, 0), (VeryLow, 1), (Low, 2), (Medium, 3), (High, 4),
             (VeryHigh, 5));

class PrivacyStateExtensions {
 public:
  // The proto name; "???" for a value outside the enumeration.
  static std::string ToProtoString(PrivacyState value);
};

// Types no wire field. Kept out of the namespace Quillarc itself, where its name would hide
// the platform's namespace of the same name.
namespace Protocol {

// The member for Android is spelled as the server's proto names spell it.
AERORIG_ENUM(Platform, std::int32_t, (Windows, 0), (Mac, 1), (Ios, 2), (Andorid, 3));

class PlatformExtensions {
 public:
  // The proto name; "???" for a value outside the enumeration.
  static std::string ToProtoString(Platform value);
};

}  // namespace Protocol

class INKPresenceGame : public IWireMessage {
 public:
  virtual const std::optional<std::string>& GameId() const = 0;
  virtual std::int32_t Sessions() const = 0;
  virtual float TimePlayed() const = 0;
  virtual std::int64_t LastPlayed() const = 0;
  virtual std::int32_t DataVersion() const = 0;
};

class NKPresenceGame final : public Wire::Message<NKPresenceGame, INKPresenceGame> {
 public:
  const std::optional<std::string>& GameId() const override { return m_gameId; }
  void SetGameId(std::optional<std::string> value) { m_gameId = std::move(value); }
  std::int32_t Sessions() const override { return m_sessions; }
  void SetSessions(std::int32_t value) { m_sessions = value; }
  float TimePlayed() const override { return m_timePlayed; }
  void SetTimePlayed(float value) { m_timePlayed = value; }
  const std::optional<std::string>& LastPlayedDecoded() const { return m_lastPlayedDecoded; }
  void SetLastPlayedDecoded(std::optional<std::string> value) { m_lastPlayedDecoded = std::move(value); }
  std::int32_t DataVersion() const override { return m_dataVersion; }
  void SetDataVersion(std::int32_t value) { m_dataVersion = value; }

  std::int64_t LastPlayed() const override { return Wire::ParseInt64View(m_lastPlayedDecoded); }

  static const Wire::Fields<NKPresenceGame> WireFields;

 private:
  std::optional<std::string> m_gameId;
  std::int32_t m_sessions{};
  float m_timePlayed{};
  std::optional<std::string> m_lastPlayedDecoded;
  std::int32_t m_dataVersion{};
};

class INKPresenceGamesList : public IWireMessage {
 public:
  virtual Wire::ListView<INKPresenceGame> Games() const = 0;
};

class NKPresenceGamesList final : public Wire::Message<NKPresenceGamesList, INKPresenceGamesList> {
 public:
  const std::optional<std::vector<::Quillarc::NKPresenceGame>>& GamesDecoded() const {
    return m_gamesDecoded;
  }
  void SetGamesDecoded(std::optional<std::vector<::Quillarc::NKPresenceGame>> value) {
    m_gamesDecoded = std::move(value);
  }

  Wire::ListView<INKPresenceGame> Games() const override {
    return Wire::ListOf<INKPresenceGame>(m_gamesDecoded);
  }

  static const Wire::Fields<NKPresenceGamesList> WireFields;

 private:
  std::optional<std::vector<::Quillarc::NKPresenceGame>> m_gamesDecoded;
};

class INKPresenceUserMetadata : public IWireMessage {
 public:
  virtual const std::optional<std::string>& NakamaUserId() const = 0;
  virtual const std::optional<std::string>& DisplayName() const = 0;
  virtual const std::optional<std::string>& AvatarId() const = 0;
  virtual const std::optional<std::string>& GamerTag() const = 0;
};

class NKPresenceUserMetadata final : public Wire::Message<NKPresenceUserMetadata, INKPresenceUserMetadata> {
 public:
  const std::optional<std::string>& NakamaUserId() const override { return m_nakamaUserId; }
  void SetNakamaUserId(std::optional<std::string> value) { m_nakamaUserId = std::move(value); }
  const std::optional<std::string>& DisplayName() const override { return m_displayName; }
  void SetDisplayName(std::optional<std::string> value) { m_displayName = std::move(value); }
  const std::optional<std::string>& AvatarId() const override { return m_avatarId; }
  void SetAvatarId(std::optional<std::string> value) { m_avatarId = std::move(value); }
  const std::optional<std::string>& GamerTag() const override { return m_gamerTag; }
  void SetGamerTag(std::optional<std::string> value) { m_gamerTag = std::move(value); }

  static const Wire::Fields<NKPresenceUserMetadata> WireFields;

 private:
  std::optional<std::string> m_nakamaUserId;
  std::optional<std::string> m_displayName;
  std::optional<std::string> m_avatarId;
  std::optional<std::string> m_gamerTag;
};

class INKPresenceStorage : public IWireMessage {
 public:
  virtual std::int64_t LastSeen() const = 0;
  virtual const std::optional<std::string>& SubState() const = 0;
  virtual const std::optional<std::string>& ActiveGame() const = 0;
  virtual const std::optional<std::string>& ActivePlatform() const = 0;
  virtual const INKPresenceGamesList* InstalledGames() const = 0;
  virtual std::int32_t Status() const = 0;
  virtual bool Subscribed() const = 0;
  virtual bool Registered() const = 0;
  virtual std::int64_t CreationTimestamp() const = 0;
  virtual std::int32_t Sessions() const = 0;
  virtual bool IsNewUser() const = 0;
  virtual std::int32_t DataVersion() const = 0;
  virtual ::Quillarc::PrivacyState PrivacyState() const = 0;
  virtual std::span<const std::string> PrivacySet() const = 0;
  virtual const std::optional<std::string>& Tier() const = 0;
  virtual const std::optional<std::string>& AvatarDetail() const = 0;
  virtual const std::optional<std::string>& Email() const = 0;
};

class NKPresenceStorage final : public Wire::Message<NKPresenceStorage, INKPresenceStorage> {
 public:
  const std::optional<std::string>& LastSeenDecoded() const { return m_lastSeenDecoded; }
  void SetLastSeenDecoded(std::optional<std::string> value) { m_lastSeenDecoded = std::move(value); }
  const std::optional<std::string>& SubState() const override { return m_subState; }
  void SetSubState(std::optional<std::string> value) { m_subState = std::move(value); }
  const std::optional<std::string>& ActiveGame() const override { return m_activeGame; }
  void SetActiveGame(std::optional<std::string> value) { m_activeGame = std::move(value); }
  const std::optional<std::string>& ActivePlatform() const override { return m_activePlatform; }
  void SetActivePlatform(std::optional<std::string> value) { m_activePlatform = std::move(value); }
  const std::optional<::Quillarc::NKPresenceGamesList>& InstalledGamesDecoded() const {
    return m_installedGamesDecoded;
  }
  void SetInstalledGamesDecoded(std::optional<::Quillarc::NKPresenceGamesList> value) {
    m_installedGamesDecoded = std::move(value);
  }
  std::int32_t Status() const override { return m_status; }
  void SetStatus(std::int32_t value) { m_status = value; }
  bool Subscribed() const override { return m_subscribed; }
  void SetSubscribed(bool value) { m_subscribed = value; }
  bool Registered() const override { return m_registered; }
  void SetRegistered(bool value) { m_registered = value; }
  const std::optional<std::string>& CreationTimestampDecoded() const { return m_creationTimestampDecoded; }
  void SetCreationTimestampDecoded(std::optional<std::string> value) {
    m_creationTimestampDecoded = std::move(value);
  }
  std::int32_t Sessions() const override { return m_sessions; }
  void SetSessions(std::int32_t value) { m_sessions = value; }
  bool IsNewUser() const override { return m_isNewUser; }
  void SetIsNewUser(bool value) { m_isNewUser = value; }
  std::int32_t DataVersion() const override { return m_dataVersion; }
  void SetDataVersion(std::int32_t value) { m_dataVersion = value; }
  ::Quillarc::PrivacyState PrivacyState() const override { return m_privacyState; }
  void SetPrivacyState(::Quillarc::PrivacyState value) { m_privacyState = value; }
  const std::optional<std::vector<std::string>>& PrivacySetDecoded() const { return m_privacySetDecoded; }
  void SetPrivacySetDecoded(std::optional<std::vector<std::string>> value) {
    m_privacySetDecoded = std::move(value);
  }
  const std::optional<std::string>& Tier() const override { return m_tier; }
  void SetTier(std::optional<std::string> value) { m_tier = std::move(value); }
  const std::optional<std::string>& AvatarDetail() const override { return m_avatarDetail; }
  void SetAvatarDetail(std::optional<std::string> value) { m_avatarDetail = std::move(value); }
  const std::optional<std::string>& Email() const override { return m_email; }
  void SetEmail(std::optional<std::string> value) { m_email = std::move(value); }

  std::int64_t LastSeen() const override { return Wire::ParseInt64View(m_lastSeenDecoded); }
  const INKPresenceGamesList* InstalledGames() const override {
    return Wire::NestedOf<INKPresenceGamesList>(m_installedGamesDecoded);
  }
  std::int64_t CreationTimestamp() const override { return Wire::ParseInt64View(m_creationTimestampDecoded); }
  std::span<const std::string> PrivacySet() const override { return Wire::ViewOf(m_privacySetDecoded); }

  static const Wire::Fields<NKPresenceStorage> WireFields;

 private:
  std::optional<std::string> m_lastSeenDecoded;
  std::optional<std::string> m_subState;
  std::optional<std::string> m_activeGame;
  std::optional<std::string> m_activePlatform;
  std::optional<::Quillarc::NKPresenceGamesList> m_installedGamesDecoded;
  std::int32_t m_status{};
  bool m_subscribed{};
  bool m_registered{};
  std::optional<std::string> m_creationTimestampDecoded;
  std::int32_t m_sessions{};
  bool m_isNewUser{};
  std::int32_t m_dataVersion{};
  ::Quillarc::PrivacyState m_privacyState{};
  std::optional<std::vector<std::string>> m_privacySetDecoded;
  std::optional<std::string> m_tier;
  std::optional<std::string> m_avatarDetail;
  std::optional<std::string> m_email;
};

class INKPresenceData : public IWireMessage {
 public:
  virtual const INKPresenceUserMetadata* UserMeta() const = 0;
  virtual const INKPresenceStorage* Storage() const = 0;
};

class NKPresenceData final : public Wire::Message<NKPresenceData, INKPresenceData> {
 public:
  const std::optional<::Quillarc::NKPresenceUserMetadata>& UserMetaDecoded() const {
    return m_userMetaDecoded;
  }
  void SetUserMetaDecoded(std::optional<::Quillarc::NKPresenceUserMetadata> value) {
    m_userMetaDecoded = std::move(value);
  }
  const std::optional<::Quillarc::NKPresenceStorage>& StorageDecoded() const { return m_storageDecoded; }
  void SetStorageDecoded(std::optional<::Quillarc::NKPresenceStorage> value) {
    m_storageDecoded = std::move(value);
  }

  const INKPresenceUserMetadata* UserMeta() const override {
    return Wire::NestedOf<INKPresenceUserMetadata>(m_userMetaDecoded);
  }
  const INKPresenceStorage* Storage() const override {
    return Wire::NestedOf<INKPresenceStorage>(m_storageDecoded);
  }

  static const Wire::Fields<NKPresenceData> WireFields;

 private:
  std::optional<::Quillarc::NKPresenceUserMetadata> m_userMetaDecoded;
  std::optional<::Quillarc::NKPresenceStorage> m_storageDecoded;
};

class INKPresenceDataList : public IWireMessage {
 public:
  virtual Wire::ListView<INKPresenceData> Data() const = 0;
};

class NKPresenceDataList final : public Wire::Message<NKPresenceDataList, INKPresenceDataList> {
 public:
  const std::optional<std::vector<::Quillarc::NKPresenceData>>& DataDecoded() const { return m_dataDecoded; }
  void SetDataDecoded(std::optional<std::vector<::Quillarc::NKPresenceData>> value) {
    m_dataDecoded = std::move(value);
  }

  Wire::ListView<INKPresenceData> Data() const override {
    return Wire::ListOf<INKPresenceData>(m_dataDecoded);
  }

  static const Wire::Fields<NKPresenceDataList> WireFields;

 private:
  std::optional<std::vector<::Quillarc::NKPresenceData>> m_dataDecoded;
};

class IPresenceContent : public IWireMessage {
 public:
  virtual const std::optional<std::string>& Key() const = 0;
  virtual const std::optional<std::string>& Value() const = 0;
};

class PresenceContent final : public Wire::Message<PresenceContent, IPresenceContent> {
 public:
  const std::optional<std::string>& Key() const override { return m_key; }
  void SetKey(std::optional<std::string> value) { m_key = std::move(value); }
  const std::optional<std::string>& Value() const override { return m_value; }
  void SetValue(std::optional<std::string> value) { m_value = std::move(value); }

  static const Wire::Fields<PresenceContent> WireFields;

 private:
  std::optional<std::string> m_key;
  std::optional<std::string> m_value;
};

class ISendPresenceUpdatePayload : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserPresence() const = 0;
  virtual std::int32_t DataVersion() const = 0;
};

class SendPresenceUpdatePayload final
    : public Wire::Message<SendPresenceUpdatePayload, ISendPresenceUpdatePayload> {
 public:
  const std::optional<std::string>& UserPresence() const override { return m_userPresence; }
  void SetUserPresence(std::optional<std::string> value) { m_userPresence = std::move(value); }
  std::int32_t DataVersion() const override { return m_dataVersion; }
  void SetDataVersion(std::int32_t value) { m_dataVersion = value; }

  static const Wire::Fields<SendPresenceUpdatePayload> WireFields;

 private:
  std::optional<std::string> m_userPresence;
  std::int32_t m_dataVersion{};
};

class IAddGamePayload : public IWireMessage {
 public:
  virtual const std::optional<std::string>& GameId() const = 0;
  virtual std::int32_t DataVersion() const = 0;
};

class AddGamePayload final : public Wire::Message<AddGamePayload, IAddGamePayload> {
 public:
  const std::optional<std::string>& GameId() const override { return m_gameId; }
  void SetGameId(std::optional<std::string> value) { m_gameId = std::move(value); }
  std::int32_t DataVersion() const override { return m_dataVersion; }
  void SetDataVersion(std::int32_t value) { m_dataVersion = value; }

  static const Wire::Fields<AddGamePayload> WireFields;

 private:
  std::optional<std::string> m_gameId;
  std::int32_t m_dataVersion{};
};

class IPresencePayload : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserId() const = 0;
  virtual std::int32_t DataVersion() const = 0;
};

class PresencePayload final : public Wire::Message<PresencePayload, IPresencePayload> {
 public:
  const std::optional<std::string>& UserId() const override { return m_userId; }
  void SetUserId(std::optional<std::string> value) { m_userId = std::move(value); }
  std::int32_t DataVersion() const override { return m_dataVersion; }
  void SetDataVersion(std::int32_t value) { m_dataVersion = value; }

  static const Wire::Fields<PresencePayload> WireFields;

 private:
  std::optional<std::string> m_userId;
  std::int32_t m_dataVersion{};
};

class ITestPayload : public IWireMessage {
 public:
  virtual const std::optional<std::string>& Presence() const = 0;
};

class TestPayload final : public Wire::Message<TestPayload, ITestPayload> {
 public:
  const std::optional<std::string>& Presence() const override { return m_presence; }
  void SetPresence(std::optional<std::string> value) { m_presence = std::move(value); }

  static const Wire::Fields<TestPayload> WireFields;

 private:
  std::optional<std::string> m_presence;
};

class IPresenceResult : public IWireMessage {
 public:
  virtual const INKPresenceData* Presence() const = 0;
};

class PresenceResult final : public Wire::Message<PresenceResult, IPresenceResult> {
 public:
  const std::optional<::Quillarc::NKPresenceData>& PresenceDecoded() const { return m_presenceDecoded; }
  void SetPresenceDecoded(std::optional<::Quillarc::NKPresenceData> value) {
    m_presenceDecoded = std::move(value);
  }

  const INKPresenceData* Presence() const override {
    return Wire::NestedOf<INKPresenceData>(m_presenceDecoded);
  }

  static const Wire::Fields<PresenceResult> WireFields;

 private:
  std::optional<::Quillarc::NKPresenceData> m_presenceDecoded;
};

}  // namespace Quillarc
