#pragma once
// Publishes where the local player is in the game to friends, as the presence sub-state the
// presence system sends with its heartbeats: the game state, the party and the game version.
// Changes are gathered and sent at most every 2 s of real time; pausing and quitting send an
// Offline heartbeat at once. The game state, the party, a new socket and every change to the
// player's linked accounts bring a new record. The profile manager owns it.

#include <memory>
#include <string>

#include "game/core/managers/ISubStatusHandler.hpp"
#include "game/core/managers/IPartySystemListener.hpp"
#include "game/core/states/IStateManagerListener.hpp"
#include "game/core/util/EnumValue.hpp"
#include "platform/engine/core/Event.hpp"
#include "quillarc/auth/IAccountLinkingSystem.hpp"
#include "quillarc/auth/profiles/UserPresenceSubState.hpp"

namespace Tessarine::Party {
class PartySystem;
}

namespace SKV::Managers {

class OnboardingManager;
class StateManager;

class SubStatusHandler final : public ISubStatusHandler,
                               public IStateManagerListener,
                               public Tessarine::Party::IPartySystemListener,
                               public Quillarc::Framework::Systems::AccountLinking::IAccountLinkingSystemListener {
 public:
  static constexpr float SubstateRefreshTime = 2.0f;
  static constexpr const char* GameStateKey = "GAME_STATE";
  static constexpr const char* GamesPlayedKey = "GamesPlayed";
  static constexpr const char* TotalPlacementKey = "TotalPlacement";
  using SubState = Quillarc::Framework::Services::UserPresence::UserPresenceSubState;
  using Status = Quillarc::Framework::Services::UserPresence::UserPresenceStatus;

  explicit SubStatusHandler(float refreshSeconds = SubstateRefreshTime);
  ~SubStatusHandler() override;

  void Initialize() override;
  void UpdateSubState() override;
  void UpdateSubState(EFriendGameState state) override;
  void UpdateSubState(EnumValue gameFlowState);
  void CheckForSubStatusUpdate() override;
  void OnApplicationPause(bool pause) override;
  void OnApplicationQuit() { ClearSubStatus(); }
  void ClearSubStatus();
  EFriendGameState CurrentGameState() const override { return _currentGameState; }
  bool PushSubStatus(Status status) override;
  const SubState& CurrentSubStatus() const { return _currentSubStatus; }

  // What friends are told of a game-flow state.
  EFriendGameState FriendGameStateFromGameState(EnumValue state) const;

  // IStateManagerListener
  void OnStateChanged(EnumValue oldState, EnumValue newState) override { UpdateSubState(newState); }
  // IPartySystemListener: membership and leadership only.
  void OnUserJoinedParty(const PartyMember&, const Party&) override { UpdateSubState(); }
  void OnUserLeftParty(const PartyMember&, const Party&) override { UpdateSubState(); }
  void OnJoinedParty(const Party&, Tessarine::Party::EJoinPartyReason) override { UpdateSubState(); }
  void OnLeftParty(const Party&, Tessarine::Party::ELeavePartyReason) override { UpdateSubState(); }
  void OnPartyLeaderChanged(const PartyMember&, const Party&) override { UpdateSubState(); }
  // IAccountLinkingSystemListener: every report, failures too.
  using LinkType = Quillarc::Framework::Systems::AccountLinking::AccountLinkType;
  using LinkError = Quillarc::Framework::Systems::AccountLinking::AccountLinkingError;
  void OnLinked(LinkType) override { UpdateSubState(); }
  void OnLinkingFailed(LinkType, LinkError, std::optional<std::string>) override { UpdateSubState(); }
  void OnUnlinked(LinkType) override { UpdateSubState(); }
  void OnUnlinkingFailed(LinkType, LinkError, std::optional<std::string>) override { UpdateSubState(); }

 private:
  OnboardingManager* _onboardingManager = nullptr;
  StateManager* _stateManager = nullptr;
  Tessarine::Party::PartySystem* _partySystem = nullptr;
  std::shared_ptr<Quillarc::Framework::Systems::AccountLinking::IAccountLinkingSystem> _acountLinkingSystem;
  float _refreshSeconds;
  float _refreshTimer;
  bool _substatusNeedsUpdating = false;
  SubState _currentSubStatus;
  EFriendGameState _currentGameState = EFriendGameState::None;
  Platform::EventHandle m_socketHandle;
  bool m_subscribedToSocket = false;
};

}  // namespace SKV::Managers
