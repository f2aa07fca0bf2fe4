#pragma once
// A new player names their pilot on the first start: the gamer tag the back-end then shows as
// their name. The roads name each device's pilot after the device, so the same seed prints the
// same names; a returning player keeps the name they chose.

#include <string>
#include <utility>

namespace Aerorig {

class PilotName {
 public:
  explicit PilotName(std::string name) : m_name(std::move(name)) {}
  // On the device's main thread, once a frame from the sign-in on; true once the player's
  // profile carries a name.
  bool Step();

 private:
  std::string m_name;
  bool m_asked = false;
};

}  // namespace Aerorig
