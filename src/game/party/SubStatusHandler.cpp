/*
 * Maps game-flow states to the state friends see, keeps a presence record built from it, and hands
 * that record to the presence system. Listener callbacks and the socket event end in
 * UpdateSubState, which only rewrites the record and marks it as changed. CheckForSubStatusUpdate,
 * called repeatedly, does the throttled sending, while pausing and clearing call PushSubStatus
 * directly. Initialize has to run first, since it finds the managers and registers the listeners
 * that the destructor removes.
 */
#include "game/party/SubStatusHandler.hpp"

#include <chrono>

#include "game/core/player/OnboardingManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkManager.hpp"
#include "game/party/NakamaSocketListener.hpp"
#include "game/party/PartySystem.hpp"
#include "platform/engine/core/Time.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/social/IUserPresenceSystem.hpp"

namespace SKV::Managers {

SubStatusHandler::SubStatusHandler(float refreshSeconds) : _refreshSeconds(refreshSeconds), _refreshTimer(refreshSeconds) {}

SubStatusHandler::~SubStatusHandler() {
  // The state manager and party system are raw pointers that may have been destroyed or replaced
  // by now, so each is used only if it is still the current one. The account linking system is
  // held by a shared_ptr and needs no such test.
  if (_stateManager && _stateManager == GameManager::StateManager()) _stateManager->RemoveListener(this);
  if (_partySystem && _partySystem == Tessarine::Party::PartySystem::Instance()) _partySystem->RemoveListener(this);
  if (_acountLinkingSystem) _acountLinkingSystem->RemoveListener(this);
  if (m_subscribedToSocket && Platform::Engine::Current())
    Tessarine::Party::NakamaSocketListener::MessageOnSocketChanged().Remove(m_socketHandle);
}

// Call once per handler: m_socketHandle holds a single subscription, so the destructor can remove
// only the latest one.
void SubStatusHandler::Initialize() {
  _onboardingManager = GameManager::Get<OnboardingManager>();
  _stateManager = GameManager::StateManager();
  _partySystem = dynamic_cast<Tessarine::Party::PartySystem*>(GameManager::GetPartySystem());
  if (_stateManager) _stateManager->AddListener(this);
  if (_partySystem) _partySystem->AddListener(this);
  _acountLinkingSystem =
      Quillarc::QuillarcSdk::FindSystem<Quillarc::Framework::Systems::AccountLinking::IAccountLinkingSystem>();
  if (_acountLinkingSystem) _acountLinkingSystem->AddListener(this);
  if (Platform::Engine::Current()) {
    m_socketHandle = Tessarine::Party::NakamaSocketListener::MessageOnSocketChanged().Add(
        [this](const auto&, const auto& current) {
          // Losing the socket changes nothing here; only a new one refreshes the record.
          if (current) UpdateSubState();
        });
    m_subscribedToSocket = true;
  }
  _currentSubStatus = SubState{};
  if (auto* network = GameManager::Get<NetworkManager>()) _currentSubStatus.AppVersion = network->GameVersion();
  // The party limit is read only here, whereas UpdateSubState refreshes party id, size and version
  // each time.
  _currentSubStatus.MaxPartySize = _partySystem ? _partySystem->MaxMemberCount() : 0;
  _currentSubStatus.PlaytimeStart = std::chrono::system_clock::now();
}

EFriendGameState SubStatusHandler::FriendGameStateFromGameState(EnumValue state) const {
  // Initializing doubles as "no mapping": states without a case below keep it, including every
  // MainState but MatchMaking.
  EFriendGameState result = EFriendGameState::Initializing;
  if (auto menus = state.As<EMenusState>()) {
    switch (*menus) {
      case EMenusState::Hub: result = EFriendGameState::MainMenu; break;
      case EMenusState::Garage:
      case EMenusState::Unlock: result = EFriendGameState::Customize; break;
      case EMenusState::LevelSelect: result = EFriendGameState::InMatch; break;
      default: break;
    }
  } else if (auto gameplay = state.As<EGameplayState>()) {
    switch (*gameplay) {
      case EGameplayState::NotStarted:
      case EGameplayState::Ready: result = EFriendGameState::GameStart; break;
      case EGameplayState::Play:
      case EGameplayState::Placement: result = EFriendGameState::InMatch; break;
      case EGameplayState::Spectate: result = EFriendGameState::Spectating; break;
      case EGameplayState::LevelComplete: result = EFriendGameState::GameEnd; break;
      case EGameplayState::TutorialNotStarted:
      case EGameplayState::TutorialPlay:
      case EGameplayState::TutorialSpectate: result = EFriendGameState::InTutorial; break;
      default: break;
    }
  } else if (auto main = state.As<MainState>(); main && *main == MainState::MatchMaking) {
    result = EFriendGameState::InQueue;
  }
  // The order of these checks sets the priority. A private session beats everything, even an
  // unmapped state, so Hub reports InLobby there. An unmapped state is returned before the
  // onboarding check and so never becomes InTutorial. Otherwise unfinished onboarding wins: Hub
  // maps to MainMenu but is reported as InTutorial.
  if (auto* network = GameManager::Get<NetworkManager>(); network && network->IsPrivateSession())
    return EFriendGameState::InLobby;
  if (result == EFriendGameState::Initializing) return result;
  if (_onboardingManager && _onboardingManager->GetOnboardingState() < OnboardingState::Completed)
    return EFriendGameState::InTutorial;
  return result;
}

void SubStatusHandler::UpdateSubState() {
  UpdateSubState(_stateManager ? _stateManager->GetCurrentState() : EnumValue());
}

void SubStatusHandler::UpdateSubState(EnumValue gameFlowState) { UpdateSubState(FriendGameStateFromGameState(gameFlowState)); }

// The other overloads end here. Nothing is sent yet; several changes between two sends collapse
// into the latest record.
void SubStatusHandler::UpdateSubState(EFriendGameState state) {
  _currentGameState = state;
  const std::string name = Platform::EnumName(state);
  _currentSubStatus.GameState = name;
  const bool inParty = _partySystem && _partySystem->IsInParty();
  // Outside a party the id is empty and the size 0, so no values linger from a party just left.
  _currentSubStatus.PartyId = inParty ? _partySystem->PartyID() : std::string();
  _currentSubStatus.PartySize = inParty ? _partySystem->GetPartyMemberCount() : 0;
  if (auto* network = GameManager::Get<NetworkManager>()) _currentSubStatus.AppVersion = network->GameVersion();
  _currentSubStatus.CustomData[GameStateKey] = name;
  // Without a profile manager the two stats entries keep whatever they held before.
  if (auto* profiles = GameManager::Get<ProfileManager>()) {
    const auto& stats = profiles->GetStats().Public;
    _currentSubStatus.CustomData[GamesPlayedKey] = std::to_string(stats.GamesPlayed);
    _currentSubStatus.CustomData[TotalPlacementKey] = std::to_string(stats.TotalPlacement);
  }
  _substatusNeedsUpdating = true;
}

void SubStatusHandler::CheckForSubStatusUpdate() {
  // Real time: an overlay that stops the game's clock does not stop friends hearing of it.
  _refreshTimer -= Platform::Time::unscaledDeltaTime();
  // The timer keeps falling below zero while nothing has changed, so a change after a quiet spell
  // goes out on the next check. With 2 s, a change 0.5 s after a send waits another 1.5 s, but one
  // 5 s after it does not wait.
  if (_refreshTimer > 0.0f || !_substatusNeedsUpdating) return;
  // Restarting the timer before the push makes a failed send wait a full interval too. The flag
  // stays set on failure, so the record is tried again.
  _refreshTimer = _refreshSeconds;
  if (PushSubStatus(Status::Online)) _substatusNeedsUpdating = false;
}

bool SubStatusHandler::PushSubStatus(Status status) {
  using Quillarc::Framework::Systems::UserPresence::IUserPresenceSystem;
  if (!Quillarc::QuillarcSdk::Instance()) return false;
  auto presence = Quillarc::QuillarcSdk::FindSystem<IUserPresenceSystem>();
  if (!presence) return false;
  Quillarc::Framework::Services::UserPresence::UserPresenceHeartbeatArgs args;
  std::string json;
  if (SubState::TrySerialize(_currentSubStatus, json)) {
    args.SubState = json;
    args.Status = status;
  }
  return presence->UpdatePresence(args, std::any());
}

void SubStatusHandler::OnApplicationPause(bool pause) {
  if (pause) {
    // The record has to be rewritten before the push, so that the Offline heartbeat carries None
    // and not the last game state.
    UpdateSubState(EFriendGameState::None);
    PushSubStatus(Status::Offline);
  } else {
    // Resuming sends nothing by itself; the rebuilt record goes out as Online from
    // CheckForSubStatusUpdate.
    UpdateSubState();
  }
}

void SubStatusHandler::ClearSubStatus() {
  UpdateSubState(EFriendGameState::None);
  PushSubStatus(Status::Offline);
}

}  // namespace SKV::Managers
