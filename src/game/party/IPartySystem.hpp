#pragma once
// The scene-level party that every signed-in player is part of, as the game core reads it.

#include <cstdint>
#include <string>
#include <vector>

namespace SKV {

struct PartyMemberData {
  std::string canonicalID;  // the member's user id
};

struct PartyMember {
  PartyMemberData Data;
};

class IPartySystem {
 public:
  virtual ~IPartySystem() = default;

  virtual std::int32_t GetPartyMemberCount() const = 0;
  virtual std::vector<PartyMember> PartyMembers() const = 0;
  // The most members a party can have.
  virtual std::int32_t MaxMemberCount() const = 0;
};

}  // namespace SKV
