/*
 * Forwards each request to the screen manager together with the current game's name, which is
 * fetched anew on every call. Without a screen manager the calls do nothing.
 */
#include "quillarc/challenges/ui/widgets/WidgetChallengeEntryPoints.hpp"

#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc::UI::Challenges {

namespace {
// Gives an empty name while there is no SDK instance; the screen is still asked to open with it.
std::string GameName() {
  QuillarcSdk* root = QuillarcSdk::Instance();
  return root ? root->GameName() : std::string();
}
}  // namespace

void WidgetChallengeEntryPoints::ShowSelectChallengeScreen() {
  if (ScreenManager* screens = ScreenManager::Instance()) screens->ShowChallengeSelection(GameName());
}

void WidgetChallengeEntryPoints::ShowActiveChallengesScreen() {
  if (ScreenManager* screens = ScreenManager::Instance()) screens->ShowActiveChallenges(GameName());
}

void WidgetChallengeEntryPoints::ShowChallengeLeaderboard(const std::string& challengeInstanceId) {
  if (ScreenManager* screens = ScreenManager::Instance()) screens->ShowChallengeResults(GameName(), challengeInstanceId);
}

}  // namespace Quillarc::UI::Challenges
