#pragma once
// The game's managers in creation, initialise and update order. A manager's position here
// is its slot in the game root; each value's name is the name its class is registered under.

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace SKV::Managers {

AERORIG_ENUM(EManagers, std::int32_t, (SaveManager, 0), (SettingsManager, 1), (AudioManager, 2), (StateManager, 3),
             (ProfileManager, 4), (InputManager, 5), (FeatureManager, 6), (ShipManager, 7), (NetworkManager, 8),
             (UIManager, 9), (TransitionManager, 10), (OnboardingManager, 11), (CosmeticManager, 12),
             (LevelManager, 13), (RecordingManager, 14), (MessageManager, 15), (LocalizationManager, 16),
             (EmoteManager, 17), (LeaderboardManager, 18), (FriendManager, 19), (PartyManager, 20),
             (ToastManager, 21), (DialogueManager, 22), (RaceManager, 23), (AdManager, 24), (CameraManager, 25),
             (AnalyticsManager, 26),
             // Listed for the developer tools but never created: always the last value.
             (DebugManager, 27));

// Slots of the root: every value but DebugManager.
inline constexpr std::size_t kManagerSlotCount = Platform::EnumCount<EManagers>() - 1;

}  // namespace SKV::Managers
