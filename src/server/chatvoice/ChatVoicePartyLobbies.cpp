// Voice follows the party: whoever the party loses (a leave, a removal, a closed socket, a
// closed party) is taken out of the party's lobbies and their calls, and told so.

#include <algorithm>

#include "server/chatvoice/ChatVoiceService.hpp"
#include "server/ServerContext.hpp"

namespace Server {

using nlohmann::json;

ChatVoiceService::~ChatVoiceService() { m_server.Realtime().PartyMemberLeft().Remove(m_partyHandle); }

void ChatVoiceService::FollowParties() {
  std::weak_ptr<ChatVoiceService> weak = weak_from_this();
  m_partyHandle = m_server.Realtime().PartyMemberLeft().Add([weak](const std::string& partyId, const std::string& userId) {
    if (auto self = weak.lock()) self->OnPartyMemberLeft(partyId, userId);
  });
}

bool ChatVoiceService::InPartyLocked(const LobbyState& lobby, std::uint64_t user) const {
  if (lobby.partyId.empty()) return true;
  auto member = std::find_if(lobby.members.begin(), lobby.members.end(), [&](const Member& m) { return m.user == user; });
  if (member == lobby.members.end()) return false;
  auto members = m_server.Realtime().PartyMembers(lobby.partyId);
  return members && std::find(members->begin(), members->end(), member->gameUserId) != members->end();
}

void ChatVoiceService::OnPartyMemberLeft(const std::string& partyId, const std::string& gameUserId) {
  // Still in it on another device of theirs: still one of the party.
  if (auto members = m_server.Realtime().PartyMembers(partyId);
      members && std::find(members->begin(), members->end(), gameUserId) != members->end())
    return;
  std::vector<Outgoing> out;
  {
    std::lock_guard lock(m_mutex);
    for (auto lobby = m_lobbies.begin(); lobby != m_lobbies.end();) {
      LobbyState& state = lobby->second;
      auto member = std::find_if(state.members.begin(), state.members.end(),
                                 [&](const Member& m) { return m.gameUserId == gameUserId; });
      if (state.partyId != partyId || member == state.members.end()) {
        ++lobby;
        continue;
      }
      const std::uint64_t user = member->user;
      for (const auto& [gateway, held] : m_gateways)
        if (held.user == user) LeaveCallLocked(state.id, gateway, out);
      const json left{{"op", "lobby_member"}, {"lobby_id", std::to_string(state.id)}, {"user_id", std::to_string(user)},
                      {"joined", false}};
      // The one taken out hears it too: its client is no longer in the lobby.
      ToLobbyLocked(state, left, 0, out);
      state.members.erase(member);
      if (auto mine = m_lobbiesOf.find(user); mine != m_lobbiesOf.end()) {
        mine->second.erase(state.id);
        if (mine->second.empty()) m_lobbiesOf.erase(mine);
      }
      if (state.members.empty()) m_lobbyIds.erase(state.secret);
      lobby = state.members.empty() ? m_lobbies.erase(lobby) : std::next(lobby);
    }
  }
  Flush(out);
}

}  // namespace Server
