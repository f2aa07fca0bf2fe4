/*
 * Rebuilds the whole list whenever its game or tab changes or a successful list update arrives:
 * the old children go, then Populate asks the challenge system for the tab's challenges, orders
 * them and makes one entry each from the template. An entry receives just the game id and the
 * challenge id and looks the challenge up itself. Populate only adds children, so Clear has to run
 * before it or the old entries would stay beside the new ones.
 */
#include "quillarc/challenges/ui/widgets/WidgetActiveChallengeList.hpp"

#include <algorithm>

#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/challenges/ui/widgets/ChallengeUIParts.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc::UI::Challenges {

std::vector<SC::ChallengePtr> WidgetActiveChallengeList::Ordered(std::vector<SC::ChallengePtr> challenges, Filter filter) {
  // Null pointers go first because both orderings below dereference their elements.
  std::erase(challenges, nullptr);
  // The stable partition keeps the given order inside each group: with A, B, C, D where B and D
  // are claimable, the result is B, D, A, C.
  if (filter == Filter::Finished)
    std::stable_partition(challenges.begin(), challenges.end(), [](const SC::ChallengePtr& c) { return c->CanClaimReward(); });
  else
    std::stable_sort(challenges.begin(), challenges.end(),
                     [](const SC::ChallengePtr& a, const SC::ChallengePtr& b) { return a->EndTime() < b->EndTime(); });
  return challenges;
}

void WidgetActiveChallengeList::Setup(std::string gameId) {
  _gameId = std::move(gameId);
  Clear();
  Populate();
}

void WidgetActiveChallengeList::SetCurrentFilter(Filter filter) {
  // Choosing the tab already shown does nothing, so it can't serve as a way to force a rebuild.
  if (filter == _filter) return;
  _filter = filter;
  Clear();
  Populate();
}

void WidgetActiveChallengeList::OnChallengeListUpdated(bool success) {
  if (!success) return;
  Clear();
  Populate();
}

void WidgetActiveChallengeList::DestroyChildren() {
  Challenges::DestroyChildren(container.Get());
  m_placeholder.Reset();
}

std::vector<WidgetActiveChallengeListEntry*> WidgetActiveChallengeList::Entries() const {
  return ChildrenWith<WidgetActiveChallengeListEntry>(container.Get());
}

void WidgetActiveChallengeList::Populate() {
  Platform::Transform* parent = container.Get();
  auto system = ChallengeSystem();
  // Without a challenge system neither entries nor a placeholder appear; the placeholder is kept
  // for a list known to be empty.
  if (!parent || !system) return;
  const auto challenges = Ordered(_filter == Filter::Finished ? system->GetExpiredChallenges() : system->GetActiveChallenges(), _filter);
  for (const auto& challenge : challenges) {
    Platform::GameObject* object = Platform::Object::Instantiate(entryTemplate, parent);
    if (auto* entry = object ? object->GetComponent<WidgetActiveChallengeListEntry>() : nullptr) entry->Setup(_gameId, challenge->Id());
  }
  if (challenges.empty()) {
    Platform::GameObject* placeholder =
        Platform::Object::Instantiate(_filter == Filter::Finished ? noRewardsTemplate : challengeSomeoneTemplate, parent);
    m_placeholder = placeholder;
    if (placeholder && _filter == Filter::Active)
      if (auto* button = placeholder->GetComponentInChildren<Platform::UI::Button>(true)) {
        // The click handler owns a copy of the id, so it needs neither this widget nor its later
        // _gameId.
        const std::string gameId = _gameId;
        button->onClick().Add([gameId] {
          if (ScreenManager* screens = ScreenManager::Instance()) screens->ShowChallengeSelection(gameId);
        });
      }
  }
  // The scroll waits for the end of the frame in which the children were made, and is skipped
  // while the object is inactive in the hierarchy.
  if (gameObject().activeInHierarchy()) StartCoroutine(ScrollToTopAtEndOfFrame());
}

Platform::Routine WidgetActiveChallengeList::ScrollToTopAtEndOfFrame() {
  co_await Platform::WaitForEndOfFrame{};
  if (Platform::UI::ScrollRect* scroll = containerScrollRect.Get()) {
    scroll->SetVerticalNormalizedPosition(1.0f);
    scroll->SetHorizontalNormalizedPosition(0.0f);
  }
}

}  // namespace Quillarc::UI::Challenges
