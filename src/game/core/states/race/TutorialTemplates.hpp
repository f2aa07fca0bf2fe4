#pragma once
// The tutorial's templates by name (its parts runner), registered at start-up by the tutorial
// itself, which stands above the game core. The devices of one process share the table.

#include <string_view>

#include "platform/engine/scenes/Template.hpp"

namespace SKV::States {

class TutorialTemplates {
 public:
  // A template without a name or a builder is refused; a name registered again takes the newer.
  static bool Register(const Platform::Template& original);
  // Null for a name never registered.
  static const Platform::Template* Find(std::string_view name);
};

}  // namespace SKV::States
