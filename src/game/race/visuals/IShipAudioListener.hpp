#pragma once
// The scene's audio listener, bound to the player's ship and its camera.

namespace SKV {

class IThrustsCamera;
class Ship;

class IShipAudioListener {
 public:
  virtual ~IShipAudioListener() = default;

  // The scene's listener, or null.
  static IShipAudioListener* Find();

  virtual void Init(Ship* ship, IThrustsCamera* camera) = 0;
};

}  // namespace SKV
