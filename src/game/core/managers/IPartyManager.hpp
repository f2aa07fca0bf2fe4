#pragma once
// What the networked race asks of the party manager.

#include <string>
#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

class IPartyManager {
 public:
  static constexpr EManagers kManagerSlot = EManagers::PartyManager;
  virtual ~IPartyManager() = default;
  // The party's leader shares the session code and region with its members; anyone else
  // does nothing.
  virtual void SetAndSendRoomData(const std::string& sessionCode, const std::string& region) {}

  // What the results ask when the party moves on together.
  // The leader looks for a session with room for the whole party.
  virtual void FindMatchForParty(bool privateSession) {}
  // A member asks to follow its leader into the leader's session.
  virtual void RequestToJoinPartyLeader() {}
};

}  // namespace SKV::Managers
