/*
 * Keeps the signed-in account's public profile and loads that user's stored records once it
 * arrives. Update drives the fetch: it sends a request through RequestCurrentProfile while no
 * profile is held and gives up on one that waits too long. OnGetPublicCompleted takes the answer,
 * and CacheProfile stores it, loads the records and tells the listeners. _isFetchingProfile,
 * _requestedUserId and the two timers describe the one outstanding request, so every path that
 * ends it clears the flag and the id together. _userProfile also gates SaveManager, which builds
 * its keys from it, so it must be set before a record is loaded or saved.
 */
#include "game/core/player/ProfileManager.hpp"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <utility>

#include "game/core/root/GameManager.hpp"
#include "game/core/player/SaveManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Time.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV::Managers {

using Quillarc::Framework::Services::UserProfile::PublicProfilesResult;
using Quillarc::Framework::Services::UserProfile::UpdateUserProfileResult;
using Quillarc::Framework::Systems::Authentication::AccountView;
using Quillarc::Framework::Systems::Authentication::AuthenticationState;
using Quillarc::Framework::Systems::Authentication::IAuthenticationSystem;
using Quillarc::Framework::Systems::UserProfile::IUserProfileSystem;
using Quillarc::Framework::Systems::UserProfile::ProfileDataSource;
using Quillarc::Framework::Systems::UserProfile::ProfileReadPreference;
using Quillarc::Framework::Systems::UserProfile::UserProfileError;

namespace {

// A function-local static is built on first use, so the factory can be set even while other
// globals are still being initialised.
ProfileManager::SubStatusHandlerFactory& SubStatusFactory() {
  static ProfileManager::SubStatusHandlerFactory factory;
  return factory;
}

// The pointer form of any_cast gives null for another type instead of throwing. The type must
// match exactly, which is why the request wraps the constant in a std::string: a bare const char*
// would never be recognised here.
bool IsFetchContext(const std::any& context) {
  const auto* text = std::any_cast<std::string>(&context);
  return text && *text == ProfileManager::FetchProfileOperationContext;
}

// The NFC form of a UTF-8 text; ill-formed bytes come out as replacement characters.
std::string NormalizedNfc(const std::string& text) {
  // ICU calls return at once when the status already holds a failure, so it has to start at
  // U_ZERO_ERROR. The normalizer is a shared ICU instance and must not be deleted. On failure the
  // text is returned as it came.
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status) || !nfc) return text;
  icu::UnicodeString normalized = nfc->normalize(icu::UnicodeString::fromUTF8(text), status);
  if (U_FAILURE(status)) return text;
  std::string out;
  normalized.toUTF8String(out);
  return out;
}

}  // namespace

void ProfileManager::SetSubStatusHandlerFactory(SubStatusHandlerFactory factory) {
  SubStatusFactory() = std::move(factory);
}

ProfileManager::ProfileManager() {
  // The factory is read only here, so it has to be set before the manager is constructed; a later
  // one has no effect on this instance.
  if (SubStatusFactory()) _substatusHandler = SubStatusFactory()(2.0f);
}

ProfileManager::~ProfileManager() = default;

// Runs again before each request, so a system registered after Initialise is still found. Without
// an SDK instance both pointers become null.
void ProfileManager::LookUpServices() {
  Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
  _authenticationSystem = root ? root->SystemRegistry().GetSystemWithInterface<IAuthenticationSystem>() : nullptr;
  _userProfileSystemHandler = root ? root->SystemRegistry().GetSystemWithInterface<IUserProfileSystem>() : nullptr;
}

void ProfileManager::Initialise(const GameManagerConfig& config) {
  LookUpServices();
  if (_userProfileSystemHandler) _userProfileSystemHandler->AddListener(this);
  if (_authenticationSystem) _authenticationSystem->AddListener(this);
  _saveManager = GameManager::Get<SaveManager>();
  if (_substatusHandler) {
    _substatusHandler->Initialize();
    _substatusHandler->UpdateSubState();
  }
  // The state stays Initialising until OnGetPublicCompleted accepts the first profile.
  SetState(EManagerState::Initialising);
}

