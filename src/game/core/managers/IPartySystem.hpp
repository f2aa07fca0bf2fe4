#pragma once
// The scene-level party that every signed-in player is part of, as the game core reads it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/managers/IPartySystemListener.hpp"

namespace SKV {

struct PartyMemberData {
  std::string canonicalID;  // the member's user id
  std::string username{};
  std::string avatarId{};
};

struct PartyMember {
  PartyMemberData Data;
};

// One player of the party's real-time channel: who is there, and the name the party's member
// data gives them (empty until it arrives).
struct PartyPresence {
  std::string UserId;
  std::string Username;
};

// The back-end's record of the party the player is in.
struct Party {
  std::string Id;
  std::vector<PartyMember> Members{};
  std::string LeaderId{};
};

class IPartySystem {
 public:
  virtual ~IPartySystem() = default;

  virtual std::int32_t GetPartyMemberCount() const = 0;
  virtual std::vector<PartyMember> PartyMembers() const = 0;
  // The most members a party can have.
  virtual std::int32_t MaxMemberCount() const = 0;

  // In a party (of any size).
  virtual bool IsInParty() const { return false; }
  // The member presences of the party; 0 without one.
  virtual std::int32_t PartyPresenceCount() const { return 0; }
  // In a party, and a member's user id or canonical id is `userId`.
  virtual bool IsPartyMember(const std::string& userId) const { return false; }
  // The party, none when not in one.
  virtual std::optional<Party> GetParty() const { return std::nullopt; }
  // True when not in a party, else whether the local player leads it.
  virtual bool IsPartyLeader() const { return true; }
  // In a party: whether that user leads it; otherwise whether it is the local player.
  virtual bool IsPartyLeader(const std::string& userId) const { return false; }
  // The leader's party data names a race session it is in, and that session's code ("MENU"
  // when it names none).
  virtual bool IsLeaderInMatch() const { return false; }
  virtual std::string GetLeaderRoomCode() const { return "MENU"; }
  // The party's presences in its order, the local player's among them.
  virtual std::vector<PartyPresence> Presences() const { return {}; }
  // The local player's presence id.
  virtual std::string SelfUserId() const { return {}; }
  // The member data of a member of the current party.
  virtual bool TryGetMember(const std::string& userId, PartyMemberData& member) const { return false; }
  virtual void AddListener(Tessarine::Party::IPartySystemListener* listener) {}
  virtual void RemoveListener(Tessarine::Party::IPartySystemListener* listener) {}
};

}  // namespace SKV
