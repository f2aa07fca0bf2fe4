#pragma once
// The scene-level party that every signed-in player is part of, as the game core reads it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace SKV {

struct PartyMemberData {
  std::string canonicalID;  // the member's user id
};

struct PartyMember {
  PartyMemberData Data;
};

// The back-end's record of the party the player is in.
struct Party {
  std::string Id;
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
};

}  // namespace SKV
