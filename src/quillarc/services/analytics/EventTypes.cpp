/*
 * Builds the catalogue of event types and refuses repeats. The system types come from descriptors
 * read off the event structs at compile time, the game's two from a hand-written list.
 * FindEventTypes joins both and has ValidateEventNames check the result before returning it.
 */
#include "quillarc/services/analytics/EventTypes.hpp"

#include <set>
#include <stdexcept>

#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/services/analytics/EconomyEvents.hpp"
#include "quillarc/services/analytics/LoadingComplete.hpp"
#include "quillarc/services/analytics/SessionEvents.hpp"
#include "quillarc/services/analytics/StandardEvents.hpp"

namespace Quillarc::Framework::Systems::Analytics {

namespace {

template <typename... TEvents>
std::vector<EventDescriptor> Describe() {
  // Guards the dereference below: a type without a name and version would yield an empty optional,
  // so it fails to compile instead.
  static_assert((TypeUtility::IsEventType<TEvents>() && ...));
  return {*TypeUtility::GetAnalyticsAttribute<TEvents>()...};
}

// The game's own two event types, which live above this layer.
const std::vector<EventDescriptor> kGameTypes{{"TutorialStep", 1}, {"RaceFinished", 1}};

}  // namespace

const std::vector<EventDescriptor>& TypeUtility::SystemTypes() {
  // The list is kept by hand, so a new event struct joins the catalogue when it is added here.
  static const std::vector<EventDescriptor> types =
      Describe<SessionStart, LoadingComplete, SessionBackground, SessionForeground, InviteToParty, JoinParty, AddFriend,
               ContentShare, PackOpened, CardCrushCompleted, CardForgeCompleted, CardUpgradeCompleted,
               DailyRewardClaimed, IapCompleted, IapFailed, StorePurchase, GemBoxOpened, OnboardingComplete,
               PassEarnedXp, PassLevelCompleted>();
  return types;
}

std::vector<EventDescriptor> TypeUtility::FindEventTypes() {
  // A copy, so appending the game's types leaves the shared static list as it was.
  std::vector<EventDescriptor> types = SystemTypes();
  types.insert(types.end(), kGameTypes.begin(), kGameTypes.end());
  if (!ValidateEventNames(types)) throw std::runtime_error("Duplicate event names exist. See errors in log.");
  return types;
}

bool TypeUtility::ValidateEventNames(const std::vector<EventDescriptor>& types) {
  std::set<std::string> seen;
  for (const auto& type : types) {
    // Version 1 and version 2 of PackOpened give "PackOpened1" and "PackOpened2" and may stand
    // side by side; a second "PackOpened1" is refused.
    const std::string joined = type.name + std::to_string(type.version);
    if (!seen.insert(joined).second) {
      Log::Error("TypeUtility", "Duplicate event type found! (" + joined +
                                    ") Event type name + version must be unique and must not match a Standard Type "
                                    "implemented by the analytics system");
      return false;
    }
  }
  return true;
}

}  // namespace Quillarc::Framework::Systems::Analytics
