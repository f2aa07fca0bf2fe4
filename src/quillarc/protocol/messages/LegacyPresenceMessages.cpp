#include "quillarc/protocol/messages/LegacyPresenceMessages.hpp"

#include "quillarc/protocol/wire/FieldMakers.hpp"

namespace Quillarc {

std::string PrivacyStateExtensions::ToProtoString(PrivacyState value) {
  switch (value) {
    case PrivacyState::None:
      return "None";
    case PrivacyState::VeryLow:
      return "VeryLow";
    case PrivacyState::Low:
      return "Low";
    case PrivacyState::Medium:
      return "Medium";
    case PrivacyState::High:
      return "High";
    case PrivacyState::VeryHigh:
      return "VeryHigh";
  }
  return "???";
}

std::string Protocol::PlatformExtensions::ToProtoString(Protocol::Platform value) {
  switch (value) {
    case Protocol::Platform::Windows:
      return "Windows";
    case Protocol::Platform::Mac:
      return "Mac";
    case Protocol::Platform::Ios:
      return "Ios";
    case Protocol::Platform::Andorid:
      return "Andorid";
  }
  return "???";
}

const Wire::Fields<NKPresenceGame> NKPresenceGame::WireFields{
    Wire::Member<&NKPresenceGame::m_gameId>("GameId", "GameId"),
    Wire::Member<&NKPresenceGame::m_sessions>("Sessions", "Sessions"),
    Wire::Member<&NKPresenceGame::m_timePlayed>("TimePlayed", "TimePlayed"),
    Wire::Decimal<&NKPresenceGame::m_lastPlayedDecoded>("LastPlayed", "LastPlayed"),
    Wire::Member<&NKPresenceGame::m_dataVersion>("DataVersion", "DataVersion"),
};

const Wire::Fields<NKPresenceGamesList> NKPresenceGamesList::WireFields{
    Wire::Member<&NKPresenceGamesList::m_gamesDecoded>("Games", "Games"),
};

const Wire::Fields<NKPresenceUserMetadata> NKPresenceUserMetadata::WireFields{
    Wire::Member<&NKPresenceUserMetadata::m_nakamaUserId>("NakamaUserId", "NakamaUserId"),
    Wire::Member<&NKPresenceUserMetadata::m_displayName>("DisplayName", "DisplayName"),
    Wire::Member<&NKPresenceUserMetadata::m_avatarId>("AvatarId", "AvatarId"),
    Wire::Member<&NKPresenceUserMetadata::m_gamerTag>("GamerTag", "GamerTag"),
};

const Wire::Fields<NKPresenceStorage> NKPresenceStorage::WireFields{
    Wire::Decimal<&NKPresenceStorage::m_lastSeenDecoded>("LastSeen", "LastSeen"),
    Wire::Member<&NKPresenceStorage::m_subState>("SubState", "SubState"),
    Wire::Member<&NKPresenceStorage::m_activeGame>("ActiveGame", "ActiveGame"),
    Wire::Member<&NKPresenceStorage::m_activePlatform>("ActivePlatform", "ActivePlatform"),
    Wire::Member<&NKPresenceStorage::m_installedGamesDecoded>("InstalledGames", "InstalledGames"),
    Wire::Member<&NKPresenceStorage::m_status>("Status", "Status"),
    Wire::Member<&NKPresenceStorage::m_subscribed>("Subscribed", "Subscribed"),
    Wire::Member<&NKPresenceStorage::m_registered>("Registered", "Registered"),
    Wire::Decimal<&NKPresenceStorage::m_creationTimestampDecoded>("CreationTimestamp", "CreationTimestamp"),
    Wire::Member<&NKPresenceStorage::m_sessions>("Sessions", "Sessions"),
    Wire::Member<&NKPresenceStorage::m_isNewUser>("IsNewUser", "IsNewUser"),
    Wire::Member<&NKPresenceStorage::m_dataVersion>("DataVersion", "DataVersion"),
    Wire::Member<&NKPresenceStorage::m_privacyState>("PrivacyState", "PrivacyState"),
    Wire::Member<&NKPresenceStorage::m_privacySetDecoded>("PrivacySet", "PrivacySet"),
    Wire::Member<&NKPresenceStorage::m_tier>("Tier", "Tier"),
    Wire::Member<&NKPresenceStorage::m_avatarDetail>("AvatarDetail", "AvatarDetail"),
    Wire::Member<&NKPresenceStorage::m_email>("Email", "Email"),
};

const Wire::Fields<NKPresenceData> NKPresenceData::WireFields{
    Wire::Member<&NKPresenceData::m_userMetaDecoded>("userMeta", "UserMeta"),
    Wire::Member<&NKPresenceData::m_storageDecoded>("storage", "Storage"),
};

const Wire::Fields<NKPresenceDataList> NKPresenceDataList::WireFields{
    Wire::Member<&NKPresenceDataList::m_dataDecoded>("Data", "Data"),
};

const Wire::Fields<PresenceContent> PresenceContent::WireFields{
    Wire::Member<&PresenceContent::m_key>("key", "Key"),
    Wire::Member<&PresenceContent::m_value>("value", "Value"),
};

const Wire::Fields<SendPresenceUpdatePayload> SendPresenceUpdatePayload::WireFields{
    Wire::Member<&SendPresenceUpdatePayload::m_userPresence>("userPresence", "UserPresence"),
    Wire::Member<&SendPresenceUpdatePayload::m_dataVersion>("DataVersion", "DataVersion"),
};

const Wire::Fields<AddGamePayload> AddGamePayload::WireFields{
    Wire::Member<&AddGamePayload::m_gameId>("GameId", "GameId"),
    Wire::Member<&AddGamePayload::m_dataVersion>("DataVersion", "DataVersion"),
};

const Wire::Fields<PresencePayload> PresencePayload::WireFields{
    Wire::Member<&PresencePayload::m_userId>("userId", "UserId"),
    Wire::Member<&PresencePayload::m_dataVersion>("DataVersion", "DataVersion"),
};

const Wire::Fields<TestPayload> TestPayload::WireFields{
    Wire::Member<&TestPayload::m_presence>("Presence", "Presence"),
};

const Wire::Fields<PresenceResult> PresenceResult::WireFields{
    Wire::Member<&PresenceResult::m_presenceDecoded>("Presence", "Presence"),
};

}  // namespace Quillarc
