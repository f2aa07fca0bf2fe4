/*
 * Defines the numbered list of overlay screen and popup types as one enum with named values.
 */
#pragma once
// The overlay screens' types. The values are fixed: screen configurations store them.

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc {

// The numbers are not contiguous: 7, 8, 21 and 38 are unused, so code must not loop from 0 to 40
// and treat each number as a screen. None is 40, not 0, so a zero-initialised ScreenType reads as
// LoginScreen and "no screen" has to be set explicitly.
AERORIG_ENUM(ScreenType, int, (LoginScreen, 0), (VerificationScreen, 1), (LinkScreen, 2),
             (AccountSelectionScreen, 3), (AddFriendsScreen, 4), (LoadingScreen, 5), (ProfileScreen, 6),
             (AddAccountScreen, 9), (ChallengeSelectScreen, 10), (ChallengeStartScreen, 11),
             (ChallengeResultsScreen, 12), (ChallengeAddFriendsScreen, 13), (ChallengeRunningScreen, 14),
             (InboxPopup, 15), (InfoPopup, 16), (UserJourneyPopup, 17), (ErrorPopup, 18), (DeleteAccPopup, 19),
             (ProfileEditScreen, 20), (LinkEmailScreen, 22), (ManageAccountScreen, 23), (WebViewScreen, 24),
             (SeasonPassScreen, 25), (SeasonPassRewardDisplay, 26), (SeasonPassPurchaseInformation, 27),
             (SeasonPassPurchaseConfirmation, 28), (SeasonPassCelebration, 29), (Wallet, 30),
             (CurrencyReward, 31), (Cards_UnlockPack, 32), (ModalSeasonPassProcessPurchase, 33),
             (ModalTierSelection, 34), (ModalLogin, 35), (InfoItemsPopup, 36), (ModalDeleteVerification, 37),
             (TrophyInspectScreen, 39), (None, 40));

}  // namespace Quillarc
