/*
 * Supplies texts in the player's language from three sources: the fixed term table, a language
 * asset loaded on first use, and engine strings named in the configuration. Initialise stores the
 * configuration first, because the status and invite texts are built from it; without it those
 * methods return an empty string, the status as given, or only the name part. They share two
 * helpers, one that translates a configured text and one that draws a format and fills in a name.
 * The current language is engine state, so SetLanguage stores nothing here.
 */
#include "game/ui/localization/LocalizationManager.hpp"

#include <vector>

#include "game/core/managers/IPartySystem.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/ui/framework/Localize.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/localization/Localization.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/math/Random.hpp"

namespace SKV::Managers {

namespace {

// A text the tables do not know is shown as it was written.
std::string Resolved(const std::string& localizedString) {
  // Only a missing translation falls back to the text itself; one that exists but is empty comes
  // back empty, which DrawFormatted tests for.
  return Platform::LocalizedString(localizedString).TryTranslation().value_or(localizedString);
}

// One of the formats, drawn uniformly, with the name in its {0}; empty without either.
std::string DrawFormatted(const std::vector<std::string>& formats, const std::string& name) {
  if (formats.empty() || name.empty()) return {};
  // The pick indexes the list directly, so Range must leave out its upper bound: with 3 formats it
  // may draw 0, 1 or 2.
  const auto pick = static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(formats.size())));
  const std::string format = Resolved(formats[pick]);
  return format.empty() ? std::string() : UI::Format(format, name);
}

}  // namespace

void LocalizationManager::Register() {
  GameSystemFactory::Register(kClassName, [] { return std::make_unique<LocalizationManager>(); });
}

void LocalizationManager::Initialise(const GameManagerConfig& config) {
  LoadConfig(config.LocalizationConfig);
  LocalizationLookUp::UpdateLangIndex();
  GameSystem::Initialise(config);
}

// Clearing the asset name makes the next Asset() call load again, even when the new configuration
// names the same asset. A pointer obtained from Asset() before this call must not be used after
// it.
void LocalizationManager::LoadConfig(const LocalizationConfig& config) {
  m_config = config;
  m_asset.reset();
  m_assetName.clear();
}

void LocalizationManager::SetLanguage(const std::string& language) {
  Platform::Localization::Current().SetCurrentLanguage(language);
}

std::string LocalizationManager::GetLocalizedTerm(LocalizationLookUp::Term term) const {
  return LocalizationLookUp::Get(term);
}

const Platform::LocalizationTable* LocalizationManager::Asset() const {
  if (!m_config || m_config->LocalizeAsset.empty()) return nullptr;
  if (m_assetName != m_config->LocalizeAsset) {
    // The name is noted before the load, so a load that yields null is not tried again until
    // LoadConfig clears the name.
    m_assetName = m_config->LocalizeAsset;
    std::string error;
    m_asset = Platform::LocalizationTable::Load("localization/" + m_assetName, &error);
  }
  return m_asset.get();
}

std::string LocalizationManager::GetLocalizedString(const std::string& key) const {
  const Platform::LocalizationTable* asset = Asset();
  if (!asset) {
    Platform::Console::LogError("[LOC] Localize missing Asset");
    return {};
  }
  const int term = asset->FindTerm(key);
  const Platform::Localization& localization = Platform::Localization::Current();
  // The language code is matched first, and the language's name only when the asset has no such
  // code. A negative index means not found.
  int language = asset->FindLanguage(localization.currentLanguageCode());
  if (language < 0) language = asset->FindLanguage(localization.currentLanguage());
  const std::string* text = term >= 0 && language >= 0
                                ? asset->Text(static_cast<std::size_t>(term), static_cast<std::size_t>(language))
                                : nullptr;
  if (!text || text->empty()) {
    Platform::Console::LogError("[LOC] Localize missing translation: " + key);
    return {};
  }
  return *text;
}

std::string LocalizationManager::GetSKVStatusDescription(const std::string& status) const {
  const auto state = Platform::EnumParse<EFriendGameState>(status);
  if (!state || !m_config) return status;
  // If the list holds a state twice, the first entry wins.
  for (const FriendStatusDescription& entry : m_config->SKVGameStatus)
    if (entry.status == *state) return Resolved(entry.description);
  return status;
}

std::string LocalizationManager::GetOtherStatusDescription(const std::string& /*status*/,
                                                           const std::string& gameName) const {
  return (m_config ? Resolved(m_config->PlayingGameTerm) : std::string()) + " " + gameName;
}

std::string LocalizationManager::PlayerName() const {
  const auto* profiles = GameManager::Get<ProfileManager>();
  return profiles ? profiles->DisplayName() : std::string();
}

std::string LocalizationManager::CreatePartyInvitePushNotificationTitleText() const {
  return PlayerName() + " " + (m_config ? Resolved(m_config->PartyInviteHeader) : std::string());
}

std::string LocalizationManager::CreatePartyInvitePushNotificationBodyText() const {
  return m_config ? DrawFormatted(m_config->PartyInviteMessages, PlayerName()) : std::string();
}

std::string LocalizationManager::CreateRaceInvitePushNotificationBodyText(std::optional<std::string> username) const {
  // A username that is given but empty is not replaced by the player's name; DrawFormatted then
  // returns an empty text.
  return m_config ? DrawFormatted(m_config->RaceInviteMessages, username ? *username : PlayerName()) : std::string();
}

std::string LocalizationManager::BuildPartyStatus(const FriendData& friendData) const {
  using Presence = FriendData::PresenceStatus;
  if (!m_config || !friendData.HasPresence || !friendData.HasValidSubstatus ||
      (friendData.Status != Presence::Online && friendData.Status != Presence::Busy))
    return {};
  const IPartySystem* party = GameManager::GetPartySystem();
  // Membership is tested before size, so the player's own party is named as such even when it is
  // full.
  if (party && !friendData.BackendId.empty() && party->IsPartyMember(friendData.BackendId))
    return Resolved(m_config->PartyTerm_YourParty);
  const std::int32_t size = friendData.Substatus.PartySize;
  const std::int32_t maximum = party ? party->MaxMemberCount() : 0;
  // With a maximum of 4, sizes 2 and 3 count as in a party, 0 and 1 as solo, and 4 or more as
  // full.
  if (1 < size && size < maximum) return Resolved(m_config->PartyTerm_InParty);
  if (size < maximum) return Resolved(m_config->PartyTerm_Solo);
  return Resolved(m_config->PartyTerm_FullParty);
}

}  // namespace SKV::Managers
