#pragma once
// The unlock road: the back-end grants the player a ship (as the card forge would), the
// game's inventory refreshes, and the forge's link to view the item arrives. The game waits
// behind its loading notice until its unlocks hold the ship, covers the screen and reveals
// it: a crate of the ship's rarity drops, the ship rises on the stand, and the panel names it.
// The player equips it from the panel, which goes on to the garage, and leaves for the hub.
// Each step is printed as the player sees it.

#include <functional>
#include <string>

namespace Server {
class EmbeddedBackend;
}

namespace SKV::States {
class StateManager;
}

namespace Aerorig {

class UnlockNarrator {
 public:
  // The ship the back-end grants, by its services item id.
  static constexpr const char* kGrantedItem = "ship_ufo_gold";
  // How long the road waits for each step before it gives the unlock up.
  static constexpr double kStepWait = 15.0;

  explicit UnlockNarrator(std::function<void(const std::string&)> say) : m_say(std::move(say)) {}

  // Once a frame while the player is in the hub, the unlock or the garage on its way.
  void Frame(Server::EmbeddedBackend* backend, const std::string& backendUserId, double now);
  bool Finished() const noexcept { return m_step == Step::Done; }

 private:
  enum class Step { Grant, Reveal, Panel, Garage, Done };

  void Grant(Server::EmbeddedBackend* backend, const std::string& backendUserId, double now);
  void Reveal(double now);
  void Panel(double now);
  void Garage(double now);
  void Finish(const std::string& line);

  std::function<void(const std::string&)> m_say;
  Step m_step = Step::Grant;
  double m_since = -1.0;
  bool m_unlockSeen = false;
};

}  // namespace Aerorig
