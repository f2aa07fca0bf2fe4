#pragma once
// What a platform-store operation ends with, and what the store answers a new catalogue.

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework::Services::Purchasing {

AERORIG_ENUM(PurchasingError, std::int32_t, (None, 0), (Cancelled, 1), (NetworkError, 2), (BillingUnavailable, 3),
             (ItemNotFound, 4), (AlreadyOwned, 5), (InvalidRequest, 6), (Unauthenticated, 8), (Unknown, 9));

AERORIG_ENUM(PurchasingConfigureResult, std::int32_t, (Failure, 0), (TryLater, 1), (Success, 2));

AERORIG_ENUM(ProductType, std::int32_t, (Consumable, 0), (NonConsumable, 1), (Subscription, 2), (Unknown, 3));

}  // namespace Quillarc::Framework::Services::Purchasing
