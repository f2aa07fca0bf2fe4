#pragma once
// What the networked race asks of the party manager.

#include <string>

namespace SKV::Managers {

class IPartyManager {
 public:
  virtual ~IPartyManager() = default;
  // The party's leader shares the session code and region with its members; anyone else
  // does nothing.
  virtual void SetAndSendRoomData(const std::string& sessionCode, const std::string& region) {}
};

}  // namespace SKV::Managers
