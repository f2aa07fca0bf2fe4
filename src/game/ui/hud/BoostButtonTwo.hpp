#pragma once
// The alternative boost button ("Boost_Button2"): a ring that fills with the charge towards the
// next boost and three cells for the boosts held; during a boost the cells show what was held
// when it began, less the one being spent. Driven once a frame with the player's boost.

#include <cstdint>

namespace Platform {
class GameObject;
}

namespace SKV {

class BoostAbility_PlayerAssist;

class BoostButtonTwo {
 public:
  static constexpr const char* kObjectName = "Boost_Button2";

  // The button is the HUD's own, handed over by whoever holds it: a search of the scenes by
  // name every frame cost more than the button's whole drawing.
  static void Update(const BoostAbility_PlayerAssist& ability, Platform::GameObject& button);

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
