#pragma once
// The inventory service's refresh operation, unstarted when handed out.

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/operations/AsyncOperationNoValueCancellable.hpp"

namespace Quillarc::Framework::Services::Inventory {

AERORIG_ENUM(InventoryError, std::int32_t, (Error, 0), (Cancelled, 1));

class InventoryRefreshOperationCancellable : public AsyncOperationNoValueCancellable<InventoryError> {};

}  // namespace Quillarc::Framework::Services::Inventory