void ProfileManager::Shutdown() {
  // The services outlive the managers: they must not call into a manager that is gone.
  if (_userProfileSystemHandler) _userProfileSystemHandler->RemoveListener(this);
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
  GameSystem::Shutdown();
}

void ProfileManager::Update() {
  if (_substatusHandler) _substatusHandler->CheckForSubStatusUpdate();
  // While a request is outstanding only its timeout runs; the refetch countdown below waits.
  if (_isFetchingProfile) {
    _fetchElapsedSeconds += Platform::Time::unscaledDeltaTime();  // real seconds, paused or not
    if (_fetchElapsedSeconds < kFetchTimeoutSeconds) return;
    // The answer may never come (a lost reply, a service that dropped the request).
    Platform::Console::LogWarning("[Profile] No answer to the profile request after " +
                                  std::to_string(static_cast<int>(kFetchTimeoutSeconds)) + " s: asking again");
    // RequestCurrentProfile returns at once while the flag is set, so it must be cleared first.
    _isFetchingProfile = false;
    _requestedUserId.reset();
    RequestCurrentProfile();
    return;
  }
  if (_userProfile) return;
  // The timer starts at 0, so the first Update without a profile or an outstanding request asks at
  // once. After a failure it starts at 2 s: with frames of 0.02 s that is about 100 updates before
  // the next request.
  _refetchProfileTimer -= Platform::Time::deltaTime();
  if (_refetchProfileTimer <= 0.0f) RequestCurrentProfile();
}

void ProfileManager::OnApplicationPause(bool pause) {
  if (_substatusHandler) _substatusHandler->OnApplicationPause(pause);
}

void ProfileManager::OnApplicationQuit() {
  if (!_substatusHandler) return;
  _substatusHandler->UpdateSubState(EFriendGameState::None);
  _substatusHandler->PushSubStatus(Quillarc::Framework::Services::UserPresence::UserPresenceStatus::Offline);
}

// No authentication system and no active account both give nullopt; callers treat the two alike.
std::optional<std::string> ProfileManager::CurrentAccountId() const {
  if (!_authenticationSystem) return std::nullopt;
  std::shared_ptr<const AccountView> account = _authenticationSystem->CurrentActiveAccount();
  if (!account) return std::nullopt;
  return account->Id();
}

void ProfileManager::RequestCurrentProfile() {
  // One request at a time: a call during a fetch does nothing, and the answer already on its way
  // serves both callers.
  if (_isFetchingProfile) return;
  Platform::Console::Log("[Profile] Request current profile");
  _isFetchingProfile = true;
  _fetchElapsedSeconds = 0.0f;
  LookUpServices();
  bool accepted = false;
  if (std::optional<std::string> accountId = CurrentAccountId(); accountId && _userProfileSystemHandler) {
    // Set before the call, so that an answer delivered from inside GetPublic already finds the
    // request recorded.
    _requestedUserId = *accountId;
    accepted = _userProfileSystemHandler->GetPublic({*accountId}, ProfileReadPreference::Auto,
                                                    std::string(FetchProfileOperationContext));
  }
  if (!accepted) {
    Platform::Console::LogWarning(
        "failed to get our profile! Account is null or userprofilesystem is not available. Trying again later.");
    // A refused request will bring no answer, so it is ended here rather than left to the 10 s
    // timeout.
    _isFetchingProfile = false;
    _requestedUserId.reset();
    _refetchProfileTimer = kRefetchSeconds;
  }
}

