/*
 * Answers profile requests from the network or from the device's copy and tells listeners the
 * outcome. A started request is kept in a slot or list so it can be cancelled; its End coroutine
 * takes it out again, stores any profiles that arrived and dispatches the answer. These coroutines
 * hold a weak handle to m_alive and stop once the system is gone. Sign-in cancels running
 * requests, reads the player's profiles and polls for the storefront country, while installed-game
 * changes wait for PostUpdate. m_lastAccountId decides whose private profile may be stored.
 */
#include "quillarc/social/profile/UserProfileSystem.hpp"

#include <algorithm>
#include <chrono>

#include "quillarc/auth/IUserPropertySystem.hpp"
#include "quillarc/economy/IStorefrontCountry.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/framework/retry/RetryRunner.hpp"
#include "quillarc/social/profile/ProfileCache.hpp"

namespace Quillarc::Systems::UserProfile {

using Framework::Log;
using Framework::NetworkConnectivityStatus;
using Framework::Services::ServiceStatus;
using Framework::Systems::Authentication::AuthenticationState;
using Framework::Systems::UserProfile::ProfileDataSource;
using Listener = Framework::Systems::UserProfile::IUserProfileSystemListener;
namespace Profiles = Framework::Services::UserProfile;
using Profiles::UserProfileError;
using PublicResult = std::shared_ptr<const Profiles::PublicProfilesResult>;

UserProfileSystem::UserProfileSystem(std::shared_ptr<Framework::INetworkConnectivityMonitor> networkMonitor)
    : _networkMonitor(std::move(networkMonitor)),
      _userPropertyFactory(
          std::make_shared<Framework::Systems::UserProperty::UserPropertyFactory>(UserPropertyNamespace, true)),
      _storefrontPropertyRetryPolicy(std::make_shared<Framework::Retry::RetryPolicy>()) {
  // Polls at a fixed pace: with a factor of 1.0 the next wait is 1000 ms × 1.0 = 1000 ms again, so
  // 60 attempts cover about a minute.
  _storefrontPropertyRetryPolicy->SetMaxAttempts(60);
  _storefrontPropertyRetryPolicy->SetInitialDelay(std::chrono::milliseconds(1000));
  _storefrontPropertyRetryPolicy->SetBackoffFactor(1.0);
  // The attempts use the property factory and the system registry without a lock, so both the work
  // and its completion are asked to stay on the current thread.
  _storefrontPropertyRetryPolicy->SetOperationThread(Framework::Retry::RetryExecutionThread::CurrentThread);
  _storefrontPropertyRetryPolicy->SetCompletionThread(Framework::Retry::RetryExecutionThread::CurrentThread);
}

// The retry's callback captures this, so it is cancelled before the members go. The End coroutines
// are covered by the weak handle to m_alive instead.
UserProfileSystem::~UserProfileSystem() { CancelStorefrontRetry(); }

// Whole seconds, the unit of the cache's timestamps, so the two can be compared. The fraction is
// dropped: 1999 ms counts as 1.
std::int64_t UserProfileSystem::Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool UserProfileSystem::ServiceAvailable() const {
  return _profileService && _profileService->Status() == ServiceStatus::Available;
}
bool UserProfileSystem::StorageAvailable() const {
  return _storageService && _storageService->Status() == ServiceStatus::Available;
}
// Without a monitor the state is unknown and counts as online, so the request is tried. Just a
// definite Offline holds it back.
bool UserProfileSystem::Online() const {
  return !_networkMonitor || _networkMonitor->CurrentStatus() != NetworkConnectivityStatus::Offline;
}

// --- life cycle -------------------------------------------------------------------------------------

bool UserProfileSystem::Initialise(Framework::Services::ServiceProviderRegistry& providerRegistry,
                                   Framework::Systems::SystemRegistry& systemRegistry) {
  _providers = &providerRegistry;
  m_systems = &systemRegistry;
  // The first provider that returns the service wins. The assignment inside the condition leaves
  // the pointer null when none does.
  for (const auto& provider : providerRegistry.GetProvidersFor<Profiles::IUserProfileService>(false))
    if ((_profileService = provider->GetService<Profiles::IUserProfileService>())) break;
  for (const auto& provider : providerRegistry.GetProvidersFor<Framework::Services::Storage::IStorageService>(false))
    if ((_storageService = provider->GetService<Framework::Services::Storage::IStorageService>())) break;
  // One of the two is enough: storage alone still serves cached reads, and the profile service
  // alone still serves network reads, which are then not kept.
  if (!_profileService && !_storageService) {
    Log::Error(this, "Initialise: Neither IUserProfileService nor IStorageService is available.");
    return false;
  }
  _authenticationSystem =
      systemRegistry.GetSystemWithInterface<Framework::Systems::Authentication::IAuthenticationSystem>();
  if (!_authenticationSystem) {
    Log::Error(this, "Initialise: AuthenticationSystem is unavailable.");
    return false;
  }
  _installedGameSystem =
      systemRegistry.GetSystemWithInterface<Framework::Systems::InstalledGames::IInstalledGamesSystem>();
  if (!_installedGameSystem) {
    // A system that is not registered listens to nobody.
    Log::Error(this, "Initialise: InstalledGamesSystem is unavailable.");
    _authenticationSystem.reset();
    return false;
  }
  _authenticationSystem->AddListener(this);
  _installedGameSystem->AddListener(this);
  // A run that ended with someone signed in never signed them out: their e-mail goes now.
  if (_storageService) ProfileCache::RemoveAllPrivate(*_storageService);
  return true;
}

void UserProfileSystem::Shutdown() {
  // The listeners go first, so a sign-in or a game-list event cannot start new requests while the
  // running ones are being cancelled.
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
  if (_installedGameSystem) _installedGameSystem->RemoveListener(this);
  CancelAllOperations();
  CancelStorefrontRetry();
}

void UserProfileSystem::Update() {
  if (!_profileService) return;
  const ServiceStatus status = _profileService->Status();
  // The status is polled, so a change that reverts between two updates goes unnoticed. The new
  // value is stored before the dispatch, which keeps one change from being announced twice.
  if (status == _profileStatus) return;
  _profileStatus = status;
  Listeners().Dispatch<&Listener::OnServiceStatusChanged>(status);
}

void UserProfileSystem::PostUpdate() {
  // One profile update runs at a time, so the queued list waits here until the slot is free.
  if (!ServiceAvailable() || !_queuedGameListProfileUpdate || _updateProfileOperation) return;
  // UpdateProfile gets a copy, and the queue is cleared after the request has started. A refused
  // update stays queued and is tried again at the next PostUpdate.
  if (UpdateProfile(*_queuedGameListProfileUpdate, std::any())) {
    Log::Debug(this, "Updating user game list profile");
    _queuedGameListProfileUpdate.reset();
  }
}

// --- public profiles ---------------------------------------------------------------------------------

bool UserProfileSystem::GetPublic(std::vector<std::string> userIds, ProfileReadPreference preference,
                                  std::any context) {
  // Network means the back-end or an error, and Cache means the device alone. The remaining
  // preference tries the network with the device as fallback, and goes straight to the device
  // while the service is down.
  if (preference == ProfileReadPreference::Network) return PublicNetworkRead(std::move(userIds), std::move(context), false);
  if (preference == ProfileReadPreference::Cache || !ServiceAvailable()) return PublicCacheRead(userIds, context);
  return PublicNetworkRead(std::move(userIds), std::move(context), true);
}

void UserProfileSystem::AnswerPublicFailure(const std::vector<std::string>& ids, UserProfileError error,
                                            std::optional<std::string> message, const std::any& context,
                                            ProfileDataSource source) {
  // Profiles stays unset on failure and NotFound holds all the ids: asking for a and b gives
  // NotFound [a, b]. A cache read that finds nobody differs by having an empty Profiles list and
  // no error.
  auto result = std::make_shared<Profiles::PublicProfilesResult>();
  result->NotFound = ids;
  Listeners().Dispatch<&Listener::OnGetPublicCompleted>(PublicResult(result), error, message, context, source, Now());
}

bool UserProfileSystem::PublicNetworkRead(std::vector<std::string> ids, std::any context, bool fallback) {
  if (ServiceAvailable() && Online()) {
    // The service gets a copy of the ids, because the coroutine needs them again for a failure
    // answer or a fallback read.
    auto operation = _profileService->GetPublic(ids);
    if (operation) {
      // Listed before the coroutine starts to wait, so an operation that has already finished is
      // still found and erased.
      _getPublicOperations.push_back(operation);
      EndPublicAsync(this, m_alive, operation, std::move(ids), std::move(context), fallback);
      return true;
    }
  }
  // With a fallback, the return value and the answer are those of the cache read. Without one,
  // listeners hear the error before this returns false.
  if (fallback) return PublicCacheRead(ids, context);
  AnswerPublicFailure(ids, UserProfileError::Unavailable, "Service unavailable", context, ProfileDataSource::Network);
  return false;
}

Framework::Task<void> UserProfileSystem::EndPublicAsync(
    UserProfileSystem* self, std::weak_ptr<int> alive,
    std::shared_ptr<Profiles::GetPublicUserProfilesOperation> operation, std::vector<std::string> ids,
    std::any context, bool fallback) {
  auto result = co_await operation;
  // Comes before any use of self, which may have been destroyed during the wait.
  if (!alive.lock()) co_return;
  std::erase(self->_getPublicOperations, operation);
  std::optional<std::string> failure;
  try {
    if (result->IsSuccess()) {
      const PublicResult& value = result->Value();
      // Stored before the dispatch, so a listener that reads the cache from its handler finds the
      // new profiles.
      if (value && value->Profiles && self->_storageService) {
        const std::int64_t now = Now();
        for (const auto& profile : *value->Profiles) ProfileCache::WritePublic(*self->_storageService, profile, now);
      }
      self->Listeners().Dispatch<&Listener::OnGetPublicCompleted>(value, UserProfileError::None,
                                                                  std::optional<std::string>(), context,
                                                                  ProfileDataSource::Network, Now());
      co_return;
    }
    // With a fallback the network's error is not passed on: the cache read gives the answer, and
    // its source tells listeners where the data came from.
    if (fallback) {
      self->PublicCacheRead(ids, context);
    } else {
      self->AnswerPublicFailure(ids, result->Error(), result->ErrorMessage(), context, ProfileDataSource::Network);
    }
    co_return;
  } catch (...) {
    // The handler just keeps the message; the fallback read or the failure answer runs after it,
    // outside the catch block.
    failure = Framework::ExceptionMessage(std::current_exception());
  }
  if (fallback) {
    self->PublicCacheRead(ids, context);
    co_return;
  }
  Log::Error(self, "GetPublic(Network) failed: {0}", *failure);
  self->AnswerPublicFailure(ids, UserProfileError::Unknown, failure, context, ProfileDataSource::Network);
}

bool UserProfileSystem::PublicCacheRead(const std::vector<std::string>& ids, const std::any& context) {
  if (!StorageAvailable()) {
    AnswerPublicFailure(ids, UserProfileError::Unavailable, "Service unavailable", context, ProfileDataSource::Cache);
    return false;
  }
  auto result = std::make_shared<Profiles::PublicProfilesResult>();
  result->Profiles.emplace();
  std::optional<std::int64_t> oldest;
  // An id with no readable record goes to NotFound and the loop carries on, so a partial hit is
  // still a success. An id given twice is answered twice.
  for (const std::string& id : ids) {
    auto entry = ProfileCache::ReadPublic(*_storageService, id);
    if (!entry) {
      result->NotFound.push_back(id);
      continue;
    }
    result->Profiles->push_back(std::move(entry->Profile));
    // The answer is as fresh as its oldest profile: records stamped 500 and 300 give min(500, 500)
    // = 500 and then min(500, 300) = 300. Ids that were not found do not count.
    oldest = std::min(oldest.value_or(entry->TimestampUtc), entry->TimestampUtc);
  }
  // When no id was found there is no oldest stamp, and the current time is sent instead.
  Listeners().Dispatch<&Listener::OnGetPublicCompleted>(PublicResult(result), UserProfileError::None,
                                                        std::optional<std::string>(), context, ProfileDataSource::Cache,
                                                        oldest.value_or(Now()));
  return true;
}

// --- the private profile -----------------------------------------------------------------------------

bool UserProfileSystem::GetPrivate(ProfileReadPreference preference, std::any context) {
  // There is one slot, unlike the list for public reads. A second request is refused through the
  // return value, with no call to the listeners.
  if (_getPrivateOperation) {
    Log::Error(this, "GetPrivate: request already in progress.");
    return false;
  }
  if (preference == ProfileReadPreference::Network) return PrivateNetworkRead(std::move(context), false);
  if (preference == ProfileReadPreference::Cache || !ServiceAvailable()) return PrivateCacheRead(context);
  return PrivateNetworkRead(std::move(context), true);
}

void UserProfileSystem::AnswerPrivate(std::shared_ptr<const Profiles::UserPrivateProfile> profile,
                                      UserProfileError error, std::optional<std::string> message,
                                      const std::any& context, ProfileDataSource source, std::int64_t freshness) {
  Listeners().Dispatch<&Listener::OnGetPrivateCompleted>(profile, error, message, context, source, freshness);
}

bool UserProfileSystem::PrivateNetworkRead(std::any context, bool fallback) {
  if (ServiceAvailable() && Online()) {
    if (auto operation = _profileService->GetPrivate()) {
      // The slot is filled before the coroutine starts to wait, so an operation that has already
      // finished can still clear it.
      _getPrivateOperation = operation;
      EndPrivateAsync(this, m_alive, operation, std::move(context), fallback);
      return true;
    }
  }
  if (fallback) return PrivateCacheRead(context);
  AnswerPrivate(nullptr, UserProfileError::Unavailable, "Service unavailable", context, ProfileDataSource::Network,
                Now());
  return false;
}

Framework::Task<void> UserProfileSystem::EndPrivateAsync(
    UserProfileSystem* self, std::weak_ptr<int> alive,
    std::shared_ptr<Profiles::GetPrivateUserProfileOperation> operation, std::any context, bool fallback) {
  auto result = co_await operation;
  if (!alive.lock()) co_return;
  // The slot is free before a fallback's cache read answers.
  if (self->_getPrivateOperation == operation) self->_getPrivateOperation.reset();
  std::optional<std::string> failure;
  try {
    if (result->IsSuccess()) {
      const auto& profile = result->Value();
      // A read that lands after its player signed out leaves nothing of theirs behind.
      if (self->_storageService && profile && self->KeepsPrivateProfileOf(profile->UserId))
        ProfileCache::WritePrivate(*self->_storageService, *profile, Now());
      self->AnswerPrivate(profile, UserProfileError::None, std::nullopt, context, ProfileDataSource::Network, Now());
    } else if (fallback) {
      self->PrivateCacheRead(context);
    } else {
      self->AnswerPrivate(nullptr, result->Error(), result->ErrorMessage(), context, ProfileDataSource::Network, Now());
    }
    co_return;
  } catch (...) {
    failure = Framework::ExceptionMessage(std::current_exception());
  }
  if (fallback) {
    self->PrivateCacheRead(context);
    co_return;
  }
  Log::Error(self, "GetPrivate(Network) failed: {0}", *failure);
  self->AnswerPrivate(nullptr, UserProfileError::Unknown, failure, context, ProfileDataSource::Network, Now());
}

bool UserProfileSystem::PrivateCacheRead(const std::any& context) {
  if (!StorageAvailable()) {
    AnswerPrivate(nullptr, UserProfileError::Unavailable, "Service unavailable", context, ProfileDataSource::Cache,
                  Now());
    return false;
  }
  // Private records are looked up under the active account's id, so without a signed-in player
  // there is nothing to look for and the answer is Unauthorised.
  auto account = _authenticationSystem ? _authenticationSystem->CurrentActiveAccount() : nullptr;
  if (!account) {
    AnswerPrivate(nullptr, UserProfileError::Unauthorised, "No current active user has signed in", context,
                  ProfileDataSource::Cache, Now());
    return false;
  }
  if (auto entry = ProfileCache::ReadPrivate(*_storageService, account->Id())) {
    // Carries the record's own arrival time, so the listener can judge how old the data is.
    AnswerPrivate(std::make_shared<const Profiles::UserPrivateProfile>(std::move(entry->Profile)), UserProfileError::None,
                  std::nullopt, context, ProfileDataSource::Cache, entry->TimestampUtc);
    return true;
  }
  // A miss is an error here, while a public cache read counts it as a success: a private answer
  // has no NotFound list to put it in.
  AnswerPrivate(nullptr, UserProfileError::Unavailable, "Service unavailable", context, ProfileDataSource::Cache, Now());
  return false;
}

// --- updates -----------------------------------------------------------------------------------------

bool UserProfileSystem::UpdateProfile(UpdateUserProfileArgs args, std::any context) {
  // The refusals in this method reach the caller through the return value alone.
  // OnUpdateProfileCompleted is dispatched for requests that were started.
  if (!ServiceAvailable()) {
    Log::Warn(this, "UpdateProfile ignored: Service unavailable.");
    return false;
  }
  if (_updateProfileOperation) {
    Log::Warn(this, "UpdateProfile ignored: request already in progress.");
    return false;
  }
  auto operation = _profileService->UpdateProfile(std::move(args));
  if (!operation) return false;
  _updateProfileOperation = operation;
  EndUpdateAsync(this, m_alive, operation, std::move(context));
  return true;
}

Framework::Task<void> UserProfileSystem::EndUpdateAsync(UserProfileSystem* self, std::weak_ptr<int> alive,
                                                        std::shared_ptr<Profiles::UpdateUserProfileOperation> operation,
                                                        std::any context) {
  auto result = co_await operation;
  if (!alive.lock()) co_return;
  // Freed before the dispatch, so a listener can start the next update from its handler. The
  // comparison protects a newer request's slot, as for private reads.
  if (self->_updateProfileOperation == operation) self->_updateProfileOperation.reset();
  using Value = std::shared_ptr<const Profiles::UpdateUserProfileResult>;
  std::optional<std::string> failure;
  try {
    if (!result->IsSuccess()) {
      self->Listeners().Dispatch<&Listener::OnUpdateProfileCompleted>(Value(), result->Error(), result->ErrorMessage(),
                                                                      context);
      co_return;
    }
    const Value& value = result->Value();
    if (self->StorageAvailable() && value) {
      // Read once, so both halves of the answer carry the same time.
      const std::int64_t now = Now();
      // The answer may hold a private profile, a public one or both, and each is stored by its own
      // rule. This half also has to belong to the player who is still signed in.
      if (value->Private && self->KeepsPrivateProfileOf(value->Private->UserId))
        ProfileCache::WritePrivate(*self->_storageService, *value->Private, now);
      // The user id is the storage key, so a public profile without one goes to the listeners but
      // is not stored.
      if (value->Public && !value->Public->UserId().empty())
        ProfileCache::WritePublic(*self->_storageService, *value->Public, now);
    }
    self->Listeners().Dispatch<&Listener::OnUpdateProfileCompleted>(value, UserProfileError::None,
                                                                    std::optional<std::string>(), context);
    co_return;
  } catch (...) {
    failure = Framework::ExceptionMessage(std::current_exception());
  }
  Log::Error(self, "UpdateProfile failed: {0}", *failure);
  self->Listeners().Dispatch<&Listener::OnUpdateProfileCompleted>(Value(), UserProfileError::Unknown, failure, context);
}

// --- gamer tags --------------------------------------------------------------------------------------

bool UserProfileSystem::FindUserIdByGamerTag(std::string gamerTag, std::any context) {
  using Value = std::shared_ptr<const Profiles::FindUserIdByGamerTagResult>;
  std::shared_ptr<Profiles::FindUserIdByGamerTagOperation> operation;
  // The operation stays null when the service is unavailable, so the test below covers that case
  // and a service that returned no operation.
  if (ServiceAvailable()) operation = _profileService->FindUserIdByGamerTag(std::move(gamerTag));
  if (!operation) {
    Log::Error(this, "FindUserIdByGamerTag: Service unavailable.");
    Listeners().Dispatch<&Listener::OnFindUserIdByGamerTagCompleted>(Value(), UserProfileError::Unavailable,
                                                                     std::optional<std::string>("Service unavailable"),
                                                                     context);
    return false;
  }
  // Lookups can overlap, unlike updates and private reads. Listeners get the context back and can
  // tell the answers apart by it.
  _findUserIdByGamerTagOperations.push_back(operation);
  EndFindAsync(this, m_alive, operation, std::move(context));
  return true;
}

Framework::Task<void> UserProfileSystem::EndFindAsync(UserProfileSystem* self, std::weak_ptr<int> alive,
                                                      std::shared_ptr<Profiles::FindUserIdByGamerTagOperation> operation,
                                                      std::any context) {
  auto result = co_await operation;
  if (!alive.lock()) co_return;
  // Erases by pointer, so one finished lookup leaves the others in the list.
  std::erase(self->_findUserIdByGamerTagOperations, operation);
  using Value = std::shared_ptr<const Profiles::FindUserIdByGamerTagResult>;
  if (result->IsSuccess())
    self->Listeners().Dispatch<&Listener::OnFindUserIdByGamerTagCompleted>(result->Value(), UserProfileError::None,
                                                                           std::optional<std::string>(), context);
  else
    self->Listeners().Dispatch<&Listener::OnFindUserIdByGamerTagCompleted>(Value(), result->Error(),
                                                                           result->ErrorMessage(), context);
}

bool UserProfileSystem::GenerateRandomGamerTags(std::int32_t count, std::any context) {
  using Value = std::shared_ptr<const Profiles::GenerateRandomGamerTagsResult>;
  std::shared_ptr<Profiles::GenerateRandomGamerTagsOperation> operation;
  // The count goes to the service unchanged, and the null test below works as it does for a gamer
  // tag lookup.
  if (ServiceAvailable()) operation = _profileService->GenerateRandomGamerTags(count);
  if (!operation) {
    Log::Error(this, "GenerateRandomGamerTags: Service unavailable.");
    Listeners().Dispatch<&Listener::OnGenerateRandomGamerTagsCompleted>(
        Value(), UserProfileError::Unavailable, std::optional<std::string>("Service unavailable"), context);
    return false;
  }
  _generateRandomGamerTagsOperations.push_back(operation);
  EndSuggestionsAsync(this, m_alive, operation, std::move(context));
  return true;
}

Framework::Task<void> UserProfileSystem::EndSuggestionsAsync(
    UserProfileSystem* self, std::weak_ptr<int> alive,
    std::shared_ptr<Profiles::GenerateRandomGamerTagsOperation> operation, std::any context) {
  auto result = co_await operation;
  if (!alive.lock()) co_return;
  std::erase(self->_generateRandomGamerTagsOperations, operation);
  using Value = std::shared_ptr<const Profiles::GenerateRandomGamerTagsResult>;
  if (result->IsSuccess())
    self->Listeners().Dispatch<&Listener::OnGenerateRandomGamerTagsCompleted>(result->Value(), UserProfileError::None,
                                                                              std::optional<std::string>(), context);
  else
    self->Listeners().Dispatch<&Listener::OnGenerateRandomGamerTagsCompleted>(Value(), result->Error(),
                                                                              result->ErrorMessage(), context);
}

// --- installed games ---------------------------------------------------------------------------------

void UserProfileSystem::OnGamesListUpdated(const std::set<std::string>& games) {
  // The set gives the ids sorted and without duplicates: b, a, b arrives as a, b. They are
  // remembered as well as queued, so that the next sign-in can send them again.
  _installedGameIds.assign(games.begin(), games.end());
  // An empty list replaces the remembered ids but queues no update.
  if (_installedGameIds.empty()) return;
  UpdateUserProfileArgs args;
  args.SetInstalledGameIdsValue(_installedGameIds);
  // Overwrites an update that is still waiting, so two changes before the next PostUpdate send
  // just the later list.
  _queuedGameListProfileUpdate = std::move(args);
}

// --- sign-in -----------------------------------------------------------------------------------------

void UserProfileSystem::OnStateChanged(AuthenticationState state,
                                       std::shared_ptr<const Framework::Systems::Authentication::AccountView> account) {
  // Anything short of a complete sign-in stops the country polling. The private record goes on
  // SigningOut alone, so other states leave it in place.
  if (state != AuthenticationState::Authenticated || !account) {
    CancelStorefrontRetry();
    // The e-mail of a player who signs out does not stay on the device for the next one.
    if (state == AuthenticationState::SigningOut) ForgetPrivateProfile();
    return;
  }
  OnUserSignedIn(*account);
  auto properties =
      m_systems ? m_systems->GetSystemWithInterface<Framework::Systems::UserProperty::IUserPropertySystem>() : nullptr;
  if (!properties) return;
  // A new factory for each sign-in keeps the previous player's properties from carrying over.
  // StorefrontAttemptAsync adds to this member, so it is replaced before the new polling starts.
  _userPropertyFactory =
      std::make_shared<Framework::Systems::UserProperty::UserPropertyFactory>(UserPropertyNamespace, true);
  properties->AddUserPropertyFactory(_userPropertyFactory);
  // Two pollers would both write to the same factory, so the earlier one ends before its handle is
  // overwritten.
  CancelStorefrontRetry();
  _storefrontPropertyRetry = Framework::Retry::RetryRunner::Start<bool>(
      [this, alive = std::weak_ptr<int>(m_alive)](Framework::Retry::RetryContext context,
                                                  Framework::CancellationToken token)
          -> Framework::Task<Framework::Retry::RetryOutcome<bool>> {
        // The captured pointer does not keep the system alive, so the handle is tested before it
        // is used. FailFast ends the retry where another round could achieve nothing.
        if (!alive.lock()) co_return Framework::Retry::RetryOutcome<bool>::FailFast();
        co_return co_await StorefrontAttemptAsync(context, token);
      },
      _storefrontPropertyRetryPolicy);
  // The game list may have arrived before anyone signed in, so it is queued again for this player.
  if (!_installedGameIds.empty()) {
    UpdateUserProfileArgs args;
    args.SetInstalledGameIdsValue(_installedGameIds);
    _queuedGameListProfileUpdate = std::move(args);
  }
}

void UserProfileSystem::OnUserSignedIn(const Framework::Systems::Authentication::AccountView& account) {
  // Another player's e-mail does not stay on the device once someone else signs in.
  if (m_lastAccountId != account.Id()) ForgetPrivateProfile();
  // Set before the old requests are cancelled and the new ones start. From here
  // KeepsPrivateProfileOf turns away a late answer for the previous player and accepts the new
  // player's; set later, it could keep the new profile out of the cache.
  m_lastAccountId = account.Id();
  // This also empties the private slot. Otherwise GetPrivate below could refuse with a request
  // already in progress.
  CancelAllOperations();
  // The system passes itself as the context, which lets a listener tell these reads from its own.
  GetPrivate(ProfileReadPreference::Auto, std::any(this));
  GetPublic({account.Id()}, ProfileReadPreference::Auto, std::any(this));
}

Framework::Task<Framework::Retry::RetryOutcome<bool>> UserProfileSystem::StorefrontAttemptAsync(
    Framework::Retry::RetryContext context, Framework::CancellationToken token) {
  using Outcome = Framework::Retry::RetryOutcome<bool>;
  co_await Framework::Task<>::Delay(100, token);
  // Looked up again on each attempt, so a storefront system that is registered late is still
  // found.
  auto store = m_systems ? m_systems->GetSystemWithInterface<Framework::Systems::Purchasing::IStorefrontCountry>()
                         : nullptr;
  const std::string country = store ? store->GetStorefrontCountry() : std::string();
  // No storefront system and an empty country are treated alike: the country is not known yet, and
  // a later attempt may find it.
  if (store && !country.empty()) {
    _userPropertyFactory->AddProperty(StorefrontPropertyKey, country);
    // The property is in the factory by now, with or without a property system; the system is
    // needed just to send the update.
    if (auto properties = m_systems->GetSystemWithInterface<Framework::Systems::UserProperty::IUserPropertySystem>())
      properties->UpdateUserPropertiesAsync();
    co_return Outcome::Completed(true);
  }
  // The last attempt ends with an error that says why. With 60 attempts, the first 59 without a
  // country ask for a retry and the 60th fails.
  if (context.IsLastAttempt())
    co_return Outcome::FailFast(std::make_exception_ptr(Framework::Exception("Store Front Property failed after maximum retries.")));
  co_return Outcome::Retry();
}

void UserProfileSystem::ForgetPrivateProfile() {
  // The id is cleared even when there is no storage. From then on KeepsPrivateProfileOf refuses
  // private profiles until the next sign-in, and a second call finds nothing to remove.
  if (!m_lastAccountId.empty() && _storageService) ProfileCache::RemovePrivate(*_storageService, m_lastAccountId);
  m_lastAccountId.clear();
}

bool UserProfileSystem::KeepsPrivateProfileOf(const std::string& userId) const {
  // The first test matters when nobody is remembered: a profile with an empty user id would
  // otherwise equal the empty m_lastAccountId and be stored.
  return !m_lastAccountId.empty() && userId == m_lastAccountId;
}

void UserProfileSystem::CancelStorefrontRetry() {
  // May be called when nothing is running, so callers need not check first.
  if (_storefrontPropertyRetry) _storefrontPropertyRetry->Cancel();
  _storefrontPropertyRetry.reset();
}

void UserProfileSystem::CancelAllOperations() {
  // Moves the list into a local before cancelling. A completion that runs inside Cancel then
  // erases from the emptied member and not from the vector being walked, and the local keeps the
  // operations alive until the loop ends. The clear is there because a moved-from container's
  // contents are unspecified.
  auto cancelAll = [](auto& list) {
    auto running = std::move(list);
    list.clear();
    for (const auto& operation : running) operation->Cancel();
  };
  cancelAll(_generateRandomGamerTagsOperations);
  cancelAll(_findUserIdByGamerTagOperations);
  cancelAll(_getPublicOperations);
  // The slot is emptied before Cancel is called, so a completion that runs inside it already finds
  // the slot free.
  if (auto running = std::exchange(_getPrivateOperation, nullptr)) running->Cancel();
  if (auto running = std::exchange(_updateProfileOperation, nullptr)) running->Cancel();
}

}  // namespace Quillarc::Systems::UserProfile
