#pragma once
// The profile system: public profiles of any players and the signed-in player's private
// profile, from the network when it can and from the device's cache otherwise; profile
// updates; gamer-tag lookups and suggestions; the installed games told to the back-end; and
// the store account's country published as the user property "User_Storefront". Every
// answer goes to every listener on the main thread with the request's context.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/auth/profiles/IUserProfileService.hpp"
#include "quillarc/auth/userproperty/UserPropertyFactory.hpp"
#include "quillarc/framework/INetworkConnectivityMonitor.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/framework/retry/RetryController.hpp"
#include "quillarc/framework/retry/RetryContext.hpp"
#include "quillarc/framework/retry/RetryOutcome.hpp"
#include "quillarc/framework/retry/RetryPolicy.hpp"
#include "quillarc/framework/storage/IStorageService.hpp"
#include "quillarc/services/IInstalledGamesSystem.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"

namespace Quillarc::Systems::UserProfile {

class UserProfileSystem final
    : public Framework::Systems::SystemWithListenerBase<Framework::Systems::UserProfile::IUserProfileSystemListener>,
      public Framework::Systems::UserProfile::IUserProfileSystem,
      public Framework::Systems::Authentication::IAuthenticationSystemListener,
      public Framework::Systems::InstalledGames::IInstalledGamesListener {
 public:
  using ProfileReadPreference = Framework::Systems::UserProfile::ProfileReadPreference;
  using UpdateUserProfileArgs = Framework::Services::UserProfile::UpdateUserProfileArgs;
  static constexpr const char* StorefrontPropertyKey = "Storefront";
  static constexpr const char* UserPropertyNamespace = "User";

  explicit UserProfileSystem(std::shared_ptr<Framework::INetworkConnectivityMonitor> networkMonitor);
  ~UserProfileSystem() override;

  std::string Name() const override { return "UserProfileSystem"; }
  Framework::Systems::SystemType Type() const override { return Framework::Systems::SystemType::UserProfile; }
  Framework::Systems::SystemStatus Status() const override { return Framework::Systems::SystemStatus::Available; }
  bool Initialise(Framework::Services::ServiceProviderRegistry& providerRegistry,
                  Framework::Systems::SystemRegistry& systemRegistry) override;
  void Shutdown() override;
  void Update() override;
  void PostUpdate() override;
  void Pause() override {}
  void Resume() override {}

  bool GetPublic(std::vector<std::string> userIds, ProfileReadPreference preference, std::any context) override;
  bool GetPrivate(ProfileReadPreference preference, std::any context) override;
  bool UpdateProfile(UpdateUserProfileArgs args, std::any context) override;
  bool FindUserIdByGamerTag(std::string gamerTag, std::any context) override;
  bool GenerateRandomGamerTags(std::int32_t count, std::any context) override;

  void OnStateChanged(Framework::Systems::Authentication::AuthenticationState state,
                      std::shared_ptr<const Framework::Systems::Authentication::AccountView> account) override;
  void OnGamesListUpdated(const std::set<std::string>& games) override;

 private:
  bool ServiceAvailable() const;
  bool StorageAvailable() const;
  bool Online() const;
  bool PublicNetworkRead(std::vector<std::string> ids, std::any context, bool fallback);
  bool PublicCacheRead(const std::vector<std::string>& ids, const std::any& context);
  bool PrivateNetworkRead(std::any context, bool fallback);
  bool PrivateCacheRead(const std::any& context);
  static Framework::Task<void> EndPublicAsync(UserProfileSystem* self, std::weak_ptr<int> alive,
                                              std::shared_ptr<Framework::Services::UserProfile::GetPublicUserProfilesOperation> operation,
                                              std::vector<std::string> ids, std::any context, bool fallback);
  static Framework::Task<void> EndPrivateAsync(UserProfileSystem* self, std::weak_ptr<int> alive,
                                               std::shared_ptr<Framework::Services::UserProfile::GetPrivateUserProfileOperation> operation,
                                               std::any context, bool fallback);
  static Framework::Task<void> EndUpdateAsync(UserProfileSystem* self, std::weak_ptr<int> alive,
                                              std::shared_ptr<Framework::Services::UserProfile::UpdateUserProfileOperation> operation,
                                              std::any context);
  static Framework::Task<void> EndFindAsync(UserProfileSystem* self, std::weak_ptr<int> alive,
                                            std::shared_ptr<Framework::Services::UserProfile::FindUserIdByGamerTagOperation> operation,
                                            std::any context);
  static Framework::Task<void> EndSuggestionsAsync(
      UserProfileSystem* self, std::weak_ptr<int> alive,
      std::shared_ptr<Framework::Services::UserProfile::GenerateRandomGamerTagsOperation> operation,
      std::any context);
  void AnswerPublicFailure(const std::vector<std::string>& ids, Framework::Services::UserProfile::UserProfileError error,
                           std::optional<std::string> message, const std::any& context,
                           Framework::Systems::UserProfile::ProfileDataSource source);
  void AnswerPrivate(std::shared_ptr<const Framework::Services::UserProfile::UserPrivateProfile> profile,
                     Framework::Services::UserProfile::UserProfileError error, std::optional<std::string> message,
                     const std::any& context, Framework::Systems::UserProfile::ProfileDataSource source,
                     std::int64_t freshness);
  void OnUserSignedIn(const Framework::Systems::Authentication::AccountView& account);
  void CancelAllOperations();
  void CancelStorefrontRetry();
  void ForgetPrivateProfile();
  bool KeepsPrivateProfileOf(const std::string& userId) const;
  Framework::Task<Framework::Retry::RetryOutcome<bool>> StorefrontAttemptAsync(Framework::Retry::RetryContext context,
                                                                               Framework::CancellationToken token);
  static std::int64_t Now();

  Framework::Services::ServiceProviderRegistry* _providers = nullptr;
  Framework::Systems::SystemRegistry* m_systems = nullptr;
  std::shared_ptr<Framework::Services::UserProfile::IUserProfileService> _profileService;
  Framework::Services::ServiceStatus _profileStatus = Framework::Services::ServiceStatus::Unavailable;
  std::shared_ptr<Framework::Services::Storage::IStorageService> _storageService;
  std::shared_ptr<Framework::Systems::Authentication::IAuthenticationSystem> _authenticationSystem;
  std::shared_ptr<Framework::Systems::InstalledGames::IInstalledGamesSystem> _installedGameSystem;
  std::shared_ptr<Framework::INetworkConnectivityMonitor> _networkMonitor;
  std::vector<std::shared_ptr<Framework::Services::UserProfile::GetPublicUserProfilesOperation>> _getPublicOperations;
  std::shared_ptr<Framework::Services::UserProfile::GetPrivateUserProfileOperation> _getPrivateOperation;
  std::shared_ptr<Framework::Services::UserProfile::UpdateUserProfileOperation> _updateProfileOperation;
  std::vector<std::shared_ptr<Framework::Services::UserProfile::FindUserIdByGamerTagOperation>>
      _findUserIdByGamerTagOperations;
  std::vector<std::shared_ptr<Framework::Services::UserProfile::GenerateRandomGamerTagsOperation>>
      _generateRandomGamerTagsOperations;
  std::optional<UpdateUserProfileArgs> _queuedGameListProfileUpdate;
  std::shared_ptr<Framework::Systems::UserProperty::UserPropertyFactory> _userPropertyFactory;
  std::vector<std::string> _installedGameIds;
  std::shared_ptr<Framework::Retry::RetryController<bool>> _storefrontPropertyRetry;
  std::shared_ptr<Framework::Retry::RetryPolicy> _storefrontPropertyRetryPolicy;
  // The account signed in last: another account's sign-in drops its private record.
  // The signed-in account, whose private profile alone is kept on the device; empty while
  // nobody is signed in.
  std::string m_lastAccountId;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Systems::UserProfile