void ProfileManager::OnGetPublicCompleted(std::shared_ptr<const PublicProfilesResult> result, UserProfileError error,
                                          std::optional<std::string> message, std::any context,
                                          ProfileDataSource source, std::int64_t freshnessTimestampUtc) {
  // Answers with another context leave the fetch state alone; clearing it for them would end our
  // own request early.
  if (!IsFetchContext(context)) return;
  if (error == UserProfileError::None && result && result->Profiles && !result->Profiles->empty()) {
    const UserPublicProfile& profile = result->Profiles->front();
    std::optional<std::string> accountId = CurrentAccountId();
    // Compared with the account signed in now, not with the one asked for. If A was requested, B
    // is active and A's answer comes while _requestedUserId is still A, the timer becomes 0 and B
    // is asked for on the next update. If OnStateChanged has already moved the request on to B,
    // A's late answer matches neither and the pause is 2 s.
    if (!accountId || profile.UserId() != *accountId) {
      // An answer to a request for an account that is no longer the signed-in one.
      Platform::Console::LogWarning("[Profile] Ignoring the profile of " + profile.UserId() +
                                    ": it is not the signed-in account's");
      // An answer for the account asked for before: ask for the right one on the next frame.
      // One that matches neither may be the answer to the outstanding request itself, which
      // then never brings ours: the request ends here too, and is sent again after the
      // usual pause.
      _refetchProfileTimer = _requestedUserId == profile.UserId() ? 0.0f : kRefetchSeconds;
      _isFetchingProfile = false;
      _requestedUserId.reset();
      return;
    }
    // The fetch is closed and the state is Ready before CacheProfile tells the listeners, so one
    // that asks IsFetchingProfile or GetLastUpdatedState from UserChanged gets the settled answer.
    _isFetchingProfile = false;
    _requestedUserId.reset();
    SetState(EManagerState::Ready);
    CacheProfile(profile);
    return;
  }
  // An empty profile list ends here too, even without an error. Dropping the cached profile lets
  // Update ask again, since it does so only while none is held; until then the store refuses
  // writes.
  _isFetchingProfile = false;
  _requestedUserId.reset();
  Platform::Console::LogError("Error getting our public profile" + Platform::EnumName(error) + message.value_or(""));
  _userProfile.reset();
  _refetchProfileTimer = kRefetchSeconds;
}

void ProfileManager::OnStateChanged(AuthenticationState state, std::shared_ptr<const AccountView> account) {
  // Only the profile is dropped. The records and _recordsUserId stay, so the same user coming back
  // does not go through the reset in CacheProfile.
  if (state != AuthenticationState::Authenticated) {
    // From here on the per-user store refuses writes until the next profile arrives.
    _userProfile.reset();
    return;
  }
  // An empty _requestedUserId differs from every id. Without clearing the flag here,
  // RequestCurrentProfile would return early and the new account would wait for the old request to
  // end. When the ids match, the outstanding request is kept.
  if (_isFetchingProfile && account && _requestedUserId != account->Id()) {
    // The outstanding request is for an account that has gone; its answer will be ignored.
    _isFetchingProfile = false;
    _requestedUserId.reset();
  }
  RequestCurrentProfile();
}

void ProfileManager::OnUpdateProfileCompleted(std::shared_ptr<const UpdateUserProfileResult> result,
                                              UserProfileError error, std::optional<std::string> message,
                                              std::any context) {
  if (!result || !result->Public || error != UserProfileError::None) {
    // After a failed update the profile is fetched again; the cached one stays in use until the
    // answer comes.
    RequestCurrentProfile();
    return;
  }
  std::optional<std::string> accountId = CurrentAccountId();
  if (!accountId || result->Public->UserId() != *accountId) {
    Platform::Console::LogWarning("[Profile] Ignoring an update of " + result->Public->UserId() +
                                  "'s profile: it is not the signed-in account's");
    return;
  }
  CacheProfile(*result->Public);
}

// The order matters. The profile comes first because SaveManager takes the user id for its keys
// from it, the reset comes before the loads because a missing record leaves the object as it is,
// and UserChanged goes last so listeners find the loaded records.
void ProfileManager::CacheProfile(const UserPublicProfile& profile) {
  _userProfile = profile;
  // The first profile also takes this path, as an empty id equals no user's. For the same user the
  // reset is skipped, but the loads below still run.
  if (_recordsUserId != profile.UserId()) {
    // Another user: nothing of the previous one's may carry over into this one's records.
    _statsHandler = PlayerStatsHandler();
    _equippedCosmeticsHandler = EquippedCosmeticsHandler();
    _permissionsHandler = PermissionsHandler();
    _recordsUserId = profile.UserId();
  }
  if (_saveManager) _saveManager->Load(_statsHandler.Collection());
  if (_saveManager) _saveManager->Load(_equippedCosmeticsHandler.Cosmetics());
  // Sent whatever the load returned: after a change of user the defaults are news to the listeners
  // as well.
  NotifyEquippedCosmeticsLoaded();
  if (_saveManager) _saveManager->Load(_permissionsHandler);
  Listeners().Dispatch<&IProfileManagerListener::UserChanged>();
}

