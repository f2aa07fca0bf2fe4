#pragma once
// The player's challenges of one game on two tabs: the running ones, soonest end first, and
// the finished ones, those with a reward to claim first; a placeholder when a tab is empty.

#include <string>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "quillarc/challenges/ui/widgets/BaseChallengeSystemUI.hpp"
#include "quillarc/challenges/ui/widgets/WidgetActiveChallengeListEntry.hpp"

namespace Quillarc::UI::Challenges {

class WidgetActiveChallengeList final : public BaseChallengeSystemUIComponent {
 public:
  AERORIG_NESTED_ENUM(Filter, std::int32_t, (Active, 0), (Finished, 1));

  Platform::Ref<Platform::Transform> container;
  Platform::Ref<Platform::UI::ScrollRect> containerScrollRect;
  Platform::Template entryTemplate;           // carries a WidgetActiveChallengeListEntry
  Platform::Template challengeSomeoneTemplate;  // its first button starts the creation flow
  Platform::Template noRewardsTemplate;

  void Setup(std::string gameId);
  Filter CurrentFilter() const noexcept { return _filter; }
  void SetCurrentFilter(Filter filter);
  void Clear() { DestroyChildren(); }
  void Populate();
  std::vector<WidgetActiveChallengeListEntry*> Entries() const;
  // The placeholder shown instead of entries, none while there are entries.
  Platform::GameObject* Placeholder() const { return m_placeholder.Get(); }

  // The challenges of the tab in the order listed.
  static std::vector<SC::ChallengePtr> Ordered(std::vector<SC::ChallengePtr> challenges, Filter filter);

  void OnChallengeListUpdated(bool success) override;

 private:
  void DestroyChildren();
  Platform::Routine ScrollToTopAtEndOfFrame();

  std::string _gameId;
  Filter _filter = Filter::Active;
  Platform::Ref<Platform::GameObject> m_placeholder;
};

}  // namespace Quillarc::UI::Challenges
