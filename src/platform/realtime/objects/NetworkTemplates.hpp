#pragma once
// The templates network objects are spawned from, by name: a spawn names its template and
// every other device builds the object from its own entry of that name. Each device runs the
// same code, so the devices of one process share the table. Register them at start-up.

#include <string_view>

#include "platform/engine/scenes/Template.hpp"

namespace Platform::Realtime {

class NetworkTemplates {
 public:
  // A template without a name or a builder is refused with an error; a name registered again
  // takes the newer template.
  static bool Register(const Template& original);
  static const Template* Find(std::string_view name);
};

}  // namespace Platform::Realtime
