#pragma once
// The alternative boost button ("Boost_Button2"): a ring that fills with the charge towards the
// next boost and three cells for the boosts held; during a boost the cells show what was held
// when it began, less the one being spent. Driven once a frame with the player's boost.

#include <array>
#include <cstdint>

#include "platform/engine/core/Ref.hpp"

namespace Platform {
class GameObject;
class Transform;
namespace UI {
class Image;
}
}  // namespace Platform

namespace SKV {

class BoostAbility_PlayerAssist;

class BoostButtonTwo {
 public:
  static constexpr const char* kObjectName = "Boost_Button2";

  // The button and the pieces it draws with, found once when it is handed over: a search of
  // the scenes by name, or of its children, every frame cost more than its whole drawing.
  struct Parts {
    Platform::Ref<Platform::GameObject> button;
    Platform::Ref<Platform::UI::Image> ring;
    std::array<Platform::Ref<Platform::UI::Image>, 3> lights;
    Platform::Ref<Platform::Transform> origin;
  };
  static Parts Find(Platform::GameObject& button);
  static void Update(const BoostAbility_PlayerAssist& ability, const Parts& parts);

  // Whole charges held when the running boost began; -1 while none runs.
  static std::int32_t ChargesOnPress();
  static bool WasBoostActive();

 private:
  // Kept per device: simulated devices share the process.
  struct Memory {
    std::int32_t chargesOnPress = -1;
    bool wasBoostActive = false;
  };
  static Memory& State();
};

}  // namespace SKV
