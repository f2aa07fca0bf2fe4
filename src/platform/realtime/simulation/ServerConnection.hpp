#pragma once
// The cloud's end of one device connection: its reliability, what it has joined, the clock
// echo, and for every object of its session what the device is known to hold.

#include <cstdint>
#include <map>
#include <string>

#include "platform/realtime/runner/Channel.hpp"
#include "platform/realtime/objects/NetworkId.hpp"
#include "platform/realtime/runner/Packet.hpp"
#include "platform/realtime/runner/PlayerRef.hpp"

namespace Platform::Realtime {

class ServerSession;

// What one device holds of one object. Until the reliable message that brought the object
// (its spawn, or the join) is acknowledged, no state is sent for it; from then on each
// acknowledged packet that carried its state raises the baseline to that packet's stamp.
struct ObjectSync {
  bool replicated = false;
  std::uint32_t introducedBy = 0;  // the reliable message that brought the object
  std::uint32_t sinceSeq = 0;      // the first of our packets that may carry its state
  std::uint32_t baseline = 0;      // the device holds every change up to this stamp
};

struct LobbyKey {
  std::string appId, appVersion, region, lobby;
  friend auto operator<=>(const LobbyKey&, const LobbyKey&) = default;
};

struct ServerConnection {
  enum class Role { Connected, InLobby, InSession };

  ConnectionId id = 0;
  DeviceId device = 0;
  std::string region;
  Channel channel;
  Role role = Role::Connected;
  bool closed = false;  // forgotten after the packet being handled

  double lastHeard = 0.0;
  double echoTime = 0.0;  // the device's newest clock reading...
  double echoAt = 0.0;    // ...and when it arrived here
  float rtt = 0.0f;       // as the device reports it
  std::string userId;     // as the back-end vouched for the session the device started with

  LobbyKey lobby;  // InLobby
  ServerSession* session = nullptr;  // InSession
  PlayerRef player;
  std::map<NetworkId, ObjectSync> objects;
};

}  // namespace Platform::Realtime
