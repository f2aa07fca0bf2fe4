#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework::Retry {

// Where an attempt or the delivery of a run's end happens: the thread the run's loop is on
// at that moment, a pool thread, or the engine's main thread.
AERORIG_ENUM(RetryExecutionThread, std::int32_t, (CurrentThread, 0), (ThreadPool, 1), (MainThread, 2));

}  // namespace Quillarc::Framework::Retry
