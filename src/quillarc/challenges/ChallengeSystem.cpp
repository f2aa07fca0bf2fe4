/*
 * Starts operations on the challenge service from public calls, files them, and polls them in
 * Update, which turns finished ones into cache changes and listener events. Records from lists,
 * single fetches, posts and notices enter the cache through AddOrUpdateCachedChallenge, which
 * keeps one object per id, so pointers handed out earlier stay current. Requests need a successful
 * Initialise and the Available status that Update sets; otherwise they report failure at once. A
 * change of player goes through OnUserUnavailable, which cancels running work and empties the
 * cache before the next player's data is fetched.
 */
#include "quillarc/challenges/ChallengeSystem.hpp"

#include <algorithm>
#include <limits>

#include "platform/engine/core/Console.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"

namespace Quillarc::Systems::Challenges {

using Framework::Log;
using Framework::AsyncOperationStatus;
using Listener = SC::IChallengeSystemListener;
using FS::SystemStatus;

namespace {

// UTC time in 100 ns ticks since the epoch.
std::int64_t Ticks(SC::DateTime time) { return time.time_since_epoch().count() * 10; }

// A null operation counts as not finished, so an empty slot such as _getListOperation between two
// fetches is passed over. Any status but InProgress counts as finished, failures included; callers
// tell success from failure afterwards.
template <typename TOperation>
bool Finished(const std::shared_ptr<TOperation>& operation) {
  return operation && operation->Status() != AsyncOperationStatus::InProgress;
}
// Dereferences the operation unchecked, so call it after Finished has returned true.
template <typename TOperation>
bool Succeeded(const std::shared_ptr<TOperation>& operation) {
  return operation->Status() == AsyncOperationStatus::Success;
}
// Gives null when the result is missing, unsuccessful or empty, so callers need one null test for
// these cases. The operation itself must not be null.
template <typename TOperation>
SC::ChallengePtr ValueOf(const std::shared_ptr<TOperation>& operation) {
  auto result = operation->Result();
  return result && result->IsSuccess() ? result->Value() : nullptr;
}

// Runs `finished` on each finished request in order, then drops them; the rest stay in order.
template <typename TRequest, typename F>
void Poll(std::vector<TRequest>& requests, F&& finished) {
  if (requests.empty()) return;
  std::size_t kept = 0;
  // Unfinished requests are packed towards the front in place: with [done, A, done, B], A moves to
  // slot 0 and B to slot 1, kept ends at 2 and the resize drops the rest. The size is read again
  // on each pass, so a request appended by a callback is looked at in the same loop.
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (Finished(requests[i].Operation)) {
      // Moved out before the callback runs, because a listener may start another request of the
      // same kind. That push_back can reallocate the vector and would leave a reference into it
      // dangling.
      TRequest done = std::move(requests[i]);
      finished(done);
    } else {
      // The test avoids moving an element onto itself, which would leave its strings and maps in
      // an unspecified state.
      if (kept != i) requests[kept] = std::move(requests[i]);
      ++kept;
    }
  }
  requests.resize(kept);
}

}  // namespace

// An empty clock is accepted: Now then reads SC::UtcNow. The reward count is published as 0 before
// any challenge is cached.
ChallengeSystem::ChallengeSystem(SC::UtcClock clock)
    : m_clock(std::move(clock)), m_unclaimedRewardCount(std::make_shared<Framework::Observable<std::int32_t>>()) {
  m_unclaimedRewardCount->SetValue(0);
}

// Initialise can return early with some of these pointers still null, hence the test before each
// call. The other systems were given a raw this, so it has to be withdrawn before the object goes.
ChallengeSystem::~ChallengeSystem() {
  if (_challengeService) _challengeService->RemoveListener(this);
  if (_authSystem) _authSystem->RemoveListener(this);
  if (_friendSystem) _friendSystem->RemoveListener(this);
  if (_userProfileSystem) _userProfileSystem->RemoveListener(this);
  if (_userPresenceSystem) _userPresenceSystem->RemoveListener(this);
}

