#pragma once
// What a runner is started with, and what a start (or a lobby join) reports.

#include <string>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/realtime/runner/SessionInfo.hpp"
#include "platform/realtime/runner/ShutdownReason.hpp"

namespace Platform::Realtime {

// Only Shared is simulated: every device holds the state authority of its own objects and the
// cloud relays. A start in another mode runs that same session and keeps the mode as its
// role (a server or host start creates the session its clients then join); Single is a
// session of one.
AERORIG_ENUM(GameMode, int, (Single, 0), (Shared, 1), (Server, 2), (Host, 3), (Client, 4), (AutoHostOrClient, 5));

// Where and as what the device connects. Devices see each other only when the application
// id and version are equal and they use the same region.
struct ConnectionSettings {
  std::string appId;
  std::string appVersion;
  std::string fixedRegion;  // a region code; empty lets the runner pick the best region
};

// Who the player is, proven: the player's back-end session token. The cloud asks the back-end
// whose session it is (NetworkSettings::userOfSession) and tells the other members that user
// id (NetworkRunner::GetPlayerUserId); a device cannot name a user id of its own, and nothing
// it sends later changes it.
struct AuthenticationValues {
  std::string sessionToken;
};

struct StartGameArgs {
  GameMode gameMode = GameMode::Shared;
  // The session to join, or to create when there is none of that name (in that region and
  // application version).
  std::string sessionName;
  // Only for a session this start creates: its custom properties, capacity and lobby.
  SessionProperties sessionProperties;
  int playerCount = 0;          // must be above 0
  std::string customLobbyName;  // the lobby that lists the session; empty: "default"
  ConnectionSettings connection;
  AuthenticationValues authValues;
};

struct StartGameResult {
  bool ok = false;
  ShutdownReason shutdownReason = ShutdownReason::Ok;
  std::string errorMessage;

  static StartGameResult Success() { return {true, ShutdownReason::Ok, {}}; }
  static StartGameResult Failure(ShutdownReason reason, std::string message) {
    return {false, reason, std::move(message)};
  }
};

}  // namespace Platform::Realtime
