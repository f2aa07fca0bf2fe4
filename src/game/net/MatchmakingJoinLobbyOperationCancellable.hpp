#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/operations/AsyncOperationNoValueCancellable.hpp"

namespace SKV {

AERORIG_ENUM(JoinLobbyError, std::int32_t, (Error, 0), (Cancelled, 1));

// Joining the networking engine's custom lobby, cancellable by leaving matchmaking.
class MatchmakingJoinLobbyOperationCancellable
    : public Quillarc::Framework::AsyncOperationNoValueCancellable<JoinLobbyError> {};

}  // namespace SKV