// Looks up every dependency before adding itself as a listener, so a failed start registers
// nothing. The status is still Unavailable when this runs for the first time, so the closing
// OnStateChanged call fetches no challenges; the first Update that finds the service available
// does.
bool ChallengeSystem::Initialise(Framework::Services::ServiceProviderRegistry& providerRegistry,
                                 FS::SystemRegistry& systemRegistry) {
  _authSystem = systemRegistry.GetSystemWithInterface<FS::Authentication::IAuthenticationSystem>();
  if (!_authSystem) {
    Log::Error(this, "Authentication system is not available");
    return false;
  }
  _friendSystem = systemRegistry.GetSystemWithInterface<FS::Friends::IFriendsSystem>();
  _userProfileSystem = systemRegistry.GetSystemWithInterface<FS::UserProfile::IUserProfileSystem>();
  _userPresenceSystem = systemRegistry.GetSystemWithInterface<FS::UserPresence::IUserPresenceSystem>();
  // The one message covers three systems: friends, user profiles and user presences are all
  // required.
  if (!_friendSystem || !_userProfileSystem || !_userPresenceSystem) {
    Log::Error(this, "Friend system is not available");
    return false;
  }
  // The first provider that offers a challenge service wins, and later ones are not asked.
  for (const auto& provider : providerRegistry.GetProvidersFor<FC::IChallengeService>(false))
    if ((_challengeService = provider->GetService<FC::IChallengeService>())) break;
  if (!_challengeService) {
    Log::Error(this, "Challenge System has no challenge service provider");
    return false;
  }
  _authSystem->AddListener(this);
  _friendSystem->AddListener(this);
  _userProfileSystem->AddListener(this);
  _userPresenceSystem->AddListener(this);
  _getListOperation.reset();
  _getDefinitionsOperation.reset();
  _challengeService->AddListener(this);
  // These three identifiers are ready for FormatScore from the start. Registering one of them
  // again replaces the formatter and logs a warning.
  RegisterScoreFormatter("number", std::make_shared<SC::ScoreFormatterNumber>());
  RegisterScoreFormatter("time_sec", std::make_shared<SC::ScoreFormatterTimeSeconds>());
  RegisterScoreFormatter("time_ms", std::make_shared<SC::ScoreFormatterTimeMilliseconds>());
  // Signed in before this system started: the snapshot starts now.
  if (auto account = _authSystem->CurrentActiveAccount();
      account && _authSystem->CurrentState() == FS::Authentication::AuthenticationState::Authenticated)
    OnStateChanged(FS::Authentication::AuthenticationState::Authenticated, account);
  return true;
}

// Stops the notices first, then cancels the running requests. The cached challenges and
// definitions are kept and can still be read.
void ChallengeSystem::Shutdown() {
  if (_authSystem) _authSystem->RemoveListener(this);
  if (_friendSystem) _friendSystem->RemoveListener(this);
  if (_userProfileSystem) _userProfileSystem->RemoveListener(this);
  if (_userPresenceSystem) _userPresenceSystem->RemoveListener(this);
  if (_challengeService) _challengeService->RemoveListener(this);
  ShutdownOperations();
}

// --- the frame --------------------------------------------------------------------------------

void ChallengeSystem::Update() {
  // The status comes first because CanStart reads it, so requests started later in the same frame
  // go by the current state of the service.
  UpdateSystemStatus();
  UpdateAvailableRewardRefresh();
  UpdateListOperation();
  UpdateDefinitionsOperation();
  UpdateRefreshRequests();
  UpdateCreateRequests();
  UpdateSubmitRequests();
  UpdateClaimRequests();
  UpdateEndTimeRequests();
  UpdateInviteRequests();
}

void ChallengeSystem::UpdateSystemStatus() {
  const SystemStatus status = _challengeService && _challengeService->Status() == Framework::Services::ServiceStatus::Available
                                  ? SystemStatus::Available
                                  : SystemStatus::Unavailable;
  if (status == _status) return;
  // Stored before the refresh, since CanStart tests _status and would otherwise turn both fetches
  // away. Each return to Available fetches the list and the definitions again.
  _status = status;
  if (status == SystemStatus::Available) RefreshChallengeState();
  Listeners().Dispatch<&Listener::OnStatusChanged>(status);
}

