#pragma once
// Turns the party into a racing group: the leader's race session is published as party data,
// the members follow the leader into and out of races, the lead passes to a member still
// racing when the leader goes back to the menus, members on another game version are
// removed, and party messages coordinate the start of a race. It keeps the local player's
// member data current.
//
// Race orders (wait, cancel, join or leave a match) are obeyed only from the party's leader,
// and a join order only names a well-formed session code in a region the game serves. Who a
// member is, and whether it still races, is what the server stamped and what the leader's
// own session shows, never what the member's data claims.
//
// Two loading notices tell the player what the party does: that it is looking for a race
// (until matchmaking starts, the party is left or the leader cancels) and that the player
// leaves the race with the leader (until back in the menus); each gives up after 10 s.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "game/core/managers/INetworkManagerListener.hpp"
#include "game/core/managers/IPartyManager.hpp"
#include "game/core/player/IProfileManagerListener.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/core/states/IStateManagerListener.hpp"
#include "game/party/MessagePayload.hpp"
#include "game/party/PartySystem.hpp"
#include "platform/tasks/CancellationTokenSource.hpp"

namespace SKV::Managers {

class IPartyManagerListener {
 public:
  virtual ~IPartyManagerListener() = default;
};

class NetworkManager;
class ProfileManager;
class StateManager;
class VoiceChatHandler;

class PartyManager final : public GameSystem<IPartyManagerListener>,
                           public IPartyManager,
                           public Tessarine::Party::IPartySystemListener,
                           public IStateManagerListener,
                           public INetworkManagerListener,
                           public IProfileManagerListener {
 public:
  static constexpr const char* kClassName = "PartyManager";
  static constexpr const char* DefaultRoomCode = PartyData::kMenuRoomCode;
  static constexpr float kNoticeTimeout = 10.0f;
  static void Register();

  PartyManager();
  ~PartyManager() override;

  void Initialise(const GameManagerConfig& config) override;
  void Update() override;
  void Shutdown() override;
  // The party's voice channel; null outside the manager's life.
  VoiceChatHandler* VoiceChat() const noexcept { return _voiceChatHandler.get(); }

  // The hub's race buttons: false when solo (the caller races alone).
  bool TryStartPartyRace(bool privateMatch);
  void FindMatchForParty(bool isPrivateMatch) override;
  void RequestToJoinPartyLeader() override;
  void SetAndSendRoomData(const std::string& server, const std::string& region) override;
  void CancelPartyPlay();

  // What the local player's member data says, from the game.
  void FillMemberData(PartyMemberData& data) const;
  // A session code a join order may name.
  static bool IsSessionCode(const std::string& code);

  // IPartySystemListener
  void OnUserJoinedParty(const PartyMember& member, const Party& party) override;
  void OnUserLeftParty(const PartyMember& member, const Party& party) override;
  void OnJoinedParty(const Party& party, Tessarine::Party::EJoinPartyReason reason) override;
  void OnLeftParty(const Party& party, Tessarine::Party::ELeavePartyReason reason) override;
  void OnPartyLeaderChanged(const PartyMember& leader, const Party& party) override;
  void OnPartyDataReceived(const PartyData& data) override;
  void OnMemberDataReceived(const std::string& userId, const PartyMemberData& memberData) override;
  void OnPartyError(Tessarine::Party::PartySystemError error) override;
  void OnPartyMessageReceived(const std::string& senderId, std::int64_t opCode, const std::string& payload) override;

  // IStateManagerListener, INetworkManagerListener, IProfileManagerListener
  void OnStateChanged(EnumValue oldState, EnumValue newState) override;
  void OnNetworkStatusChanged(NETWORK_STATE oldState, NETWORK_STATE newState) override;
  void UserChanged() override { RefreshAndSendMemberData(); }
  void EquippedCosmeticsChanged() override { RefreshAndSendMemberData(); }

 private:
  void ValidateRoomData();
  void RefreshAndSendMemberData();
  void SendPartyMessage(EPartyMessageOps op, MessageContent content);
  MessageContent NewContent(std::string target = {}) const;
  void SendJoinMatch();
  void ShowLookingForRaceNotice();
  void ShowLeavingWithLeaderNotice();
  // The members racing in the leader's session, as the leader's game sees their ships.
  void NoteMembersInSession();
  void TryLeaveNetworkedPartyRace();
  void LeaveGameWithTransition();
  void DisconnectedFromSession();
  void VersionKick(const std::string& userId, const PartyMemberData& memberData);
  void JoinLeadersMatch(const MessageContent& content);
  bool InMenus() const;
  bool InRaceState() const;
  bool InMatchmaking() const;
  bool Networked() const;

  Tessarine::Party::PartySystem* _partySystem = nullptr;
  ProfileManager* _profileManager = nullptr;
  NetworkManager* _networkManager = nullptr;
  StateManager* _stateManager = nullptr;
  // The cancellation of the party-looking-for-race notice that is up, if any.
  std::shared_ptr<Quillarc::Framework::CancellationTokenSource> _joinWithPartyToken;
  // Back-end user ids of the members whose ships the leader last saw in its race.
  std::set<std::string> m_racingMembers;
  std::unique_ptr<VoiceChatHandler> _voiceChatHandler;
};

}  // namespace SKV::Managers
