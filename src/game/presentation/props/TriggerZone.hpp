#pragma once
// A barrier that opens when racers come near: after a short delay the object it holds hides
// (or shows, inverted) for a while, then closes again, optionally cooling down before reuse.

#include "game/core/root/ManagerRef.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Gizmos.hpp"

namespace SKV {

namespace Managers {
class ShipManager;
class StateManager;
}  // namespace Managers

class TriggerZone : public Platform::Behaviour, public Platform::IDrawGizmos {
 public:
  void OnDrawGizmos() override {
    Platform::Gizmos::SetColor(Platform::Color(0.0f, 0.0f, 1.0f, 1.0f));
    Platform::Gizmos::DrawWireSphere(transform().position(), distance);
  }

  bool IsOpen() const { return _timer > 0.0f; }
  bool IsOpening() const { return _opening; }

  Platform::Ref<Platform::GameObject> obj;
  float openDelay = 0.3f;
  float distance = 5.0f;
  float openTime = 3.0f;
  bool invert = false;
  bool resetTimer = true;
  float reuseDelay = 0.0f;

  ManagerRef<Managers::StateManager> _stateManager;
  ManagerRef<Managers::ShipManager> _shipManager;
  float _timer = 0.0f;
  float _openTimer = 0.0f;
  bool _opening = false;
  float _reuseTimer = 0.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  void RequestOpen();
};

}  // namespace SKV