// Sleeps until the scheduled end of a challenge, then schedules the next one and looks for expired
// challenges. With ends at 12:00:00 and 12:30:00, a frame at 12:00:01 passes the gate, moves the
// schedule to 12:30:00 and logs 1799 seconds.
void ChallengeSystem::UpdateAvailableRewardRefresh() {
  const SC::DateTime now = Now();
  if (Ticks(now) < _nextRefreshTimeTicks) return;
  _nextRefreshTimeTicks = GetNextRequiredRefreshTime();
  // Ticks are 100 ns long, so 10,000,000 of them make a second. The largest value stands for no
  // end ahead, and the present time is not subtracted from it.
  const std::int64_t seconds =
      _nextRefreshTimeTicks == std::numeric_limits<std::int64_t>::max() ? _nextRefreshTimeTicks / 10000000
                                                                       : (_nextRefreshTimeTicks - Ticks(now)) / 10000000;
  Platform::Console::Log("[Challenges]: Schedule next refresh for " + std::to_string(seconds) + " seconds from now.");
  CheckForRewardsAvailable();
  // An end that passed moves a challenge to its reward or its completion.
  UpdateUnclaimedRewardCount();
}

// Finds the earliest end still ahead among challenges whose state comes before HasReward. Gives
// the largest 64-bit value when there is none, which keeps the gate in
// UpdateAvailableRewardRefresh shut.
std::int64_t ChallengeSystem::GetNextRequiredRefreshTime() const {
  const SC::DateTime now = Now();
  std::int64_t next = std::numeric_limits<std::int64_t>::max();
  for (const auto& [id, challenge] : _challenges)
    if (challenge->StateAt(now) < SC::ChallengeState::HasReward && challenge->EndTime() > now)
      next = std::min(next, Ticks(challenge->EndTime()));
  return next;
}

// Fetches the list when a challenge is seen expired for the first time. The set remembers the ids:
// two new expiries give a count of 2 and one fetch, and the same two on the next check give 0 and
// none. Without it, a challenge that stays cached after its end would cause a fetch at every
// check.
void ChallengeSystem::CheckForRewardsAvailable() {
  Log::Debug(this, "[Challenges] Checking to see if available rewards needs refresh");
  int count = 0;
  for (const auto& challenge : GetExpiredChallenges())
    if (_checkedExpiredChallenges.insert(challenge->Id()).second) ++count;
  if (count < 1) return;
  Log::Debug(this, "[Challenges] {0} newly expired challenges, refreshing state...", count);
  RefreshChallengeListAsync();
}

void ChallengeSystem::UpdateListOperation() {
  if (!Finished(_getListOperation)) return;
  // The slot is emptied before any listener runs, so a listener that asks for a new list has its
  // operation stored and not wiped afterwards.
  auto operation = std::move(_getListOperation);
  _getListOperation.reset();
  const bool success = Succeeded(operation);
  if (success) {
    if (auto result = operation->Result(); result && result->Value())
      for (const auto& challenge : *result->Value()) {
        // Read before the insert, since every id is known after it. A challenge cached for the
        // first time gets no OnChallengeRefreshed here; listeners learn of it from
        // OnChallengeListUpdated.
        const bool known = _challenges.count(challenge->Id()) > 0;
        AddOrUpdateCachedChallenge(challenge);
        if (known) Listeners().Dispatch<&Listener::OnChallengeRefreshed>(true, challenge->Id());
      }
    // OnInitialisedForUser goes out once per player, from whichever of the list and the
    // definitions arrives second. If the list is first, the definitions flag is still false and
    // nothing is sent; the definitions then send it, and later refreshes find wasInitialised true.
    const bool wasInitialised = IsInitialisedForUser();
    _hasInitialStateForUser = true;
    if (!wasInitialised && _hasDefinitionsForUser) Listeners().Dispatch<&Listener::OnInitialisedForUser>();
    // The fetched records may bring new or changed end times, so the schedule is worked out again
    // from the whole cache.
    _nextRefreshTimeTicks = GetNextRequiredRefreshTime();
    UpdateUnclaimedRewardCount();
  }
  Listeners().Dispatch<&Listener::OnChallengeListUpdated>(success);
}

