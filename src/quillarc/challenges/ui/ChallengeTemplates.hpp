#pragma once
// The challenge screens' object templates: the creation flow's selection, start and picker
// screens, the active-challenges list and the leaderboard, with their rows. AddChallengeScreens
// gives them to the screen manager and installs the creation flow's state for its shortcuts.

#include "platform/engine/scenes/Template.hpp"

namespace Quillarc {
class ScreenManager;
}

namespace Quillarc::UI::Challenges {

const Platform::Template& SelectChallengeTemplate();
const Platform::Template& StartChallengeTemplate();
const Platform::Template& ParticipantsTemplate();
const Platform::Template& ActiveChallengesTemplate();
const Platform::Template& LeaderboardTemplate();

// The five screens are popups, so a created or played challenge closes them all at once.
void AddChallengeScreens(ScreenManager& screens);

}  // namespace Quillarc::UI::Challenges