void ProfileManager::NotifyEquippedCosmeticsLoaded() {
  Listeners().Dispatch<&IProfileManagerListener::EquippedCharacterChanged>();
  Listeners().Dispatch<&IProfileManagerListener::EquippedShipChanged>();
  Listeners().Dispatch<&IProfileManagerListener::EquippedTrailChanged>();
  Listeners().Dispatch<&IProfileManagerListener::EquippedEmotesChanged>();
  Listeners().Dispatch<&IProfileManagerListener::EquippedCosmeticsChanged>();
}

void ProfileManager::OnLoaded(ISaveable* saveable) {
  // The save manager reports any record, so the cosmetics are recognised by their address.
  if (saveable == &_equippedCosmeticsHandler.Cosmetics()) NotifyEquippedCosmeticsLoaded();
}

// The pointer refers to the cached profile itself. It must not be kept, since the next profile, a
// failed fetch or a sign-out replaces or destroys what it points to.
bool ProfileManager::TryGetProfile(const UserPublicProfile*& profile) const {
  profile = _userProfile ? &*_userProfile : nullptr;
  return profile != nullptr;
}

std::string ProfileManager::UserId() const { return _userProfile ? _userProfile->UserId() : std::string(); }
std::string ProfileManager::BackendId() const { return _userProfile ? _userProfile->BackendId() : std::string(); }
std::string ProfileManager::AvatarId() const { return _userProfile ? _userProfile->AvatarId() : std::string(); }
std::string ProfileManager::DisplayName() const {
  return _userProfile ? _userProfile->InternalDisplayName() : std::string(kDefaultDisplayName);
}
std::string ProfileManager::Tier() const {
  return _userProfile ? Platform::EnumName(_userProfile->Tier()) : std::string("Base");
}

// Without a profile this hashes the empty text and gives 17; the 0 below is only for a missing
// optional.
std::int32_t ProfileManager::UserIdSimpleHash() const { return UserIdSimpleHash(UserId()); }

std::int32_t ProfileManager::UserIdSimpleHash(const std::optional<std::string>& userId) {
  if (!userId) return 0;
  // Unsigned, because signed overflow is undefined while this wraps. For "ab": 17 * 31 + 97 = 624,
  // then 624 * 31 + 98 = 19442. The bytes are read as unsigned char so that those above 127 add
  // the same amount on every platform. Results from 2^31 up come out negative.
  std::uint32_t hash = 17;
  for (unsigned char byte : NormalizedNfc(*userId)) hash = hash * 31u + byte;
  return static_cast<std::int32_t>(hash);
}

EFriendGameState ProfileManager::GetLastUpdatedState() const {
  if (State() != EManagerState::Ready) return EFriendGameState::Initializing;
  return _substatusHandler ? _substatusHandler->CurrentGameState() : EFriendGameState::None;
}

// The value changes in memory even when nothing is saved. Several updates can pass false and be
// stored by one SaveStats.
void ProfileManager::UpdateStat(EPlayerStats stat, float value, bool saveChanges) {
  _statsHandler.UpdateStatistic(stat, value);
  if (saveChanges && _saveManager) _saveManager->Save(_statsHandler.Collection());
}

void ProfileManager::SaveStats() {
  if (_saveManager) _saveManager->Save(_statsHandler.Collection());
}

void ProfileManager::SetCameraPermissionFlag(bool value) {
  _permissionsHandler.HasAskedForCameraPermission = value;
  if (_saveManager) _saveManager->Save(_permissionsHandler);
}

void ProfileManager::SetPushPermissionFlag(bool value) {
  _permissionsHandler.HasAskedForPushPermission = value;
  if (_saveManager) _saveManager->Save(_permissionsHandler);
}

}  // namespace SKV::Managers