void ChallengeSystem::UpdateDefinitionsOperation() {
  if (!Finished(_getDefinitionsOperation)) return;
  auto operation = std::move(_getDefinitionsOperation);
  _getDefinitionsOperation.reset();
  const bool success = Succeeded(operation);
  if (success) {
    // Definitions are replaced as a set, so one missing from the answer disappears. The challenge
    // list is merged by id instead. A failed fetch leaves the old definitions in place.
    _definitions.clear();
    if (auto result = operation->Result(); result && result->Value())
      for (const auto& definition : *result->Value()) _definitions[definition->Id()] = definition;
    const bool wasInitialised = IsInitialisedForUser();
    _hasDefinitionsForUser = true;
    if (!wasInitialised && _hasInitialStateForUser) Listeners().Dispatch<&Listener::OnInitialisedForUser>();
  }
  Listeners().Dispatch<&Listener::OnChallengeDefinitionsUpdated>(success);
}

void ChallengeSystem::UpdateRefreshRequests() {
  Poll(_refreshChallengeOperations, [&](FC::RefreshChallengeRequest& request) {
    if (SC::ChallengePtr fetched = ValueOf(request.Operation)) {
      AddOrUpdateCachedChallenge(fetched);
      Listeners().Dispatch<&Listener::OnChallengeRefreshed>(true, fetched->Id());
    } else {
      // The id of the fetch that failed, so its listener knows which one.
      Listeners().Dispatch<&Listener::OnChallengeRefreshed>(false, request.ChallengeId);
    }
  });
  // Runs each frame, after the fetches have been stored, so a pending attempt also starts when its
  // challenge reached the cache by another road, such as a list or an invitation.
  TryPendingAttempt();
}

// The invitation notices are sent before the event, and from the cached object. A failure, whether
// at the start or later, reports the definition with a null challenge.
void ChallengeSystem::UpdateCreateRequests() {
  Poll(_createOperations, [&](FC::ChallengeCreateRequest& request) {
    SC::ChallengePtr cached;
    if (SC::ChallengePtr created = ValueOf(request.Operation)) {
      cached = AddOrUpdateCachedChallenge(created);
      SendInviteNotifications(*cached);
    }
    Listeners().Dispatch<&Listener::OnChallengeCreated>(cached != nullptr, request.Definition, cached);
  });
}

void ChallengeSystem::UpdateSubmitRequests() {
  Poll(_submitScoreOperations, [&](FC::ChallengeSubmitScoreRequest& request) {
    SC::ChallengePtr cached;
    if (SC::ChallengePtr posted = ValueOf(request.Operation)) {
      cached = AddOrUpdateCachedChallenge(posted);
      Listeners().Dispatch<&Listener::OnChallengeRefreshed>(true, cached->Id());
      // The cached challenge already holds the new ranks here, so the ranks from before the post
      // have to come from the request.
      SendScorePostedNotifications(*cached, request.PreviousRank);
    }
    // A post that fails after it was started reports a null challenge, while one that could not
    // start reports the challenge it was given.
    Listeners().Dispatch<&Listener::OnChallengeScoreSubmitted>(cached != nullptr, cached);
  });
}

void ChallengeSystem::UpdateClaimRequests() {
  Poll(_claimRewardOperations, [&](FC::ChallengeClaimRewardRequest& request) {
    SC::ChallengePtr cached;
    if (SC::ChallengePtr claimed = ValueOf(request.Operation)) cached = AddOrUpdateCachedChallenge(claimed);
    Listeners().Dispatch<&Listener::OnChallengeRewardClaimed>(cached != nullptr, cached);
  });
}

// A successful change does not touch the cached end time here. The record is fetched again, and
// the new time arrives through UpdateRefreshRequests.
void ChallengeSystem::UpdateEndTimeRequests() {
  Poll(_setEndTimeOperations, [&](FC::ChallengeDebugSetEndTimeRequest& request) {
    if (Succeeded(request.Operation) && request.Challenge) RefreshChallengeAsync(request.Challenge->Id());
  });
}

void ChallengeSystem::UpdateInviteRequests() {
  Poll(_inviteOperations, [&](FC::ChallengeInviteRequest& request) {
    SC::ChallengePtr cached;
    if (SC::ChallengePtr invited = ValueOf(request.Operation)) {
      cached = AddOrUpdateCachedChallenge(invited);
      Listeners().Dispatch<&Listener::OnChallengeRefreshed>(true, cached->Id());
    }
    // A failed invitation names the challenge it was for, so its caller knows it has ended.
    Listeners().Dispatch<&Listener::OnChallengeInvitesSent>(cached != nullptr, cached ? cached : request.Challenge);
  });
}

