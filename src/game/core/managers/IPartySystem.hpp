#pragma once
// The scene-level party that every signed-in player is part of, as the game core reads it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/managers/EFriendGameState.hpp"
#include "game/core/managers/IPartySystemListener.hpp"

namespace SKV {

// Games played and the sum of their placements, as members share them.
struct PartyMemberStats {
  std::int32_t GamesPlayed = 0;
  std::int32_t TotalPlacement = 0;
  friend bool operator==(const PartyMemberStats&, const PartyMemberStats&) = default;
};

// What each member publishes about itself over the party channel.
struct PartyMemberData {
  std::string canonicalID;  // the member's services account id
  std::string username{};
  std::string avatarId{};
  std::int32_t character = 0;
  std::int32_t ship = 0;
  std::int32_t trail = 0;
  bool seenInMatch = false;  // joining or in a race session
  Managers::EFriendGameState gameState = Managers::EFriendGameState::Initializing;
  std::optional<PartyMemberStats> stats = PartyMemberStats{};
  std::string tier = "Base";
  std::string version{};
};

struct PartyMember {
  PartyMemberData Data;
  std::string UserId{};  // the member's back-end user id, which the party knows it by
};

// What the leader publishes for the whole party: the race session it is in.
struct PartyData {
  static constexpr const char* kMenuRoomCode = "MENU";
  std::optional<std::string> serverCode = std::string(kMenuRoomCode);
  std::optional<std::string> regionCode{};
  // The key of the party's voice chat: made by the leader who created the party and shared only
  // with its members, never the party id that presence shows to everyone.
  std::optional<std::string> voiceSecret{};
  // A session code and region that name a race session.
  bool PartyRoomDataValid() const {
    return serverCode && regionCode && !serverCode->empty() && !regionCode->empty() && *serverCode != kMenuRoomCode;
  }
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
  std::vector<PartyMember> Members{};  // in order of arrival, the local player among them
  std::string LeaderId{};
  std::string SelfId{};
  PartyData Data{};
  std::int32_t MaxSize = 0;

  const PartyMember* GetMember(const std::string& userId) const {
    for (const PartyMember& member : Members)
      if (member.UserId == userId) return &member;
    return nullptr;
  }
  PartyMember* GetMember(const std::string& userId) {
    return const_cast<PartyMember*>(static_cast<const Party&>(*this).GetMember(userId));
  }
  bool IsMember(const std::string& userId) const { return GetMember(userId) != nullptr; }
  const PartyMember* Leader() const { return GetMember(LeaderId); }
  const PartyMember* Self() const { return GetMember(SelfId); }
  // Some member is joining or in a race session.
  bool IsInRoom() const {
    for (const PartyMember& member : Members)
      if (member.Data.seenInMatch) return true;
    return false;
  }
  bool IsPartyLeaderInRoom() const {
    const PartyMember* leader = Leader();
    return leader && leader->Data.seenInMatch;
  }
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
  // Joining, leaving or creating a party is under way.
  virtual bool IsChangingParty() const { return false; }
  bool IsSolo() const { return GetPartyMemberCount() < 2; }
  bool IsPartyFull(std::int32_t count) const { return count >= MaxMemberCount(); }
  bool IsOurPartyFull() const { return IsPartyFull(GetPartyMemberCount()); }
  // Refreshes the local player's member data from the game.
  virtual void PollLatestMemberData() {}
  // Leaves the party; false when it could not start.
  virtual bool LeaveParty(Tessarine::Party::ELeavePartyReason reason) { return false; }
  // Removes the member whose account is that id; false when it could not start.
  virtual bool KickPartyMemberByCanonicalId(const std::string& accountId) { return false; }
  virtual void AddListener(Tessarine::Party::IPartySystemListener* listener) {}
  virtual void RemoveListener(Tessarine::Party::IPartySystemListener* listener) {}
};

}  // namespace SKV
