/*
 * Watches the tier system, the account links and the game state, and starts a report when one of
 * them shows that a task is fulfilled. An event leads to a TryAdd method, which asks CanReport and
 * then starts a cancellable operation that stays in _runningEnrichmentOperations until it ends or
 * is cancelled. _enrichmentDatas holds the tier's last known task list and is replaced after a
 * tier info answer or a successful report. Initialise must run before events can arrive, and
 * Shutdown undoes its registrations.
 */
#include "game/core/services/FeatureManager.hpp"

#include <algorithm>
#include <functional>

#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/IFriendManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV::Managers {

using Quillarc::Framework::Systems::SystemStatus;
using Quillarc::Framework::Services::Tiers::GetTierInfoError;
using Quillarc::Framework::Services::Tiers::TierInfo;
using Quillarc::Framework::Systems::AccountLinking::AccountLinkType;
using Quillarc::Framework::Systems::AccountLinking::IAccountLinkingSystem;
using Quillarc::Framework::Systems::Tiers::ITierSystem;

namespace {

// any_cast matches the exact type, so a request has to store its context as const FeatureManager*,
// as the static_casts at the GetTierInfo calls do. A plain FeatureManager*, an empty context or
// another sender's type yields null and counts as foreign.
bool IsOurs(const std::any& context, const FeatureManager* self) {
  const auto* sender = std::any_cast<const FeatureManager*>(&context);
  return sender && *sender == self;
}

// The parameters are taken by value because the coroutine outlives the call that started it; its
// own shared pointer keeps the operation alive while it waits, even after the manager has dropped
// its entry.
Quillarc::Framework::Task<void> RunReport(std::shared_ptr<AddEnrichmentOperationCancellable> operation,
                                          std::weak_ptr<int> alive,
                                          std::function<void(const std::shared_ptr<AddEnrichmentOperationCancellable>&, bool)> done) {
  operation->Start();
  auto result = co_await operation;
  // done captures the manager's raw pointer, so this check has to come before the call. A null
  // result counts as a failure.
  if (alive.expired()) co_return;
  done(operation, result && result->IsSuccess());
}

}  // namespace

FeatureManager::FeatureManager() = default;
FeatureManager::~FeatureManager() = default;

void FeatureManager::Initialise(const GameManagerConfig& config) {
  if (Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance()) {
    _tierSystem = root->SystemRegistry().GetSystemWithInterface<ITierSystem>();
    _accountLinkingSystem = root->SystemRegistry().GetSystemWithInterface<IAccountLinkingSystem>();
  }
  // Listening starts before the tier info request below, so that its answer finds the manager
  // registered.
  if (_tierSystem) _tierSystem->AddListener(this);
  if (_accountLinkingSystem) _accountLinkingSystem->AddListener(this);
  _stateManager = GameManager::Get<StateManager>();
  if (_stateManager) _stateManager->AddListener(this);
  // A system that is already available may send no further status change, so the first request is
  // made here; otherwise OnStatusChange makes it.
  if (_tierSystem && _tierSystem->Status() == SystemStatus::Available)
    _tierSystem->GetTierInfo(std::nullopt, static_cast<const FeatureManager*>(this));
  GameSystem::Initialise(config);
}

void FeatureManager::Shutdown() {
  for (const auto& operation : _runningEnrichmentOperations) operation->Cancel();
  _runningEnrichmentOperations.clear();
  if (_tierSystem) _tierSystem->RemoveListener(this);
  if (_accountLinkingSystem) _accountLinkingSystem->RemoveListener(this);
  if (_stateManager) _stateManager->RemoveListener(this);
  GameSystem::Shutdown();
}

bool FeatureManager::IsRunning(TierEnrichmentType type) const {
  return std::any_of(_runningEnrichmentOperations.begin(), _runningEnrichmentOperations.end(),
                     [type](const auto& operation) { return operation->EnrichmentType() == type; });
}

bool FeatureManager::CanReport(TierEnrichmentType type) const {
  if (!_tierSystem || _tierSystem->Status() != SystemStatus::Available) return false;
  if (IsRunning(type)) return false;
  // A task that is not in the list counts as not completed, so an empty list, as before the first
  // tier info, does not block a report.
  return std::none_of(_enrichmentDatas.begin(), _enrichmentDatas.end(),
                      [type](const auto& data) { return data.EnrichmentType == type && data.Completed; });
}

