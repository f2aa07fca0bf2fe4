/*
 * Keeps the challenge on display and rebuilds its rows from the scores, either when another
 * challenge is set or when the system reports a refresh of this one. Both paths end in PopulateUI,
 * which draws what it is given without storing it. Separately, enabling the widget starts a
 * routine that scrolls to the signed-in account's row at the end of the frame.
 */
#include "quillarc/challenges/ui/widgets/WidgetChallengeLeaderboard.hpp"

#include "platform/engine/ui/RectTransform.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/challenges/ui/widgets/ChallengeUIParts.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc::UI::Challenges {

void WidgetChallengeLeaderboard::SetChallenge(SC::ChallengePtr challenge) {
  // Compares pointers, not contents: setting the same object again doesn't redraw, even if its
  // scores have changed.
  if (challenge == _challenge) return;
  _challenge = std::move(challenge);
  PopulateUI(_challenge);
}

void WidgetChallengeLeaderboard::PopulateUI(const SC::ChallengePtr& challenge) {
  // Brings the rows' container back and hides the spinner before anything can return early, so a
  // null challenge leaves an empty board and not a loading one.
  ShowLoadingState(false);
  DestroyChildren(entriesContainer.Get());
  if (!challenge || !entriesContainer) return;
  int displayRank = 0;
  for (const auto& score : challenge->Scores()) {
    // Counted before the null check, so a missing score still uses up its place: for A, null, B
    // the rows show 1 and 3.
    ++displayRank;
    if (!score) continue;
    Platform::GameObject* row = Platform::Object::Instantiate(rowTemplate, entriesContainer.Get());
    if (auto* entry = row ? row->GetComponent<WidgetChallengeLeaderboardEntry>() : nullptr)
      entry->Setup(*challenge, *score, displayRank);
  }
}

void WidgetChallengeLeaderboard::ShowLoadingState(bool show) {
  Show(loadingLeaderboardSpinner, show);
  Show(entriesContainer, !show);
}

std::vector<WidgetChallengeLeaderboardEntry*> WidgetChallengeLeaderboard::Rows() const {
  return ChildrenWith<WidgetChallengeLeaderboardEntry>(entriesContainer.Get());
}

void WidgetChallengeLeaderboard::OnChallengeRefreshed(bool success, const std::string& challengeId) {
  if (!success || !_challenge || _challenge->Id() != challengeId) return;
  auto system = ChallengeSystem();
  SC::ChallengePtr fresh = system ? system->GetChallenge(challengeId) : nullptr;
  if (!fresh) return;
  // Assigned directly instead of through SetChallenge, whose pointer check would skip the redraw
  // if the system returned the same object with new scores.
  _challenge = fresh;
  PopulateUI(_challenge);
}

void WidgetChallengeLeaderboard::OnEnable() {
  // This override replaces the base version, so the base's enabling work has to be called
  // explicitly.
  BaseChallengeSystemUIComponent::OnEnable();
  StartCoroutine(ScrollToSelfAtEndOfFrame());
}

Platform::Routine WidgetChallengeLeaderboard::ScrollToSelfAtEndOfFrame() {
  co_await Platform::WaitForEndOfFrame{};
  if (!entriesScrollRect) co_return;
  auto auth = QuillarcSdk::FindSystem<Framework::Systems::Authentication::IAuthenticationSystem>();
  auto account = auth ? auth->CurrentActiveAccount() : nullptr;
  // With no active account the search runs on an empty id.
  ScrollToUser(account ? account->BackendUserId() : std::string());
}

void WidgetChallengeLeaderboard::ScrollToUser(const std::string& userId) {
  Platform::UI::ScrollRect* scroll = entriesScrollRect.Get();
  Platform::Transform* parent = entriesContainer.Get();
  if (!scroll || !scroll->content() || !parent) return;
  const int rows = parent->childCount();
  // Stays 0 if no row matches, which scrolls to the start of the list.
  float position = 0.0f;
  for (int i = 0; i < rows; ++i) {
    Platform::GameObject& child = parent->GetChild(i).gameObject();
    if (!child.GetComponent<Platform::UI::RectTransform>()) continue;
    auto* row = child.GetComponent<WidgetChallengeLeaderboardEntry>();
    if (row && row->UserId() == userId) {
      // The fraction of children ahead of the row: index 2 of 8 gives 0.25. Horizontally that is
      // used as it is; vertically 1 is the top, so the position becomes 0.75.
      position = static_cast<float>(i) / static_cast<float>(rows);
      break;
    }
  }
  if (scroll->horizontal()) scroll->SetHorizontalNormalizedPosition(position);
  if (scroll->vertical()) scroll->SetVerticalNormalizedPosition(1.0f - position);
}

}  // namespace Quillarc::UI::Challenges