// --- the cache --------------------------------------------------------------------------------

SC::ChallengePtr ChallengeSystem::AddOrUpdateCachedChallenge(const SC::ChallengePtr& challenge) {
  // Names are put on the incoming record first, so the cached copy takes them over whether the
  // record is merged or inserted.
  ApplyProfileNames(*challenge);
  // Taken before the rewards are counted, because Now adds this offset. With a device at 12:00 and
  // an offset of 5 minutes, a challenge that ended at 12:03 is already past its end. A record
  // without an offset keeps the last one.
  if (challenge->ClockOffset()) m_backendClockOffset = *challenge->ClockOffset();
  SC::ChallengePtr cached;
  if (auto found = _challenges.find(challenge->Id()); found != _challenges.end()) {
    // Refreshed in place instead of swapped, so listeners that hold the pointer see the new data.
    // The incoming object is not the one returned, so callers must go on with the returned
    // pointer.
    found->second->Refresh(*challenge);
    cached = found->second;
  } else {
    cached = _challenges.emplace(challenge->Id(), challenge).first->second;
  }
  UpdateUnclaimedRewardCount();
  return cached;
}

// Participants without a profile in the friends snapshot keep the name that came with the record.
void ChallengeSystem::ApplyProfileNames(SC::Challenge& challenge) const {
  for (const auto& score : challenge.Scores())
    if (const auto* profile = GetUserProfileByBackendId(score->UserId())) score->SetUserName(profile->InternalDisplayName());
}

// Counts afresh from the cache on each call, because a challenge can reach HasReward through the
// passing of time alone, with no new record.
void ChallengeSystem::UpdateUnclaimedRewardCount() {
  const SC::DateTime now = Now();
  std::int32_t count = 0;
  for (const auto& [id, challenge] : _challenges)
    if (challenge->StateAt(now) == SC::ChallengeState::HasReward) ++count;
  m_unclaimedRewardCount->SetValue(count);
}

// Looks in the cache and starts no fetch; null means the challenge is not cached.
SC::ChallengePtr ChallengeSystem::GetChallenge(const std::string& challengeId) const {
  auto found = _challenges.find(challengeId);
  return found == _challenges.end() ? nullptr : found->second;
}

// Relies on the order of the ChallengeState values: those before HasReward count as active.
std::vector<SC::ChallengePtr> ChallengeSystem::GetActiveChallenges() const {
  const SC::DateTime now = Now();
  std::vector<SC::ChallengePtr> active;
  for (const auto& [id, challenge] : _challenges)
    if (challenge->StateAt(now) < SC::ChallengeState::HasReward) active.push_back(challenge);
  return active;
}

// Goes by the end time alone, so a challenge whose reward was already claimed is still listed
// while it is cached.
std::vector<SC::ChallengePtr> ChallengeSystem::GetExpiredChallenges() const {
  const SC::DateTime now = Now();
  std::vector<SC::ChallengePtr> expired;
  for (const auto& [id, challenge] : _challenges)
    if (challenge->EndTime() < now) expired.push_back(challenge);
  return expired;
}

SC::DefinitionPtr ChallengeSystem::GetChallengeDefinition(const std::string& definitionId) const {
  auto found = _definitions.find(definitionId);
  return found == _definitions.end() ? nullptr : found->second;
}

std::vector<SC::DefinitionPtr> ChallengeSystem::GetChallengeDefinitions() const {
  std::vector<SC::DefinitionPtr> all;
  for (const auto& [id, definition] : _definitions) all.push_back(definition);
  return all;
}

// Asks the listeners for a missing config and looks again straight away, so an answer given during
// the dispatch is returned by this same call. Answers are filed under their own GameId, so one for
// another game leaves this lookup null. The returned pointer stays valid when further configs are
// added, as map entries do not move.
const SC::ChallengesGameConfig* ChallengeSystem::GetGameConfig(const std::string& forId) {
  if (!_gameConfigs.count(forId))
    Listeners().Dispatch<&Listener::OnRequestGameConfig>(std::function<void(const SC::ChallengesGameConfig&)>(
        [this](const SC::ChallengesGameConfig& config) { _gameConfigs[config.GameId] = config; }));
  auto found = _gameConfigs.find(forId);
  return found == _gameConfigs.end() ? nullptr : &found->second;
}

