#pragma once
// Why a race was left involuntarily; the timeout popup shows one message per reason.

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace SKV::Managers {

AERORIG_ENUM(TimeoutReason, std::int32_t, (None, 0), (NetworkTimeout, 1), (JoinGameTimeout, 2),
             (ConnectToFusionTimeout, 3), (PhotonError, 4), (BadPing, 5), (LevelFailedToLoad, 6),
             (ChangeSessionTimeout, 7), (LeftPartyInPrivateRace, 8));

}  // namespace SKV::Managers
