#pragma once
// The game's view of the signed-in player. Once authentication reports a signed-in account it
// fetches that account's public profile (asking again every 2 s until one arrives); a profile
// that arrives loads the player's statistics, equipped cosmetics and permission flags and
// tells every listener that the user changed. Ready from the first profile on.
//
// Answers are taken only for the account that is signed in when they arrive: a late profile
// of an account that has signed out since, or an update of somebody else's profile, is not
// cached. Neither an answer with somebody else's profile nor one that never comes leaves the
// fetch waiting for good: the first ends the outstanding request, the second times out after
// kFetchTimeoutSeconds, and the profile is asked for again. When the user really changes, the records go back to their defaults before the new
// user's are loaded, so a user without stored records never inherits (and later saves) the
// previous user's.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/core/root/ManagerRef.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/core/player/IProfileManagerListener.hpp"
#include "game/core/player/ISaveManagerListener.hpp"
#include "game/core/player/PermissionsHandler.hpp"
#include "game/core/player/PlayerStatsHandler.hpp"
#include "game/core/player/EquippedCosmeticsHandler.hpp"
#include "game/core/managers/EFriendGameState.hpp"
#include "game/core/managers/ISubStatusHandler.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/auth/UserProfileRecords.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"

namespace SKV::Managers {

class SaveManager;

class ProfileManager : public GameSystem<IProfileManagerListener>,
                       public Quillarc::Framework::Systems::UserProfile::IUserProfileSystemListener,
                       public Quillarc::Framework::Systems::Authentication::IAuthenticationSystemListener,
                       public ISaveManagerListener {
 public:
  static constexpr EManagers kManagerSlot = EManagers::ProfileManager;
  using UserPublicProfile = Quillarc::Framework::Services::UserProfile::UserPublicProfile;
  using SubStatusHandlerFactory = std::function<std::unique_ptr<ISubStatusHandler>(float refreshSeconds)>;

  static constexpr const char* FetchProfileOperationContext = "ProfileManager_FetchPublicProfile";
  static constexpr float kRefetchSeconds = 2.0f;
  // An outstanding request without an answer for this long is given up and sent again.
  static constexpr float kFetchTimeoutSeconds = 10.0f;
  static constexpr const char* kDefaultDisplayName = "Aerorig Racer";

  // The presence publisher comes from the party part of the game; without a factory there is none.
  static void SetSubStatusHandlerFactory(SubStatusHandlerFactory factory);

  ProfileManager();
  ~ProfileManager() override;

  void Initialise(const GameManagerConfig& config) override;
  void Update() override;
  void OnApplicationPause(bool pause) override;
  void OnApplicationQuit() override;
  void Shutdown() override;

  // --- profile ----------------------------------------------------------------------------
  bool TryGetProfile(const UserPublicProfile*& profile) const;
  std::string UserId() const;
  std::string BackendId() const;
  std::string AvatarId() const;
  std::string DisplayName() const;
  std::string Tier() const;
  // 17, then h * 31 + byte over the UTF-8 bytes of the NFC form of the user id (32-bit wrap).
  std::int32_t UserIdSimpleHash() const;
  static std::int32_t UserIdSimpleHash(const std::optional<std::string>& userId);
  EFriendGameState GetLastUpdatedState() const;
  void RequestCurrentProfile();
  bool IsFetchingProfile() const noexcept { return _isFetchingProfile; }

  // --- statistics ---------------------------------------------------------------------------
  PlayerStatsHandler::StatsCollection& GetStats() { return _statsHandler.Collection(); }
  void UpdateStat(EPlayerStats stat, float value, bool saveChanges);
  // Saves the statistics through the save manager.
  void SaveStats();

  // --- cosmetics and permissions ------------------------------------------------------------------
  EquippedCosmetics& GetEquippedCosmetics() { return _equippedCosmeticsHandler.Cosmetics(); }
  template <typename T>
  void UpdateEquippedCosmetic(const T& cosmeticType, bool saveChanges);
  bool GetCameraPermissionFlag() const { return _permissionsHandler.HasAskedForCameraPermission; }
  bool GetPushPermissionFlag() const { return _permissionsHandler.HasAskedForPushPermission; }
  void SetCameraPermissionFlag(bool value);
  void SetPushPermissionFlag(bool value);

  // --- services listeners ---------------------------------------------------------------------
  void OnGetPublicCompleted(std::shared_ptr<const Quillarc::Framework::Services::UserProfile::PublicProfilesResult> result,
                            Quillarc::Framework::Systems::UserProfile::UserProfileError error,
                            std::optional<std::string> message, std::any context,
                            Quillarc::Framework::Systems::UserProfile::ProfileDataSource source,
                            std::int64_t freshnessTimestampUtc) override;
  void OnUpdateProfileCompleted(
      std::shared_ptr<const Quillarc::Framework::Services::UserProfile::UpdateUserProfileResult> result,
      Quillarc::Framework::Systems::UserProfile::UserProfileError error, std::optional<std::string> message,
      std::any context) override;
  void OnStateChanged(Quillarc::Framework::Systems::Authentication::AuthenticationState state,
                      std::shared_ptr<const Quillarc::Framework::Systems::Authentication::AccountView> account) override;
  void OnLoaded(ISaveable* saveable) override;

 private:
  void LookUpServices();
  std::optional<std::string> CurrentAccountId() const;
  void CacheProfile(const UserPublicProfile& profile);
  void NotifyEquippedCosmeticsLoaded();

  std::shared_ptr<Quillarc::Framework::Systems::UserProfile::IUserProfileSystem> _userProfileSystemHandler;
  std::shared_ptr<Quillarc::Framework::Systems::Authentication::IAuthenticationSystem> _authenticationSystem;
  std::optional<UserPublicProfile> _userProfile;
  float _refetchProfileTimer = 0.0f;
  bool _isFetchingProfile = false;
  float _fetchElapsedSeconds = 0.0f;  // how long the outstanding request has waited
  std::optional<std::string> _requestedUserId;  // whose profile the outstanding request asks for
  std::optional<std::string> _recordsUserId;    // whose records are in memory
  std::unique_ptr<ISubStatusHandler> _substatusHandler;
  PlayerStatsHandler _statsHandler;
  EquippedCosmeticsHandler _equippedCosmeticsHandler;
  PermissionsHandler _permissionsHandler;
  ManagerRef<SaveManager> _saveManager;
};

}  // namespace SKV::Managers