// --- requests ---------------------------------------------------------------------------------

void ChallengeSystem::RefreshChallengeState() {
  RefreshChallengeListAsync();
  RefreshChallengeDefinitionsAsync();
}

// A new fetch replaces one still running, and the cancelled one sends no event of its own. When
// the service is unavailable, the running fetch is left alone and the call reports failure.
void ChallengeSystem::RefreshChallengeListAsync() {
  std::shared_ptr<FC::ChallengeGetChallengeListOperationCancellable> operation;
  if (CanStart()) {
    if (_getListOperation) _getListOperation->Cancel();
    _getListOperation.reset();
    operation = _challengeService->GetChallengeListAsync();
  }
  if (!operation) {
    Listeners().Dispatch<&Listener::OnChallengeListUpdated>(false);
    return;
  }
  _getListOperation = operation;
  operation->Start();
}

// Follows the same pattern as the list: one fetch at a time, with the newest replacing the one
// before it.
void ChallengeSystem::RefreshChallengeDefinitionsAsync() {
  std::shared_ptr<FC::ChallengeGetDefinitionsOperationCancellable> operation;
  if (CanStart()) {
    if (_getDefinitionsOperation) _getDefinitionsOperation->Cancel();
    _getDefinitionsOperation.reset();
    operation = _challengeService->GetDefinitionsAsync();
  }
  if (!operation) {
    Listeners().Dispatch<&Listener::OnChallengeDefinitionsUpdated>(false);
    return;
  }
  _getDefinitionsOperation = operation;
  operation->Start();
}

// Several fetches may run side by side, even for the same id; each ends in its own
// OnChallengeRefreshed. The id is stored with the operation because a failed result has no record
// to read it from.
void ChallengeSystem::RefreshChallengeAsync(const std::string& challengeId) {
  auto operation = CanStart() ? _challengeService->RefreshChallengeAsync(challengeId) : nullptr;
  if (!operation) {
    Listeners().Dispatch<&Listener::OnChallengeRefreshed>(false, challengeId);
    return;
  }
  operation->Start();
  _refreshChallengeOperations.push_back({challengeId, operation});
}

void ChallengeSystem::CreateChallengeAsync(const SC::DefinitionPtr& definition, std::int32_t maxAttempts,
                                           std::int32_t maxParticipants, std::int32_t durationSeconds,
                                           const std::vector<std::string>& inviteUserIds) {
  if (!CanStart() || !definition) {
    Listeners().Dispatch<&Listener::OnChallengeCreated>(false, definition, SC::ChallengePtr());
    return;
  }
  // Listeners run before the dispatch returns on the main thread, so they fill this map.
  auto metadata = std::make_shared<std::map<std::string, std::string>>();
  // Listeners add their entries before the service call below, which passes the filled map on.
  // With no listener, or none that adds anything, the map goes out empty.
  Listeners().Dispatch("IChallengeSystemListener.OnCreateChallengeMetadata",
                       [definition, maxAttempts, maxParticipants, metadata](Listener& listener) {
                         listener.OnCreateChallengeMetadata(definition, maxAttempts, maxParticipants, *metadata);
                       });
  auto operation = _challengeService->CreateAsync(definition->Id(), definition->Name(), definition->Description(),
                                                  definition->Category(), false, maxAttempts, maxParticipants,
                                                  durationSeconds, 0, inviteUserIds, *metadata);
  if (!operation) {
    Listeners().Dispatch<&Listener::OnChallengeCreated>(false, definition, SC::ChallengePtr());
    return;
  }
  operation->Start();
  _createOperations.push_back({definition, operation});
}

