#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework::Services {

// One value per kind of service; 21 is not used.
AERORIG_ENUM(ServiceType, std::int32_t, (AuthenticationIdentity, 0), (AuthenticationSession, 1), (Storage, 2),
             (AccountStorage, 3), (Inventory, 4), (Economy, 5), (Cards, 6), (SeasonPass, 7),
             (RemoteConfig, 8), (UserProperty, 9), (VoiceChat, 10), (Purchase, 11), (Tier, 12),
             (Messaging, 13), (Friends, 14), (UserProfile, 15), (UserPresence, 16), (Challenges, 17),
             (Ads, 18), (AccountLinking, 19), (ShortUrl, 20), (Analytics, 22));

}  // namespace Quillarc::Framework::Services
