#pragma once
// The economy service's refresh operation, unstarted when handed out.

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/operations/AsyncOperationNoValueCancellable.hpp"

namespace Quillarc::Framework::Services::Economy {

AERORIG_ENUM(EconomyError, std::int32_t, (Error, 0), (Cancelled, 1));

class EconomyRefreshOperationCancellable : public AsyncOperationNoValueCancellable<EconomyError> {};

}  // namespace Quillarc::Framework::Services::Economy
