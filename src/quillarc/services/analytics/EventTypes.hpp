#pragma once
// The catalogue of analytics event types: name and version together name one type, and a
// repeat is refused, so the events read by the collector never mix two record shapes.

#include <cstdint>
#include <string>
#include <vector>

namespace Quillarc::Framework::Systems::Analytics {

struct EventDescriptor {
  std::string name;
  std::uint32_t version = 1;
};

class TypeUtility {
 public:
  // Every event type of the services layer and of the game; throws when two share a name and
  // version ("Duplicate event names exist. See errors in log.").
  static std::vector<EventDescriptor> FindEventTypes();
  // False at the first repeat, which is logged.
  static bool ValidateEventNames(const std::vector<EventDescriptor>& types);
  // The types the services layer's analytics exports, built once.
  static const std::vector<EventDescriptor>& SystemTypes();
};

}  // namespace Quillarc::Framework::Systems::Analytics