// A null challenge is accepted and reported as a failed submission.
void ChallengeSystem::SubmitScoreAsync(const SC::ChallengePtr& challenge, std::int64_t score, const std::string& metadata) {
  auto operation = CanStart() && challenge ? _challengeService->SubmitScoreAsync(challenge->Id(), score, metadata) : nullptr;
  if (!operation) {
    Listeners().Dispatch<&Listener::OnChallengeScoreSubmitted>(false, challenge);
    return;
  }
  // Copied now because the cached challenge is refreshed in place when the post completes. If a
  // friend was 1st and the player 2nd, the map still says so after the player has taken 1st place,
  // and UpdateSubmitRequests hands it to the score notices.
  std::map<std::string, std::int64_t> ranks;
  for (const auto& entry : challenge->Scores()) ranks[entry->UserId()] = entry->Rank();
  operation->Start();
  _submitScoreOperations.push_back({challenge, std::move(ranks), operation});
}

void ChallengeSystem::InviteAsync(const SC::ChallengePtr& challenge, const std::vector<std::string>& inviteeUserIds) {
  auto operation = CanStart() && challenge ? _challengeService->InviteAsync(challenge->Id(), inviteeUserIds) : nullptr;
  if (!operation) {
    Listeners().Dispatch<&Listener::OnChallengeInvitesSent>(false, challenge);
    return;
  }
  operation->Start();
  // The challenge is kept with the request so that a failed invitation can still name it.
  _inviteOperations.push_back({challenge, operation});
}

// The cached state is left as it is until the service answers; UpdateClaimRequests then stores the
// returned record, and the reward count follows.
void ChallengeSystem::ClaimRewardAsync(const SC::ChallengePtr& challenge) {
  auto operation = CanStart() && challenge ? _challengeService->ClaimRewardAsync(challenge->Id()) : nullptr;
  if (!operation) {
    Listeners().Dispatch<&Listener::OnChallengeRewardClaimed>(false, challenge);
    return;
  }
  operation->Start();
  _claimRewardOperations.push_back({challenge, operation});
}

void ChallengeSystem::DebugSetChallengeEndTimeAsync(const SC::ChallengePtr& challenge, SC::DateTime endTime) {
  auto operation = CanStart() && challenge ? _challengeService->DebugSetEndTimeAsync(challenge->Id(), endTime) : nullptr;
  if (!operation) {
    Listeners().Dispatch<&Listener::OnChallengeDebugEndTimeSet>(false, challenge);
    return;
  }
  operation->Start();
  _setEndTimeOperations.push_back({challenge, operation});
}

// --- attempts ---------------------------------------------------------------------------------

void ChallengeSystem::AttemptChallenge(const SC::ChallengePtr& challenge) {
  Listeners().Dispatch<&Listener::OnAttemptChallenge>(challenge);
}

// The flag stays set once the game has called this, so later triggers start as soon as their
// challenge is cached.
void ChallengeSystem::SetReadyToAttemptChallenges() {
  _gameReadyForAttempts = true;
  TryPendingAttempt();
}

// One gate for every road to an attempt: the challenge is cached and the game said it can play.
void ChallengeSystem::TryPendingAttempt() {
  if (_triggerAttemptOnChallengeRefresh.empty() || !_gameReadyForAttempts) return;
  SC::ChallengePtr challenge = GetChallenge(_triggerAttemptOnChallengeRefresh);
  if (!challenge) return;
  // Cleared before the listeners run, so a listener that comes back here does not start the same
  // attempt twice.
  _triggerAttemptOnChallengeRefresh.clear();
  AttemptChallenge(challenge);
}

// --- formatters -------------------------------------------------------------------------------

void ChallengeSystem::RegisterScoreFormatter(const std::string& identifier, std::shared_ptr<SC::IScoreFormatter> scoreFormatter) {
  if (_scoreFormatters.count(identifier))
    Log::Warn(this, "[Challenges] Replacing ScoreFormatter with identifier '" + identifier + "'");
  _scoreFormatters[identifier] = std::move(scoreFormatter);
}

// An unknown identifier still gives a usable text: a score of 1500 becomes "1500", with an error
// in the log.
std::string ChallengeSystem::FormatScore(const std::string& formatterIdentifier, std::int64_t score) const {
  auto found = _scoreFormatters.find(formatterIdentifier);
  if (found == _scoreFormatters.end() || !found->second) {
    Log::Error(this, "Failed to get score formatter '" + formatterIdentifier + "', check it has been registered");
    return std::to_string(score);
  }
  return found->second->FormatScore(score);
}

