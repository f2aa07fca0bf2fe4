#pragma once

namespace Platform {
class GameObject;
}

namespace SKV::UI {

class LeaderboardUI;
class LevelCompleteScreen;

// The post-race experience toast as the results template builds it.
void BuildSeasonPassToast(Platform::GameObject& root);
// The race leaderboard's list under `parent`, with `fillers` empty slots below the racers.
LeaderboardUI& BuildLeaderboard(Platform::GameObject& parent, int fillers);

// Registers the placement and results screens under the names the interface configuration
// gives them by default.
void RegisterResultsTemplates();

// What later parts of the game add to every results screen as it is built (the highlight
// display); none by default.
using ResultsScreenParts = void (*)(Platform::GameObject& root, LevelCompleteScreen& screen);
void SetResultsScreenParts(ResultsScreenParts parts);

}  // namespace SKV::UI
