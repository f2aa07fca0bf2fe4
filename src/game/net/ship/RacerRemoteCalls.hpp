#pragma once
// RacerRemoteCalls: the racer's thirty remote calls, by their numbers, and what each does
// where it runs. The numbers, argument lists and rules are what every device of a session
// shares. A call is a peer's word: calls that only the session boss may make (or, for the
// start, only the ship's owner) are obeyed only from that device, every index in a call from
// a peer is checked against what it indexes, and a refused call is logged and changes
// nothing.
//
// The racer keeps the calls under their names and forwards them here; the dispatch table
// points at the racer's. Owned by its NetworkedShip; main thread only.

#include <string>

#include "platform/engine/math/Vector3.hpp"
#include "platform/realtime/objects/RpcTable.hpp"

namespace SKV {

class NetworkedShip;

class RacerRemoteCalls {
 public:
  using RpcDescriptor = Platform::Realtime::RpcDescriptor;
  using RpcSources = Platform::Realtime::RpcSources;
  using RpcTargets = Platform::Realtime::RpcTargets;
  static constexpr RpcDescriptor kRpc_MapVote{1, "NetworkedShip.Rpc_MapVote(int)", RpcSources::StateAuthority,
                                              RpcTargets::All};
  static constexpr RpcDescriptor kRpc_ConfirmVote{2, "NetworkedShip.Rpc_ConfirmVote(int)", RpcSources::All,
                                                  RpcTargets::All};
  static constexpr RpcDescriptor kRpc_MapVoteFinished{3, "NetworkedShip.Rpc_MapVoteFinished(int)",
                                                      RpcSources::StateAuthority, RpcTargets::All};
  static constexpr RpcDescriptor kRpc_InstantBoost{4, "NetworkedShip.Rpc_InstantBoost()", RpcSources::StateAuthority,
                                                   RpcTargets::All};
  static constexpr RpcDescriptor kRpc_CollidedWith{
      5, "NetworkedShip.Rpc_CollidedWith(int, Vector3, Vector3, Vector3, Vector3, int)", RpcSources::All,
      RpcTargets::StateAuthority};
  static constexpr RpcDescriptor kRpc_ConfirmHit{6, "NetworkedShip.Rpc_ConfirmHit(int)", RpcSources::StateAuthority,
                                                 RpcTargets::All};
  static constexpr RpcDescriptor kRpc_StartCountdown{7, "NetworkedShip.Rpc_StartCountdown(float)",
                                                     RpcSources::StateAuthority, RpcTargets::All};
  static constexpr RpcDescriptor kRpc_GameStarted{8, "NetworkedShip.Rpc_GameStarted()", RpcSources::All,
                                                  RpcTargets::All};
  static constexpr RpcDescriptor kRpc_ForceGameStatus{9, "NetworkedShip.Rpc_ForceGameStatus()", RpcSources::All,
                                                      RpcTargets::All};
  static constexpr RpcDescriptor kRpc_SpectatorShip{10, "NetworkedShip.Rpc_SpectatorShip()",
                                                    RpcSources::StateAuthority, RpcTargets::All};
  static constexpr RpcDescriptor kRpc_LeaveSpectator{11, "NetworkedShip.Rpc_LeaveSpectator()",
                                                     RpcSources::StateAuthority, RpcTargets::All};
  static constexpr RpcDescriptor kRpc_UpdatePlacement{12, "NetworkedShip.Rpc_UpdatePlacement()",
                                                      RpcSources::StateAuthority, RpcTargets::All};
  static constexpr RpcDescriptor kRpc_GameRestart{13, "NetworkedShip.Rpc_GameRestart(bool, int)",
                                                  RpcSources::StateAuthority, RpcTargets::All};
  static constexpr RpcDescriptor kRpc_RequestSpawnPoint{14, "NetworkedShip.Rpc_RequestSpawnPoint()",
                                                        RpcSources::StateAuthority, RpcTargets::All};
  static constexpr RpcDescriptor kRpc_SetSpawnPoint{15, "NetworkedShip.Rpc_SetSpawnPoint(int)", RpcSources::All,
                                                    RpcTargets::StateAuthority};
  static constexpr RpcDescriptor kRpc_TooManyPlayers{16, "NetworkedShip.Rpc_TooManyPlayers()", RpcSources::All,
                                                     RpcTargets::StateAuthority};
  static constexpr RpcDescriptor kRpc_ForceSpectate{17, "NetworkedShip.Rpc_ForceSpectate()", RpcSources::All,
                                                    RpcTargets::StateAuthority};
  static constexpr RpcDescriptor kRpc_RequestLevel{18, "NetworkedShip.Rpc_RequestLevel()", RpcSources::All,
                                                   RpcTargets::All};
  static constexpr RpcDescriptor kRpc_CurrentLevel{19, "NetworkedShip.Rpc_CurrentLevel(int)", RpcSources::All,
                                                   RpcTargets::StateAuthority};
  static constexpr RpcDescriptor kRpc_MoveShip{20, "NetworkedShip.Rpc_MoveShip(Vector3, float)",
                                               RpcSources::StateAuthority, RpcTargets::All};
  static constexpr RpcDescriptor kRpc_UseBoostButton{21, "NetworkedShip.Rpc_UseBoostButton()", RpcSources::All,
                                                     RpcTargets::All};
  static constexpr RpcDescriptor kRpc_NotUsedBoostButton{22, "NetworkedShip.Rpc_NotUsedBoostButton()",
                                                         RpcSources::All, RpcTargets::All};
  static constexpr RpcDescriptor kRpc_SetState{23, "NetworkedShip.Rpc_SetState(int)", RpcSources::StateAuthority,
                                               RpcTargets::All};
  static constexpr RpcDescriptor kRpc_Stun{24, "NetworkedShip.Rpc_Stun(Vector3, float, float)", RpcSources::All,
                                           RpcTargets::StateAuthority};
  static constexpr RpcDescriptor kRpc_SetGameCountdown{25, "NetworkedShip.Rpc_SetGameCountdown(float)",
                                                       RpcSources::All, RpcTargets::StateAuthority};
  static constexpr RpcDescriptor kRpc_LeaveWithParty{26, "NetworkedShip.Rpc_LeaveWithParty(string)",
                                                     RpcSources::InputAuthority, RpcTargets::All};
  static constexpr RpcDescriptor kRpc_ClaimingBot{27, "NetworkedShip.Rpc_ClaimingBot(int)",
                                                  RpcSources::StateAuthority, RpcTargets::All};
  static constexpr RpcDescriptor kRpc_JoinPartyLeader{28, "NetworkedShip.Rpc_JoinPartyLeader()", RpcSources::All,
                                                      RpcTargets::StateAuthority};
  static constexpr RpcDescriptor kRpc_SpectateEmote{29, "NetworkedShip.Rpc_SpectateEmote(int)",
                                                    RpcSources::StateAuthority, RpcTargets::All};
  static constexpr RpcDescriptor kRpc_GameEmote{30, "NetworkedShip.Rpc_GameEmote(int)", RpcSources::StateAuthority,
                                                RpcTargets::All};
  static constexpr int kRpcCount = 30;

