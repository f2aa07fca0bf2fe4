#pragma once
// The one audio listener of the run: it sits on the line from the player's ship to its camera
// (at the tether point), turned with the camera's heading only, so engine sounds are heard
// from just behind the ship.

#include "game/race/visuals/IShipAudioListener.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

class ShipAudioListener final : public Platform::Behaviour, public IShipAudioListener {
 public:
  // The listener that was made first; null before one starts and after it is destroyed.
  static ShipAudioListener* Instance();

  void Init(Ship* ship, IThrustsCamera* camera) override;

  float m_tetherPoint = 0.5f;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Platform::Ref<Ship> m_ship;
  IThrustsCamera* m_thrustCam = nullptr;
  Platform::Ref<Platform::GameObject> m_cameraObject;
};

}  // namespace SKV
