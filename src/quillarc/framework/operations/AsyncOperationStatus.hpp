#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework {

// Where an operation stands; InProgress also before it is started.
AERORIG_ENUM(AsyncOperationStatus, std::int32_t, (InProgress, 0), (Success, 1), (Failure, 2));

}  // namespace Quillarc::Framework
