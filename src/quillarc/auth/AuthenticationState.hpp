#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework::Systems::Authentication {

// A sign-out or a switch of account passes through SigningOut.
AERORIG_ENUM(AuthenticationState, std::int32_t, (UnAuthenticated, 0), (Authenticating, 1), (Authenticated, 2),
             (SigningOut, 3));

}  // namespace Quillarc::Framework::Systems::Authentication
