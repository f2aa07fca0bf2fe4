#pragma once
// The game's presence sub-state, carried as JSON text inside a presence's SubState.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Quillarc::Framework::Services::UserPresence {

class UserPresenceSubState {
 public:
  std::string GameState;
  std::string PartyId;
  std::int32_t PartySize = 0;
  std::int32_t MaxPartySize = 0;
  std::chrono::system_clock::time_point PlaytimeStart{};
  std::string AppVersion;
  std::map<std::string, std::string> CustomData;

  // False and an empty text on any failure.
  static bool TrySerialize(const UserPresenceSubState& subState, std::string& json);
  // False and none on any failure; bad input never throws.
  static bool TryDeserialize(const std::string& json, std::shared_ptr<UserPresenceSubState>& subState);
};

}  // namespace Quillarc::Framework::Services::UserPresence
