#pragma once
// The interface's templates by name: what the interface configuration names (a screen, a
// popup, an overlay) is found here. Each device runs the same code, so the devices of one
// process share the table. Register them at start-up.

#include <string_view>

#include "platform/engine/scenes/Template.hpp"

namespace SKV::UI {

class UITemplates {
 public:
  // A template without a name or a builder is refused with an error; a name registered again
  // takes the newer template.
  static bool Register(const Platform::Template& original);
  // Null for an empty name or one never registered.
  static const Platform::Template* Find(std::string_view name);
};

}  // namespace SKV::UI
