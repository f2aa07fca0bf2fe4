#pragma once
// How the networked racer gives a ship this device does not drive its engine sound: the race
// presentation registers what attaches it; without a registration nothing is attached.

#include <functional>

namespace SKV {

class NetworkedShip;

class OpponentAudioAttacher {
 public:
  // Answers whether the racer now has its engine sound (false: try again next frame).
  using Attach = std::function<bool(NetworkedShip& racer)>;

  static void Register(Attach attach);
  static bool AttachTo(NetworkedShip& racer);
};

}  // namespace SKV
