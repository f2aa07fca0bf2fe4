#include "quillarc/accounts/userproperty/UserPropertySystem.hpp"

#include <algorithm>
#include <set>

#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"

namespace Quillarc::Framework::Systems::UserProperty {

using Authentication::AuthenticationState;
using Services::ServiceStatus;
using Services::UserProperty::IUserPropertyService;

namespace {

constexpr const char* kGamesNamespace = "Games";
constexpr const char* kInstalledListKey = "InstalledList";

// A key of the server's answer that belongs to the factory, without the namespace; none when
// it is another factory's.
std::optional<std::string> OwnKey(const IUserPropertyFactory& factory, const std::string& key) {
  const std::string prefix = factory.Namespace();
  if (prefix.empty()) return key;
  if (key.rfind(prefix, 0) != 0) return std::nullopt;
  return key.substr(prefix.size());
}

}  // namespace

UserPropertySystem::UserPropertySystem(DevicePropertiesSource deviceProperties, Clock clock)
    : _gamePropertyFactory(std::make_shared<UserPropertyFactory>(kGamesNamespace, false)),
      _deviceProperties(deviceProperties ? std::move(deviceProperties) : DevicePropertiesSource([] {
        return DeviceProperties{};
      })),
      _clock(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {}

bool UserPropertySystem::Initialise(Services::ServiceProviderRegistry& providerRegistry,
                                    SystemRegistry& systemRegistry) {
  _authenticationSystem = systemRegistry.GetSystemWithInterface<Authentication::IAuthenticationSystem>();
  if (!_authenticationSystem) {
    Log::Error(this, "AuthenticationSystem is not available");
    return false;
  }
  _authenticationSystem->AddListener(this);
  _userProfileSystem = systemRegistry.GetSystemWithInterface<UserProfile::IUserProfileSystem>();
  if (!_userProfileSystem) {
    Log::Error(this, "User Profile System is not available");
    return false;
  }
  _userProfileSystem->AddListener(this);
  ScheduleSoon();
  for (const auto& provider : providerRegistry.GetProvidersFor<IUserPropertyService>(false))
    if ((_userService = provider->GetService<IUserPropertyService>())) break;
  if (!_userService) {
    Log::Error(this, "User Property System has no user property service provider");
    return false;
  }
  return true;
}

void UserPropertySystem::Shutdown() {
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
  if (_userProfileSystem) _userProfileSystem->RemoveListener(this);
  if (auto update = std::exchange(_updateOperation, nullptr)) update->Cancel();
  if (auto sync = std::exchange(_syncOperation, nullptr)) sync->Cancel();
}

void UserPropertySystem::Update() {
  SystemStatus status = _userService && _userService->Status() == ServiceStatus::Available ? SystemStatus::Available
                                                                                           : SystemStatus::Unavailable;
  if (status != _status) {
    _status = status;
    Listeners().Dispatch<&IUserPropertySystemListener::OnStatusChanged>(status);
    if (status == SystemStatus::Available) ScheduleSoon();
  }
  if (_updateOperation && _updateOperation->Status() != AsyncOperationStatus::InProgress) {
    auto finished = std::exchange(_updateOperation, nullptr);
    bool success = finished->Status() == AsyncOperationStatus::Success;
    auto result = finished->Result();
    std::shared_ptr<const IUserPropertyResults> values = success && result ? result->Value() : nullptr;
    Listeners().Dispatch<&IUserPropertySystemListener::OnUserPropertiesSynced>(success, values);
    if (success && values) ApplyResults(*values);
  }
  if (!_updateOperation && _status == SystemStatus::Available && Now() - _lastRefreshRequest >= AutoRefreshWindow) {
    RequestUpdate();
    _lastRefreshRequest = Now();
  }
}

bool UserPropertySystem::AddUserPropertyFactory(std::shared_ptr<IUserPropertyFactory> factory) {
  if (!factory || std::find(_propertyFactories.begin(), _propertyFactories.end(), factory) != _propertyFactories.end())
    return false;
  factory->UpdateSyncedProperties(_serverCustomProperties);
  _propertyFactories.push_back(std::move(factory));
  ScheduleSoon();
  return true;
}

std::shared_ptr<IUserPropertyFactory> UserPropertySystem::GetUserPropertyFactory(
    const std::string& factoryNamespace) const {
  for (const auto& factory : _propertyFactories)
    if (factory->Namespace() == factoryNamespace + "_") return factory;
  return nullptr;
}

bool UserPropertySystem::RemoveUserPropertyFactory(const std::shared_ptr<IUserPropertyFactory>& factory) {
  auto it = std::find(_propertyFactories.begin(), _propertyFactories.end(), factory);
  if (it == _propertyFactories.end()) return false;
  _propertyFactories.erase(it);
  return true;
}

void UserPropertySystem::UpdateUserPropertiesAsync() {
  if (_userService && _status == SystemStatus::Available && _hasSyncedCustomProperties && RequestUpdate()) return;
  Listeners().Dispatch<&IUserPropertySystemListener::OnUserPropertiesSynced>(
      false, std::shared_ptr<const IUserPropertyResults>());
}

bool UserPropertySystem::RequestUpdate() {
  if (!_userService) return false;
  bool anyDirty = std::any_of(_propertyFactories.begin(), _propertyFactories.end(),
                              [](const auto& factory) { return factory->HasModifiedProperties(); });
  if (_defaultPropertiesSynced && !anyDirty) return false;
  if (auto running = std::exchange(_updateOperation, nullptr)) running->Cancel();

  PropertyMap custom;
  bool recompute = false;
  for (const auto& factory : _propertyFactories) {
    PropertyMap modified = factory->GetModifiedProperties();
    if (modified.empty()) continue;
    recompute |= factory->Recompute();
    for (auto& [key, value] : modified) custom[key] = std::move(value);
  }
  std::optional<PropertyMap> defaults;
  if (!_defaultPropertiesSynced) {
    DeviceProperties device = _deviceProperties();
    defaults = PropertyMap{{"platform", device.Platform}, {"language", device.Language}, {"version", device.Version}};
    // No token yet: the key is left out rather than sent with a stand-in value.
    if (device.PushToken && !device.PushToken->empty()) (*defaults)["pushTokenAndroid"] = *device.PushToken;
  }
  auto operation = _userService->UpdateUserPropertiesAsync(std::move(defaults), std::move(custom), recompute);
  if (!operation) return false;
  _updateOperation = AsyncOperationRunExtensions::Run(std::move(operation));
  _lastRefreshRequest = Now();
  return true;
}

void UserPropertySystem::ApplyResults(const IUserPropertyResults& results) {
  _defaultPropertiesSynced = true;
  for (const auto& factory : _propertyFactories) {
    const auto& properties = factory->GetProperties();
    for (const auto& key : results.SetProperties())
      if (auto own = OwnKey(*factory, key))
        if (auto it = properties.find(*own); it != properties.end()) it->second->SetIsDirty(false);
    for (const auto& key : results.FailedProperties())
      if (auto own = OwnKey(*factory, key))
        if (auto it = properties.find(*own); it != properties.end()) {
          Log::Error(this, "Properties Sync Update: " + *own);
          it->second->SetIsValid(false);
        }
  }
}

bool UserPropertySystem::RequestSync() {
  if (!_userService || _status != SystemStatus::Available || _hasSyncedCustomProperties || _syncOperation) return false;
  auto operation = _userService->SyncUserPropertiesAsync();
  if (!operation) return false;
  _syncOperation = AsyncOperationRunExtensions::Run(std::move(operation));
  RunSyncAsync(_syncOperation);
  return true;
}

Task<void> UserPropertySystem::RunSyncAsync(
    std::shared_ptr<Services::UserProperty::UserPropertySyncOperationCancellable> operation) {
  auto self = shared_from_this();
  try {
    auto task = operation->GetTask();
    auto result = co_await task;
    // A sync that a sign-out dropped meanwhile fills nothing.
    if (operation == _syncOperation && operation->Status() == AsyncOperationStatus::Success && result &&
        result->Value()) {
      _serverCustomProperties = result->Value()->CustomProperties();
      _hasSyncedCustomProperties = true;
      for (const auto& factory : _propertyFactories) factory->UpdateSyncedProperties(_serverCustomProperties);
    }
  } catch (const std::exception& failure) {
    Log::Debug(this, std::string("Failed to Sync user properties: ") + failure.what());
  }
  if (operation == _syncOperation) _syncOperation.reset();
}

void UserPropertySystem::OnStateChanged(AuthenticationState state,
                                        std::shared_ptr<const Authentication::AccountView>) {
  if (state == AuthenticationState::Authenticated) {
    RequestSync();
    _gamePropertyFactory = std::make_shared<UserPropertyFactory>(kGamesNamespace, false);
    AddUserPropertyFactory(_gamePropertyFactory);
    return;
  }
  ResetForSignIn();
}

void UserPropertySystem::ResetForSignIn() {
  _serverCustomProperties.reset();
  _hasSyncedCustomProperties = false;
  _propertyFactories.clear();
  ScheduleSoon();
  _defaultPropertiesSynced = false;
  if (auto update = std::exchange(_updateOperation, nullptr)) update->Cancel();
  if (auto sync = std::exchange(_syncOperation, nullptr)) sync->Cancel();
}

void UserPropertySystem::OnServiceStatusChanged(ServiceStatus status) {
  if (status == ServiceStatus::Unavailable || !_authenticationSystem || !_userProfileSystem) return;
  auto account = _authenticationSystem->CurrentActiveAccount();
  if (!account) return;
  if (!_userProfileSystem->GetPublic({account->Id()}, UserProfile::ProfileReadPreference::Auto,
                                     std::any(static_cast<const void*>(this))))
    Log::Error(this, "Failed to start fetching user public profile to grab user game list");
}

void UserPropertySystem::OnGetPublicCompleted(std::shared_ptr<const Services::UserProfile::PublicProfilesResult> result,
                                              UserProfile::UserProfileError error, std::optional<std::string> message,
                                              std::any context, UserProfile::ProfileDataSource, std::int64_t) {
  const auto* sender = std::any_cast<const void*>(&context);
  if (!sender || *sender != static_cast<const void*>(this)) return;
  if (error != UserProfile::UserProfileError::None) {
    Log::Error(this, "Failed to fetch user profile for game list: {0} {1}", error, message.value_or(""));
    return;
  }
  if (!result) return;
  if (!result->NotFound.empty()) {
    Log::Error(this, "Failed to fetch user profile for game list: User profile was not found");
    return;
  }
  if (result->Profiles && !result->Profiles->empty()) ApplyInstalledGames(result->Profiles->front());
}

void UserPropertySystem::OnUpdateProfileCompleted(
    std::shared_ptr<const Services::UserProfile::UpdateUserProfileResult> result, UserProfile::UserProfileError error,
    std::optional<std::string>, std::any) {
  if (error != UserProfile::UserProfileError::None || !result || !result->Public) return;
  ApplyInstalledGames(*result->Public);
}

void UserPropertySystem::ApplyInstalledGames(const Services::UserProfile::UserPublicProfile& profile) {
  std::set<std::string> installed;
  for (const auto& game : profile.InstalledGames()) installed.insert(game.GameId);
  std::set<std::string> recorded;
  for (const auto& [id, game] : _gamePropertyData.Games) recorded.insert(id);
  // A game swapped for another keeps the count: the set of games decides, not its size.
  if (installed == recorded) return;
  _gamePropertyData.Games.clear();
  for (const auto& game : profile.InstalledGames()) _gamePropertyData.Games[game.GameId] = game;
  _gamePropertyFactory->AddProperty(kInstalledListKey, _gamePropertyData.ToJson());
}

}  // namespace Quillarc::Framework::Systems::UserProperty