  // The table every device dispatches the racer's calls from.
  static const Platform::Realtime::RpcTable& Table();

  explicit RacerRemoteCalls(NetworkedShip& racer) noexcept : m_racer(racer) {}
  RacerRemoteCalls(const RacerRemoteCalls&) = delete;
  RacerRemoteCalls& operator=(const RacerRemoteCalls&) = delete;

  // The calls. Each applies its rules first (a device that may not make it only logs the
  // refusal); where it runs, it does its effect.
  void Rpc_MapVote(int trackID);
  void Rpc_ConfirmVote(int trackID);
  void Rpc_MapVoteFinished(int trackID);
  // Sent by the owner when its ship hits an instant-boost pad; every device plays the pad's
  // effect on the ship.
  void Rpc_InstantBoost();
  void Rpc_CollidedWith(int shipID, Platform::Vector3 myPos, Platform::Vector3 hitPos, Platform::Vector3 myvel,
                        Platform::Vector3 hitvel, int type);
  void Rpc_ConfirmHit(int shipID);
  void Rpc_StartCountdown(float endtime);
  void Rpc_GameStarted();
  void Rpc_ForceGameStatus();
  void Rpc_SpectatorShip();
  void Rpc_LeaveSpectator();
  void Rpc_UpdatePlacement();
  void Rpc_GameRestart(bool isNewTrack, int trackID);
  void Rpc_RequestSpawnPoint();
  void Rpc_SetSpawnPoint(int point);
  void Rpc_TooManyPlayers();
  void Rpc_ForceSpectate();
  void Rpc_RequestLevel();
  void Rpc_CurrentLevel(int levelID);
  void Rpc_MoveShip(Platform::Vector3 pos, float rot);
  void Rpc_UseBoostButton();
  void Rpc_NotUsedBoostButton();
  // Every device: the racer's state becomes `state` (an unknown value is ignored).
  void Rpc_SetState(int state);
  void Rpc_Stun(Platform::Vector3 linearVelocity, float angularVelocity, float duration);
  void Rpc_SetGameCountdown(float countdown);
  void Rpc_LeaveWithParty(std::string partyId);
  void Rpc_ClaimingBot(int botID);
  void Rpc_JoinPartyLeader();
  void Rpc_SpectateEmote(int emote);
  void Rpc_GameEmote(int emote);

 private:
  // The call now running came from the session boss's device (the master client); logs a
  // refusal otherwise.
  bool CallFromBoss(const char* call);
  // The call now running came from the device holding this ship's state authority.
  bool CallFromOwner(const char* call);
  // The call now running came from the boss or from a racer in this player's party.
  bool CallFromBossOrPartyMember(const char* call);
  // A level id from a peer: -1 stays -1; one outside the level list is logged and read as -1.
  int PeerLevelId(const char* call, int levelID);

  NetworkedShip& m_racer;
};

}  // namespace SKV
