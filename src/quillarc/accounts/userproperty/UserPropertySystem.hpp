#pragma once
// Keeps the signed-in player's properties in step with the live-operations service. It sends
// two kinds through one service call: the default properties that describe the device and
// the services layer (until the server has accepted them once per sign-in), and the custom
// properties that other systems publish through property factories, one namespace each. It
// owns the "Games" factory, whose "InstalledList" carries the player's installed games from
// their public profile. An update runs about a second after a factory arrives and then every
// minute while something is left to send. Main thread only.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/auth/IUserPropertySystem.hpp"
#include "quillarc/auth/userproperty/UserPropertyFactory.hpp"
#include "quillarc/auth/userproperty/UserPropertyGames.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"

namespace Quillarc::Framework::Systems::UserProperty {

// What the default properties say of the device: the engine's platform name, the device
// language, the services layer's version, and the push token once there is one.
struct DeviceProperties {
  std::string Platform = "Android";
  std::string Language;
  std::string Version = "2.0.4";
  std::optional<std::string> PushToken;
};

class UserPropertySystem final : public SystemWithListenerBase<IUserPropertySystemListener>,
                                 public IUserPropertySystem,
                                 public Authentication::IAuthenticationSystemListener,
                                 public UserProfile::IUserProfileSystemListener,
                                 public std::enable_shared_from_this<UserPropertySystem> {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Clock = std::function<TimePoint()>;
  using DevicePropertiesSource = std::function<DeviceProperties()>;

  static constexpr std::chrono::seconds AutoRefreshWindow{60};

  explicit UserPropertySystem(DevicePropertiesSource deviceProperties = {}, Clock clock = {});

  std::string Name() const override { return "UserPropertySystem"; }
  SystemType Type() const override { return SystemType::UserProperty; }
  SystemStatus Status() const override { return _status; }
  bool Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) override;
  void Shutdown() override;
  void Update() override;
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  bool AddUserPropertyFactory(std::shared_ptr<IUserPropertyFactory> factory) override;
  std::shared_ptr<IUserPropertyFactory> GetUserPropertyFactory(const std::string& factoryNamespace) const override;
  bool RemoveUserPropertyFactory(const std::shared_ptr<IUserPropertyFactory>& factory) override;
  void UpdateUserPropertiesAsync() override;

  void OnStateChanged(Authentication::AuthenticationState state,
                      std::shared_ptr<const Authentication::AccountView> account) override;
  void OnServiceStatusChanged(Services::ServiceStatus status) override;
  void OnGetPublicCompleted(std::shared_ptr<const Services::UserProfile::PublicProfilesResult> result,
                            UserProfile::UserProfileError error, std::optional<std::string> message, std::any context,
                            UserProfile::ProfileDataSource source, std::int64_t freshnessTimestampUtc) override;
  void OnUpdateProfileCompleted(std::shared_ptr<const Services::UserProfile::UpdateUserProfileResult> result,
                                UserProfile::UserProfileError error, std::optional<std::string> message,
                                std::any context) override;

 private:
  bool RequestUpdate();
  bool RequestSync();
  Task<void> RunSyncAsync(std::shared_ptr<Services::UserProperty::UserPropertySyncOperationCancellable> operation);
  void ApplyResults(const IUserPropertyResults& results);
  void ApplyInstalledGames(const Services::UserProfile::UserPublicProfile& profile);
  void ResetForSignIn();
  void ScheduleSoon() { _lastRefreshRequest = Now() - AutoRefreshWindow + std::chrono::seconds(1); }
  TimePoint Now() const { return _clock(); }

  SystemStatus _status = SystemStatus::Unavailable;
  std::shared_ptr<Services::UserProperty::IUserPropertyService> _userService;
  std::vector<std::shared_ptr<IUserPropertyFactory>> _propertyFactories;
  std::shared_ptr<Services::UserProperty::UserPropertyUpdateOperationCancellable> _updateOperation;
  std::shared_ptr<Services::UserProperty::UserPropertySyncOperationCancellable> _syncOperation;
  TimePoint _lastRefreshRequest{};
  bool _defaultPropertiesSynced = false;
  std::shared_ptr<Authentication::IAuthenticationSystem> _authenticationSystem;
  std::shared_ptr<UserProfile::IUserProfileSystem> _userProfileSystem;
  std::shared_ptr<UserPropertyFactory> _gamePropertyFactory;
  UserPropertyGames _gamePropertyData;
  bool _hasSyncedCustomProperties = false;
  std::optional<PropertyMap> _serverCustomProperties;
  DevicePropertiesSource _deviceProperties;
  Clock _clock;
};

}  // namespace Quillarc::Framework::Systems::UserProperty