// --- the service's notices --------------------------------------------------------------------

void ChallengeSystem::OnInvitedToChallengeNotification(std::shared_ptr<SC::ChallengeNotificationInvitedToChallenge> notification) {
  if (!notification || !notification->Challenge()) return;
  // The notice is pointed at the cached object, so its listeners and the cache share one instance.
  // The refresh event goes out first, then the invitation.
  notification->SetChallenge(AddOrUpdateCachedChallenge(notification->Challenge()));
  Listeners().Dispatch<&Listener::OnChallengeRefreshed>(true, notification->Challenge()->Id());
  Listeners().Dispatch<&Listener::OnInvitedToChallenge>(notification);
}

void ChallengeSystem::OnOpponentPostScoreNotification(std::shared_ptr<SC::ChallengeNotificationOpponentScorePosted> notification) {
  if (!notification || !notification->Challenge()) return;
  // After this the notice carries the shared cached object, with the opponent's new score already
  // merged in.
  notification->SetChallenge(AddOrUpdateCachedChallenge(notification->Challenge()));
  Listeners().Dispatch<&Listener::OnChallengeRefreshed>(true, notification->Challenge()->Id());
  Listeners().Dispatch<&Listener::OnOpponentScored>(notification);
}

void ChallengeSystem::OnExternalTriggerChallengeAttempt(std::shared_ptr<SC::ChallengeNotificationAttemptChallenge> notification) {
  if (!notification || notification->ChallengeId().empty()) return;
  // There is one slot, so a newer trigger replaces an attempt still waiting. It is filled before
  // the fetch, because UpdateRefreshRequests looks there once the challenge has arrived.
  _triggerAttemptOnChallengeRefresh = notification->ChallengeId();
  if (GetChallenge(notification->ChallengeId())) {
    TryPendingAttempt();
    return;
  }
  RefreshChallengeAsync(notification->ChallengeId());
}

// --- the player -------------------------------------------------------------------------------

void ChallengeSystem::OnStateChanged(FS::Authentication::AuthenticationState state,
                                     std::shared_ptr<const FS::Authentication::AccountView> account) {
  using FS::Authentication::AuthenticationState;
  if (state == AuthenticationState::UnAuthenticated) {
    OnUserUnavailable();
  } else if (state == AuthenticationState::Authenticated) {
    // Cleared on sign-in too, so going straight from one account to another does not mix their
    // challenges. States other than these two change nothing.
    OnUserUnavailable();
    if (!account) return;
    // The challenges do not wait for the friends: a snapshot that fails leaves them fetched.
    if (CanStart()) RefreshChallengeState();
    OnChangeUserAccount(*account);
  }
}

void ChallengeSystem::OnUserUnavailable() {
  // Running requests go first, so no answer meant for the old player can be polled into the
  // emptied cache.
  ShutdownOperations();
  _hasInitialStateForUser = false;
  _hasDefinitionsForUser = false;
  _challenges.clear();
  _definitions.clear();
  // A new object instead of a cleared one: code still holding the old pointer can no longer change
  // the snapshot in use.
  _usersData = std::make_shared<UsersData>();
  // With the cache empty, this publishes 0 rewards.
  UpdateUnclaimedRewardCount();
}

// Cancelled requests leave their lists here, so Poll does not see them and their listeners get no
// completion event.
void ChallengeSystem::ShutdownOperations() {
  if (_getListOperation) _getListOperation->Cancel();
  if (_getDefinitionsOperation) _getDefinitionsOperation->Cancel();
  _getListOperation.reset();
  _getDefinitionsOperation.reset();
  // Generic because the six request types differ but share an Operation member.
  const auto cancelAll = [](auto& requests) {
    for (auto& request : requests)
      if (request.Operation) request.Operation->Cancel();
    requests.clear();
  };
  cancelAll(_refreshChallengeOperations);
  cancelAll(_createOperations);
  cancelAll(_submitScoreOperations);
  cancelAll(_claimRewardOperations);
  cancelAll(_setEndTimeOperations);
  cancelAll(_inviteOperations);
}

}  // namespace Quillarc::Systems::Challenges
