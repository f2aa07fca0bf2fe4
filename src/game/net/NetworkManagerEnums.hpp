#pragma once
// The network manager's enumerations: its status machine, the matchmaking goal, how the next
// session start goes, the regions, the game-version comparison and the session status.

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace SKV::Managers {

// CONNECTING_LOBBY to INSESSION count as networked.
AERORIG_ENUM(NETWORK_STATE, std::int32_t, (INVALID, 0), (CONNECTING_LOBBY, 1), (INLOBBY, 2), (LEAVING_LOBBY, 3),
             (CONNECTING_SESSION, 4), (INSESSION, 5), (DISCONNECTING, 6), (DISCONNECTED, 7));

// RANKED: join the best scored listed session, else create one. SELECT: nothing in the lobby.
// NEW: create a session. CODE: join the session named by the current code.
AERORIG_ENUM(CONNECT, std::int32_t, (RANKED, 0), (SELECT, 1), (NEW, 2), (CODE, 3));

AERORIG_ENUM(JOIN_TYPE, std::int32_t, (NONE, 0), (JOIN, 1), (CREATE, 2));

AERORIG_ENUM(REGIONS, std::int32_t, (BEST, 0), (AUSTRALIA, 1), (ASIA, 2), (EUROPE, 3), (USAEAST, 4), (USAWEST, 5),
             (SOUTHAMERICA, 6), (TOTALREGIONS, 7));

AERORIG_ENUM(APP_VERSION_COMPARISON, std::int32_t, (INVALID, 0), (SAME, 1), (LOCAL_OLDER, 2), (LOCAL_NEWER, 3));

// The "play" session property.
AERORIG_ENUM(SESSION_STATUS, std::int32_t, (NOT_STARTED, 0), (STARTED, 1), (COUNTDOWN, 2));

}  // namespace SKV::Managers
