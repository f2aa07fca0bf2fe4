#pragma once

namespace Platform {
class GameObject;
}

namespace SKV::UI {

class LeaderboardUI;

// The race leaderboard's list under `parent`, with `fillers` empty slots below the racers.
LeaderboardUI& BuildLeaderboard(Platform::GameObject& parent, int fillers);

// Registers the placement and results screens under the names the interface configuration
// gives them by default.
void RegisterResultsTemplates();

}  // namespace SKV::UI
