/*
 * Keeps the members of a party in the same race session as their leader. The leader publishes a
 * session code and region as shared party data and sends race orders as party messages; members
 * ask with FIND_MATCH or REQUEST_JOIN and follow the orders that come from the leader. A typical
 * path is a member's FIND_MATCH, the leader's WAIT and matchmaking, new shared data, the member's
 * REQUEST_JOIN and the leader's JOIN_MATCH. It also fills in the local player's member data,
 * removes members on another game version and offers the lead to members still racing when the
 * leader leaves.
 */
#include "game/party/PartyManager.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "game/core/managers/ILocalizationManager.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "game/core/managers/IUIManager.hpp"
#include "game/core/managers/LocalizationLookUp.hpp"
#include "game/core/services/AnalyticsManager.hpp"
#include "game/core/states/race/INetworkedShip.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkManager.hpp"
#include "game/party/SubStatusHandler.hpp"
#include "game/party/voice/VoiceChatAnchorController.hpp"
#include "game/party/voice/VoiceChatHandler.hpp"
#include "platform/engine/core/Console.hpp"

namespace SKV::Managers {

namespace {

using Platform::Console;
using Tessarine::Party::ELeavePartyReason;
using Term = LocalizationLookUp::Term;

std::string Text(Term term) {
  const auto* texts = GameManager::Get<ILocalizationManager>();
  // Without a localization manager the text is empty, so notices still work but show no words.
  return texts ? texts->GetLocalizedTerm(term) : std::string();
}

// The notices poll through the root, not the manager: the interface may poll after it went.
bool InStates(std::initializer_list<EnumValue> states) {
  const StateManager* manager = GameManager::StateManager();
  if (!manager) return false;
  for (const EnumValue& state : states)
    if (manager->IsInState(state)) return true;
  return false;
}

// Session codes are short runs of letters and digits.
constexpr std::size_t kMaxSessionCodeLength = 16;

}  // namespace

void PartyManager::Register() {
  GameSystemFactory::Register(kClassName, [] { return std::make_unique<PartyManager>(); });
  // The profile manager publishes the presence sub-status through the party's handler.
  ProfileManager::SetSubStatusHandlerFactory(
      [](float refreshSeconds) { return std::make_unique<SubStatusHandler>(refreshSeconds); });
}

void PartyManager::Initialise(const GameManagerConfig& config) {
  _profileManager = GameManager::Get<ProfileManager>();
  if (_profileManager) _profileManager->AddListener(this);
  _networkManager = GameManager::Get<NetworkManager>();
  _stateManager = GameManager::StateManager();
  // Stays null when the root's party system is of another type. The party event handlers below use
  // this pointer unchecked, because this object is registered for them only when the cast
  // succeeds.
  _partySystem = dynamic_cast<Tessarine::Party::PartySystem*>(GameManager::GetPartySystem());
  if (_networkManager) _networkManager->AddListener(this);
  if (_stateManager) _stateManager->AddListener(this);
  if (_partySystem) {
    _partySystem->AddListener(this);
    // The callback captures this object, so Shutdown has to clear it before the manager goes away.
    _partySystem->SetMemberDataPoll([this](PartyMemberData& data) { FillMemberData(data); });
    // For a party that already exists, the member data is polled at once, now that there is a
    // callback to fill it.
    if (_partySystem->IsInParty()) _partySystem->PollLatestMemberData();
  }
  _voiceChatHandler = std::make_unique<VoiceChatHandler>(VoiceChatAnchorController::Shared());
  GameSystem::Initialise(config);
}

PartyManager::PartyManager() = default;
PartyManager::~PartyManager() = default;

void PartyManager::Update() {
  if (_voiceChatHandler) _voiceChatHandler->Update();
  // Runs each frame because the ships may be gone by the time the leader's exit is handled;
  // DisconnectedFromSession works from the last set noted here.
  NoteMembersInSession();
  GameSystem::Update();
}

void PartyManager::Shutdown() {
  // The field is emptied before the handler shuts down, so a call that comes back into this object
  // finds no handler.
  if (auto handler = std::exchange(_voiceChatHandler, nullptr)) handler->Shutdown();
  if (auto notice = std::exchange(_joinWithPartyToken, nullptr)) notice->Cancel();
  if (_networkManager) _networkManager->RemoveListener(this);
  if (_stateManager) _stateManager->RemoveListener(this);
  // The stored pointer is compared with the live instance before use, since the party system may
  // have been destroyed first; in that case there is nothing to unregister from.
  if (_partySystem && _partySystem == Tessarine::Party::PartySystem::Instance()) {
    _partySystem->RemoveListener(this);
    _partySystem->SetMemberDataPoll(nullptr);
  }
  if (_profileManager) _profileManager->RemoveListener(this);
  _partySystem = nullptr;
  GameSystem::Shutdown();
}

// --- the local player's member data -------------------------------------------------------------

void PartyManager::FillMemberData(PartyMemberData& data) const {
  // Fields whose manager is absent keep the values the caller passed in.
  if (!GameManager::Instance()) return;
  if (_profileManager) {
    data.canonicalID = _profileManager->UserId();
    const auto& cosmetics = _profileManager->GetEquippedCosmetics();
    data.character = static_cast<std::int32_t>(cosmetics.Character);
    data.ship = static_cast<std::int32_t>(cosmetics.Ship);
    data.trail = static_cast<std::int32_t>(cosmetics.Trail);
    // Until the profile is ready its last state is not reported; the others see Initializing
    // instead.
    data.gameState = _profileManager->State() == EManagerState::Ready ? _profileManager->GetLastUpdatedState() : EFriendGameState::Initializing;
    const auto& stats = _profileManager->GetStats().Public;
    data.stats = PartyMemberStats{stats.GamesPlayed, stats.TotalPlacement};
    data.username = _profileManager->DisplayName();
    data.avatarId = _profileManager->AvatarId();
    data.tier = _profileManager->Tier();
  }
  if (_networkManager) {
    const NETWORK_STATE status = _networkManager->Status();
    // Connecting already counts as being in a match, so the flag turns on before the session is
    // entered.
    data.seenInMatch = status == NETWORK_STATE::CONNECTING_SESSION || status == NETWORK_STATE::INSESSION;
    data.version = _networkManager->GameVersion();
  }
}

void PartyManager::RefreshAndSendMemberData() {
  if (!_partySystem || !_partySystem->IsInParty()) return;
  // The poll comes first so that the data sent reflects the present state and not the previous
  // poll.
  _partySystem->PollLatestMemberData();
  _partySystem->SendOurPartyMemberData();
}

// --- room data ----------------------------------------------------------------------------------

void PartyManager::ValidateRoomData() {
  // Only the leader may write the shared data, so the event handlers can call this on any member's
  // game and it does nothing there.
  if (!_partySystem || !_partySystem->IsInParty() || !_partySystem->IsPartyLeader()) return;
  const Party* party = _partySystem->CurrentParty();
  if (!party || party->IsInRoom()) return;
  // Publishes the default code without a region while the party is in no room. On members' games
  // OnPartyDataReceived takes that code as the sign to leave a networked race.
  _partySystem->SetSharedPartyData({std::string(DefaultRoomCode), std::nullopt});
  _partySystem->SerializeAndSendSharedPartyData();
}

void PartyManager::SetAndSendRoomData(const std::string& server, const std::string& region) {
  if (!_partySystem || !_partySystem->IsInParty() || !_partySystem->IsPartyLeader()) return;
  // Without a chosen region the session is in the one the runner used: the members need it.
  const std::string used = region.empty() && _networkManager ? _networkManager->UsedRegion() : region;
  _partySystem->SetSharedPartyData({server, used});
  _partySystem->SerializeAndSendSharedPartyData();
}

// --- racing together ----------------------------------------------------------------------------

bool PartyManager::TryStartPartyRace(bool privateMatch) {
  // False means no party race was started or asked for. A member gets true merely for having sent
  // the request, before the leader has answered.
  if (!_partySystem || _partySystem->IsSolo()) return false;
  if (_partySystem->IsPartyLeader()) {
    FindMatchForParty(privateMatch);
    return true;
  }
  ShowLookingForRaceNotice();
  const Party* party = _partySystem->CurrentParty();
  const PartyMember* leader = party ? party->Leader() : nullptr;
  // The content names the leader as target, or an empty id when no leader is known. The message is
  // sent on the party's channel, and the receiving side acts on it only in the leader's game.
  MessageContent content = NewContent(leader ? leader->Data.canonicalID : std::string());
  content.Private = privateMatch ? 1 : 0;
  if (_networkManager) {
    content.Region = _networkManager->Region();
    content.LevelId = _networkManager->ChosenLevel();
  }
  SendPartyMessage(EPartyMessageOps::FIND_MATCH, content);
  return true;
}

void PartyManager::FindMatchForParty(bool isPrivateMatch) {
  // Members are told to wait before matchmaking starts, so their notice can be up while the leader
  // searches. The private flag must also be set before PlayGameInParty, which begins the play.
  SendPartyMessage(EPartyMessageOps::WAIT, NewContent());
  if (!_networkManager) return;
  _networkManager->SetIsPrivateSession(isPrivateMatch);
  _networkManager->PlayGameInParty(true);
}

void PartyManager::RequestToJoinPartyLeader() { SendPartyMessage(EPartyMessageOps::REQUEST_JOIN, NewContent()); }

void PartyManager::CancelPartyPlay() {
  // Receivers obey CANCEL only when it comes from the leader, so from a member's game this changes
  // nothing for the others.
  if (_partySystem && _partySystem->IsInParty()) SendPartyMessage(EPartyMessageOps::CANCEL, NewContent());
}

MessageContent PartyManager::NewContent(std::string target) const {
  MessageContent content;
  content.SenderUserID = _profileManager ? _profileManager->UserId() : std::string();
  content.TargetUserID = std::move(target);
  content.Version = _networkManager ? _networkManager->GameVersion() : std::string();
  return content;
}

void PartyManager::SendPartyMessage(EPartyMessageOps op, MessageContent content) {
  // Outside a party the message is dropped silently, so callers need no check of their own.
  if (!_partySystem || !_partySystem->IsInParty()) return;
  _partySystem->SendPartyData(static_cast<std::int64_t>(op), WriteMessageContent(content));
}

void PartyManager::SendJoinMatch() {
  MessageContent content = NewContent();
  if (_networkManager) {
    // Sends the region actually used, not the chosen one, which may be empty. The receiver needs
    // both this region and the session code in Secret, and refuses the order if either is not
    // valid.
    content.Region = _networkManager->UsedRegion();
    content.Secret = _networkManager->SessionCode();
    content.Private = _networkManager->IsPrivateSession() ? 1 : 0;
  }
  SendPartyMessage(EPartyMessageOps::JOIN_MATCH, content);
}

bool PartyManager::IsSessionCode(const std::string& code) {
  // Accepts 1 to 16 letters or digits other than the default code. "AB-12" fails on the hyphen,
  // and a run of 17 letters fails on length.
  if (code.empty() || code.size() > kMaxSessionCodeLength || code == DefaultRoomCode) return false;
  // The unsigned char parameter matters: isalnum is undefined for negative values, which plain
  // char can hold for bytes above 127.
  return std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

void PartyManager::JoinLeadersMatch(const MessageContent& content) {
  if (!_networkManager) return;
  const std::string code = content.Secret.value_or("");
  // The code and region come from another player's game, so both are checked before any setting
  // changes. The dereference of Region further down relies on this test refusing an absent region.
  if (!IsSessionCode(code) || !_networkManager->IsSupportedRegionCode(content.Region)) {
    Console::LogWarning("[Party] A join order naming no valid session was ignored");
    return;
  }
  // A repeated order for the session the player is already in must not restart the connection.
  if (Networked() && _networkManager->SessionCode() == code) return;
  // Session, region and privacy are all set before play begins, since PlayGameInParty takes none
  // of them as arguments. Its false marks a follower; the leader's path passes true.
  if (SessionsHandler* sessions = _networkManager->Sessions()) sessions->SetChosenSession(code);
  _networkManager->SetRegion(*content.Region);
  _networkManager->SetIsPrivateSession(content.Private == 1);
  _networkManager->PlayGameInParty(false);
}

void PartyManager::ShowLookingForRaceNotice() {
  Console::Log("[Party] The party is looking for a race");
  // One notice at a time: a newer one takes over from the one up.
  if (_joinWithPartyToken) _joinWithPartyToken->Cancel();
  // The source is shared with the poll below, which may outlive this object. The poll captures no
  // pointer to the manager and looks up the party through the root each time.
  auto source = std::make_shared<Quillarc::Framework::CancellationTokenSource>();
  _joinWithPartyToken = source;
  auto* ui = GameManager::Get<IUIManager>();
  if (!ui) return;
  // The notice is the party's that looks: a leave that lands in a new party of one between two
  // polls still ends it.
  std::string partyId;
  if (_partySystem)
    if (auto current = _partySystem->GetParty()) partyId = current->Id;
  ui->SetLoadingActive(
      Text(Term::Skvgame_Parties_MSG_PARTYLOOKINGFORRACE), kNoticeTimeout,
      [source, partyId] {
        const IPartySystem* party = GameManager::GetPartySystem();
        // Cancellation and a lost or changing party are tested before success, so a cancelled
        // notice ends as failed even if matchmaking has been reached.
        if (source->IsCancellationRequested() || !party || !party->IsInParty() || party->IsChangingParty())
          return LoadingStatus::Fail;
        if (auto current = party->GetParty(); !current || current->Id != partyId) return LoadingStatus::Fail;
        return InStates({EnumValue(MainState::MatchMaking)}) ? LoadingStatus::Success : LoadingStatus::Running;
      },
      {}, source->Token());
}

void PartyManager::ShowLeavingWithLeaderNotice() {
  auto* ui = GameManager::Get<IUIManager>();
  if (!ui) return;
  // The notice succeeds once the player is back in the hub or garage; until then it keeps running,
  // up to its timeout.
  ui->SetLoadingActive(Text(Term::Skvgame_Parties_MSG_LEAVINGMATCHWITHLEADER), kNoticeTimeout, [] {
    return InStates({EnumValue(EMenusState::Hub), EnumValue(EMenusState::Garage)}) ? LoadingStatus::Success
                                                                                    : LoadingStatus::Running;
  }, {});
}

void PartyManager::TryLeaveNetworkedPartyRace() {
  // Without a networked session there is nothing to leave, so a late or repeated order neither
  // shows the notice nor triggers a transition.
  if (!Networked()) return;
  Console::Log("[Party] Leaving the match with the party leader");
  ShowLeavingWithLeaderNotice();
  LeaveGameWithTransition();
}

void PartyManager::LeaveGameWithTransition() {
  if (auto* race = GameManager::Get<IRaceManager>()) race->LeaveGame(true);
}

bool PartyManager::Networked() const { return _networkManager && _networkManager->IsNetworked(); }

bool PartyManager::InMenus() const {
  if (!_stateManager) return false;
  auto state = _stateManager->GetCurrentState().As<EMenusState>();
  // Only the hub and the garage count as menus here; any other state answers false, which decides
  // whether a CANCEL leaves the game or just ends the notice.
  return state && (*state == EMenusState::Hub || *state == EMenusState::Garage);
}

bool PartyManager::InRaceState() const { return _stateManager && _stateManager->GetCurrentState().Is<EGameplayState>(); }

bool PartyManager::InMatchmaking() const {
  return _stateManager && _stateManager->IsInState(EnumValue(MainState::MatchMaking));
}

// --- party events -------------------------------------------------------------------------------

void PartyManager::OnUserJoinedParty(const PartyMember&, const Party& party) {
  if (!_partySystem->IsPartyLeader()) return;
  // A newcomer has not seen the earlier broadcast, so the leader sends the room data again; with
  // no room, ValidateRoomData publishes the default code instead.
  if (party.IsInRoom()) _partySystem->SerializeAndSendSharedPartyData();
  else ValidateRoomData();
}

void PartyManager::OnUserLeftParty(const PartyMember&, const Party&) { ValidateRoomData(); }

void PartyManager::OnJoinedParty(const Party& party, Tessarine::Party::EJoinPartyReason) {
  ValidateRoomData();
  // A party of one is the player's own, so only joining other people is reported to analytics.
  if (party.Members.size() <= 1) return;
  if (auto* analytics = GameManager::Get<AnalyticsManager>())
    analytics->EmitJoinParty(analytics->GetPlacementStringFromCurrentGameState(), true, InRaceState());
}

void PartyManager::OnPartyError(Tessarine::Party::PartySystemError error) {
  if (error != Tessarine::Party::PartySystemError::JoinPartyFailed) return;
  if (auto* analytics = GameManager::Get<AnalyticsManager>())
    analytics->EmitJoinParty(analytics->GetPlacementStringFromCurrentGameState(), false, InRaceState());
}

void PartyManager::OnLeftParty(const Party&, ELeavePartyReason) {
  // Leaving the party ends the race only when it is a private, networked one; in a public race the
  // player carries on.
  if (!_networkManager || !_networkManager->IsPrivateSession() || !Networked()) return;
  if (auto* race = GameManager::Get<IRaceManager>()) {
    // The reason is handed over before LeaveGame starts the exit.
    race->Timeout(TimeoutReason::LeftPartyInPrivateRace);
    race->LeaveGame(true);
  }
}

// Every member's game may get this event, but the leader check inside ValidateRoomData lets only
// the new leader publish.
void PartyManager::OnPartyLeaderChanged(const PartyMember&, const Party&) { ValidateRoomData(); }

void PartyManager::OnPartyDataReceived(const PartyData& data) {
  // The leader wrote this data and must not follow it; the rest is for members.
  if (!_networkManager || _partySystem->IsPartyLeader()) return;
  const std::string code = data.serverCode.value_or("");
  // An empty or default code means the leader is in no session, so a member still in a networked
  // race leaves it.
  if (code.empty() || code == DefaultRoomCode) {
    TryLeaveNetworkedPartyRace();
    return;
  }
  if (Networked() && _networkManager->SessionCode() == code) return;
  ShowLookingForRaceNotice();
  // The member does not join straight from the shared data but asks the leader, who answers
  // JOIN_MATCH when networked and CANCEL otherwise. The notice goes up first so that either answer
  // finds it in place.
  RequestToJoinPartyLeader();
}

void PartyManager::OnMemberDataReceived(const std::string& userId, const PartyMemberData& memberData) {
  ValidateRoomData();
  VersionKick(userId, memberData);
}

void PartyManager::VersionKick(const std::string& userId, const PartyMemberData& memberData) {
  // Only the leader removes members, and it must skip its own entry.
  if (!_networkManager || !_partySystem->IsPartyLeader() || userId == _partySystem->SelfUserId()) return;
  // An empty version means the member's data does not say yet, which is no ground for removal.
  if (memberData.version.empty()) return;
  // Only two versions that both read as versions and differ: a text that does not parse
  // says nothing about the game the member runs.
  const APP_VERSION_COMPARISON comparison = _networkManager->CompareAppVersion(memberData.version);
  if (comparison != APP_VERSION_COMPARISON::LOCAL_OLDER && comparison != APP_VERSION_COMPARISON::LOCAL_NEWER) return;
  Console::Log("[Party] A member on another game version is removed");
  // The sender the server stamped: the account its data names could be anyone's.
  _partySystem->KickPartyMember(userId);
}

void PartyManager::OnPartyMessageReceived(const std::string& senderId, std::int64_t opCode, const std::string& payload) {
  // The range is half open: 321 to 327 pass, while 328 (MAX) and other codes on the same channel,
  // such as kPartyGuestOp at 222225, are left to their own handlers.
  if (opCode < static_cast<std::int64_t>(EPartyMessageOps::MIN) || opCode >= static_cast<std::int64_t>(EPartyMessageOps::MAX))
    return;
  const auto op = static_cast<EPartyMessageOps>(opCode);
  const std::optional<MessageContent> decoded = ReadMessageContent(payload);
  // An unreadable payload becomes empty content, but decoded stays empty too, so FIND_MATCH can
  // tell it apart and fall back on the leader's own settings.
  const MessageContent content = decoded.value_or(MessageContent{});
  Console::Log(std::string("[Party] Received message: ") + PartyMessageName(static_cast<std::int32_t>(opCode)));
  // Judged by the sender id that arrives with the message, not by SenderUserID in the payload,
  // which the sending game fills in itself.
  const bool fromLeader = _partySystem->IsInParty() && _partySystem->IsPartyLeader(senderId);
  switch (op) {
    case EPartyMessageOps::REQUEST_JOIN:
    case EPartyMessageOps::FIND_MATCH: {
      // Requests are answered only in the leader's game, and only for someone who is in the party.
      if (!_partySystem->IsPartyLeader() || !_partySystem->IsPartyMember(senderId)) return;
      // A leader already in a session answers both requests by naming it, so the member joins that
      // race and no new search starts.
      if (Networked()) {
        SendJoinMatch();
        return;
      }
      if (op == EPartyMessageOps::REQUEST_JOIN) {
        // There is no race to join, so the CANCEL takes down the notice the asking member put up.
        // It goes to the party and not to that member alone.
        SendPartyMessage(EPartyMessageOps::CANCEL, NewContent());
        return;
      }
      bool privateMatch = _networkManager && _networkManager->IsPrivateSession();
      if (decoded && _networkManager) {
        // The member's wishes replace the leader's settings one at a time: an unsupported region
        // or invalid level leaves the leader's own choice, and the rest still applies.
        if (content.Region && _networkManager->IsSupportedRegionCode(content.Region)) _networkManager->SetRegion(*content.Region);
        if (_networkManager->IsValidLevelId(content.LevelId)) _networkManager->SetChosenLevel(content.LevelId);
        privateMatch = content.Private == 1;
      }
      FindMatchForParty(privateMatch);
      return;
    }
    case EPartyMessageOps::LEAVE_MATCH:
    case EPartyMessageOps::WAIT:
    case EPartyMessageOps::CANCEL:
    case EPartyMessageOps::JOIN_MATCH:
      // The second test matters because the leader's own orders pass the first one, and the leader
      // must not act on them.
      if (!fromLeader || _partySystem->IsPartyLeader()) {
        Console::LogWarning("[Party] A race order from a member who does not lead the party was ignored");
        return;
      }
      break;
    default: return;
  }
  switch (op) {
    case EPartyMessageOps::LEAVE_MATCH: TryLeaveNetworkedPartyRace(); return;
    case EPartyMessageOps::WAIT:
      // A member already matchmaking or racing needs no notice; in matchmaking it would succeed at
      // its first poll.
      if (!InMatchmaking() && !InRaceState()) ShowLookingForRaceNotice();
      return;
    case EPartyMessageOps::CANCEL:
      // Away from the menus the order means leaving the game. In the menus only the notice is up,
      // and cancelling its token makes the next poll end it.
      if (!InMenus()) LeaveGameWithTransition();
      else if (_joinWithPartyToken) _joinWithPartyToken->Cancel();
      return;
    case EPartyMessageOps::JOIN_MATCH:
      // Joins when the member is in no session or in a different one from the one named, so a
      // member in the wrong race is moved to the leader's.
      if (!Networked() || _networkManager->SessionCode() != content.Secret.value_or("")) JoinLeadersMatch(content);
      return;
    default: return;
  }
}

// --- the game's flow ----------------------------------------------------------------------------

void PartyManager::OnStateChanged(EnumValue oldState, EnumValue newState) {
  RefreshAndSendMemberData();
  // Going from gameplay to a menu is taken as the end of the player's session, and that is when
  // the lead may be passed on.
  if (oldState.Is<EGameplayState>() && newState.Is<EMenusState>()) DisconnectedFromSession();
}

void PartyManager::NoteMembersInSession() {
  // When this returns early the previous set stays as it was. That is needed: the last racers seen
  // must survive until the state change is handled.
  if (!InRaceState() || !Networked() || !_partySystem || !_partySystem->IsInParty() || !_partySystem->IsPartyLeader()) return;
  const auto* ships = GameManager::Get<IShipManager>();
  if (!ships) return;
  m_racingMembers.clear();
  const INetworkedShip* own = ships->PlayerShip();
  for (std::int32_t i = 0; i < ships->LoadedShipCount(); ++i) {
    const INetworkedShip* ship = ships->LoadedShipAt(i);
    // Skips bots, the leader's own ship and ships about to leave, since none of them marks a
    // member who stays in the race.
    if (!ship || ship == own || ship->IsBotRacer() || ship->AboutToLeave()) continue;
    const std::string id = ship->BackendUserId();
    if (!id.empty() && _partySystem->IsPartyMember(id)) m_racingMembers.insert(id);
  }
}

void PartyManager::DisconnectedFromSession() {
  std::set<std::string> racing;
  // The swap empties the stored set before the checks below can return, so these racers cannot be
  // mistaken for those of a later race.
  racing.swap(m_racingMembers);
  if (!_partySystem || !_partySystem->IsInParty() || !_partySystem->IsPartyLeader()) return;
  const Party* party = _partySystem->CurrentParty();
  if (!party) return;
  // Every member still racing in the session the leader left, in the party's order: what the
  // leader's game saw of their ships, not what their data says. The back end passes the lead
  // to the first; the others' requests come from a player who no longer leads.
  for (const PartyMember& member : party->Members) {
    if (member.UserId == party->SelfId || !racing.contains(member.UserId)) continue;
    // A member whose presence is not known cannot be promoted and is passed over.
    if (auto presence = _partySystem->GetMemberPresenceByID(member.UserId)) _partySystem->PromoteMemberToLeader(*presence);
  }
}

void PartyManager::OnNetworkStatusChanged(NETWORK_STATE, NETWORK_STATE newState) {
  RefreshAndSendMemberData();
  ValidateRoomData();
  // The rest applies to a member, not the leader, who has just begun connecting while the party
  // has a room.
  if (newState != NETWORK_STATE::CONNECTING_SESSION || !_partySystem || !_partySystem->IsInParty()) return;
  if (_partySystem->IsPartyLeader() || _partySystem->IsSolo()) return;
  const Party* party = _partySystem->CurrentParty();
  if (!party || !party->Data.PartyRoomDataValid() || !_networkManager) return;
  // If the session being connected to is not the party's, the chosen session is set to the party's
  // code. The dereference relies on PartyRoomDataValid above having vouched for a server code.
  if (_networkManager->SessionCode() != *party->Data.serverCode)
    if (SessionsHandler* sessions = _networkManager->Sessions())
      sessions->SetChosenSession(*party->Data.serverCode);
}

}  // namespace SKV::Managers
