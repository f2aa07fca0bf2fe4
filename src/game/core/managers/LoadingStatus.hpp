#pragma once
// How a wait the interface's loading notice shows stands: still running, over with success or
// failure, or given up at its time-out.

#include <functional>

#include "platform/engine/core/EnumNames.hpp"

namespace SKV::Managers {

AERORIG_ENUM(LoadingStatus, int, (Running, 0), (Success, 1), (Fail, 2), (Timeout, 3));

// Polled every frame while the wait is pending; hears how the wait ended.
using LoadingCondition = std::function<LoadingStatus()>;
using LoadingComplete = std::function<void(LoadingStatus)>;

}  // namespace SKV::Managers