// True means that a report was started, not that the tier recorded it. One friend among the
// members is enough; an empty party gives false.
bool FeatureManager::TryAddPlayWithFriendEnrichment() {
  if (!CanReport(TierEnrichmentType::PlayWithFriend)) return false;
  IPartySystem* party = GameManager::GetPartySystem();
  auto* friends = GameManager::Get<IFriendManager>();
  if (!party || !friends) return false;
  std::vector<PartyMember> members = party->PartyMembers();
  bool withFriend = std::any_of(members.begin(), members.end(),
                                [friends](const PartyMember& member) { return friends->IsFriend(member.Data.canonicalID); });
  if (!withFriend) return false;
  AddEnrichmentAsync(TierEnrichmentType::PlayWithFriend);
  return true;
}

bool FeatureManager::TryAddSignInDiscordEnrichment() {
  if (!CanReport(TierEnrichmentType::SignInDiscord)) return false;
  AddEnrichmentAsync(TierEnrichmentType::SignInDiscord);
  return true;
}

void FeatureManager::AddEnrichmentAsync(TierEnrichmentType enrichmentType) {
  auto operation = std::make_shared<AddEnrichmentOperationCancellable>(enrichmentType);
  // Added before the run starts, so that IsRunning sees the report at once and the callback finds
  // the entry to remove. CanReport is not asked here; both TryAdd methods do that first.
  _runningEnrichmentOperations.push_back(operation);
  RunReport(operation, m_alive, [this](const std::shared_ptr<AddEnrichmentOperationCancellable>& ended, bool success) {
    // Does nothing when leaving the race or shutting down has already taken the entry out.
    std::erase(_runningEnrichmentOperations, ended);
    // The tier keeps its own copy in step with what it recorded.
    if (success && _tierSystem)
      if (auto info = _tierSystem->GetLocalUserCachedTierInfo()) TakeTierInfo(*info);
  });
}

void FeatureManager::TakeTierInfo(const TierInfo& info) { _enrichmentDatas = info.Enrichments; }

bool FeatureManager::IsInPlay() const { return _stateManager && _stateManager->IsInState(EGameplayState::Play); }

bool FeatureManager::IsDiscordLinked() const {
  return _accountLinkingSystem && _accountLinkingSystem->IsLinked(AccountLinkType::Discord);
}

void FeatureManager::OnStatusChange(SystemStatus status) {
  if (status != SystemStatus::Available) return;
  // The attempts below do not wait for this answer; they go by the list held at that moment.
  if (_tierSystem) _tierSystem->GetTierInfo(std::nullopt, static_cast<const FeatureManager*>(this));
  if (IsInPlay()) TryAddPlayWithFriendEnrichment();
  if (IsDiscordLinked()) TryAddSignInDiscordEnrichment();
}

void FeatureManager::OnGetTierInfoComplete(GetTierInfoError error, std::optional<std::string> errorMessage,
                                           std::shared_ptr<const TierInfo> tierInfo, std::any context) {
  if (!IsOurs(context, this) || error != GetTierInfoError::None || !tierInfo) return;
  TakeTierInfo(*tierInfo);
}

void FeatureManager::OnLinked(AccountLinkType linkType) {
  if (linkType == AccountLinkType::Discord) TryAddSignInDiscordEnrichment();
}

// Only Play itself counts. Ready to Play tries a report, Play to Spectate cancels a running one,
// and TutorialPlay to TutorialSpectate does neither. Sign-in reports keep running across all of
// these.
void FeatureManager::OnStateChanged(EnumValue oldState, EnumValue newState) {
  const EnumValue play(EGameplayState::Play);
  if (newState == play) {
    TryAddPlayWithFriendEnrichment();
    return;
  }
  if (oldState != play) return;
  for (auto it = _runningEnrichmentOperations.begin(); it != _runningEnrichmentOperations.end();) {
    if ((*it)->EnrichmentType() == TierEnrichmentType::PlayWithFriend) {
      (*it)->Cancel();
      // erase returns the following entry, so the iterator is advanced by hand only for entries
      // that stay.
      it = _runningEnrichmentOperations.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace SKV::Managers
