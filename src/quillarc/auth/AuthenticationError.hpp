#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework::Services::Authentication {

// The error of every authentication operation, of the services and of the authentication
// system alike; the screens branch on these values.
AERORIG_ENUM(AuthenticationError, std::int32_t, (None, 0), (Network, 1), (Server, 2), (StorageError, 3),
             (RateLimited, 4), (InvalidCode, 5), (InvalidRequest, 6), (NotFound, 7), (EmailInUse, 8),
             (EmailNotFound, 9), (EmailInvalid, 10), (Forbidden, 11), (Expired, 12), (Unauthenticated, 13),
             (Conflict, 14), (Cancelled, 15), (AccountLimitReached, 16), (DeviceLimitReached, 17),
             (ReauthRequired, 18), (DeletionNotAllowed, 19), (Unknown, 20));

}  // namespace Quillarc::Framework::Services::Authentication