#include "game/core/player/SaveManager.hpp"
#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

template <typename T>
void ProfileManager::UpdateEquippedCosmetic(const T& cosmeticType, bool saveChanges) {
  _equippedCosmeticsHandler.UpdateCosmetic(cosmeticType);
  if constexpr (std::is_same_v<T, CharacterItem::CHARACTER>)
    Listeners().template Dispatch<&IProfileManagerListener::EquippedCharacterChanged>();
  else if constexpr (std::is_same_v<T, ShipItem::SHIP>)
    Listeners().template Dispatch<&IProfileManagerListener::EquippedShipChanged>();
  else if constexpr (std::is_same_v<T, TrailItem::TRAIL>)
    Listeners().template Dispatch<&IProfileManagerListener::EquippedTrailChanged>();
  else if constexpr (std::is_same_v<T, std::vector<EmoteItem::EMOTE>> ||
                     std::is_same_v<T, std::vector<std::shared_ptr<const EmoteItem>>>)
    Listeners().template Dispatch<&IProfileManagerListener::EquippedEmotesChanged>();
  Listeners().template Dispatch<&IProfileManagerListener::EquippedCosmeticsChanged>();
  if (saveChanges && _saveManager) _saveManager->Save(_equippedCosmeticsHandler.Cosmetics());
}

}  // namespace SKV::Managers
