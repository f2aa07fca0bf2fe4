#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace SKV::Managers {

// The ids of the game's popups, one pre-built popup per id.
AERORIG_ENUM(UIPopups, std::int32_t, (Settings, 0), (Credits, 1), (Social, 2), (Discord, 3), (Highlights, 4),
             (CreatePrivateRace, 5), (PlayerInfo, 6), (ConfirmationDialogue, 7), (SharingPopup, 8),
             (InviteFriendsToParty, 9), (RewardPopup, 10), (LoadingPopup, 11), (TimeoutPopup, 12));

}  // namespace SKV::Managers
