#pragma once
// What the cloud tells about a session: in the lobby's session list, and for the session a
// runner has joined.

#include <functional>
#include <map>
#include <string>

namespace Platform::Realtime {

// Integer custom properties of a session, by key.
using SessionProperties = std::map<std::string, int, std::less<>>;

struct SessionInfo {
  std::string name;    // empty: no session
  std::string region;  // the region code of the server that hosts it
  int playerCount = 0;
  int maxPlayers = 0;
  SessionProperties properties;

  bool IsValid() const noexcept { return !name.empty(); }
};

}  // namespace Platform::Realtime
