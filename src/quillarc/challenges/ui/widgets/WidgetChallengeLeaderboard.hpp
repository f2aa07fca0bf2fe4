#pragma once
// A challenge's ranked scores, one row per participant in the challenge's order; it follows
// refreshes of the challenge it shows and scrolls to the signed-in player's row.

#include <string>
#include <vector>

#include "platform/engine/core/Routine.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "quillarc/challenges/ui/widgets/BaseChallengeSystemUI.hpp"
#include "quillarc/challenges/ui/widgets/WidgetChallengeLeaderboardEntry.hpp"

namespace Quillarc::UI::Challenges {

class WidgetChallengeLeaderboard final : public BaseChallengeSystemUIComponent {
 public:
  Platform::Ref<Platform::UI::ScrollRect> entriesScrollRect;  // optional
  Platform::Ref<Platform::Transform> entriesContainer;
  Platform::Ref<Platform::GameObject> loadingLeaderboardSpinner;  // optional
  Platform::Template rowTemplate;  // carries a WidgetChallengeLeaderboardEntry
  int maxEntriesToShow = 0;

  const SC::ChallengePtr& Challenge() const noexcept { return _challenge; }
  void SetChallenge(SC::ChallengePtr challenge);
  void PopulateUI(const SC::ChallengePtr& challenge);
  void ScrollToUser(const std::string& userId);
  void ShowLoadingState(bool show);
  std::vector<WidgetChallengeLeaderboardEntry*> Rows() const;

  void OnChallengeRefreshed(bool success, const std::string& challengeId) override;

 protected:
  void OnEnable() override;

 private:
  Platform::Routine ScrollToSelfAtEndOfFrame();

  SC::ChallengePtr _challenge;
};

}  // namespace Quillarc::UI::Challenges
