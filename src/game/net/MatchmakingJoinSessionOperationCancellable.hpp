#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/operations/AsyncOperationNoValueCancellable.hpp"

namespace SKV {

AERORIG_ENUM(JoinSessionError, std::int32_t, (Error, 0), (Cancelled, 1));

// Waiting, after the lobby runner was shut down, until the next runner wrapper is ready.
class MatchmakingJoinSessionOperationCancellable
    : public Quillarc::Framework::AsyncOperationNoValueCancellable<JoinSessionError> {};

}  // namespace SKV
