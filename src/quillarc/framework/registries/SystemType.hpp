#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework::Systems {

// One value per system; a registry holds at most one system of each.
AERORIG_ENUM(SystemType, std::int32_t, (Authentication, 0), (Inventory, 1), (Cards, 2), (SeasonPass, 3),
             (Economy, 4), (RemoteConfig, 5), (UserProperty, 6), (VoiceChat, 7), (Purchase, 8), (Tier, 9),
             (Messaging, 10), (InstalledGames, 11), (Friends, 12), (UserProfile, 13), (UserPresence, 14),
             (GameVersionChecker, 15), (Challenges, 16), (PushNotification, 17), (Ads, 18),
             (AccountLinking, 19), (DeepLink, 20), (Analytics, 21));

}  // namespace Quillarc::Framework::Systems
