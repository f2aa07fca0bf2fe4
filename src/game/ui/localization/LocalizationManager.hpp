#pragma once
// The game system through which screens and managers get texts in the player's language: the
// interface's fixed terms, friends' status lines and the texts of the party and race invite
// pushes. The translations live in the engine's language sources.

#include <memory>
#include <optional>
#include <string>

#include "game/core/managers/IFriendManager.hpp"
#include "game/core/managers/ILocalizationManager.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/core/root/ManagerConfigs.hpp"

namespace Platform {
class LocalizationTable;
}

namespace SKV::Managers {

class ILocalizationManagerListener {
 public:
  virtual ~ILocalizationManagerListener() = default;
};

class LocalizationManager : public GameSystem<ILocalizationManagerListener>, public ILocalizationManager {
 public:
  static constexpr const char* kClassName = "SKV.Managers.LocalizationManager";
  static void Register();

  void Initialise(const GameManagerConfig& config) override;
  void LoadConfig(const LocalizationConfig& config);
  // By the language's name ("French") or code.
  void SetLanguage(const std::string& language);

  std::string GetLocalizedTerm(LocalizationLookUp::Term term) const override;
  // A key of the configured language asset; empty (logged) without the asset or a translation.
  std::string GetLocalizedString(const std::string& key) const;

  // `status` names an EFriendGameState; anything else, or a state without a description,
  // comes back as it is.
  std::string GetSKVStatusDescription(const std::string& status) const;
  std::string GetOtherStatusDescription(const std::string& status, const std::string& gameName) const;
  std::string CreatePartyInvitePushNotificationTitleText() const;
  std::string CreatePartyInvitePushNotificationBodyText() const;
  // Without a name the player's own is used.
  std::string CreateRaceInvitePushNotificationBodyText(std::optional<std::string> username = std::nullopt) const;
  std::string BuildPartyStatus(const FriendData& friendData) const;

 private:
  std::string PlayerName() const;
  const Platform::LocalizationTable* Asset() const;

  std::optional<LocalizationConfig> m_config;
  mutable std::shared_ptr<const Platform::LocalizationTable> m_asset;  // LocalizeAsset, read once
  mutable std::string m_assetName;
};

}  // namespace SKV::Managers
