#pragma once
// A collectable of the boost mini game: it spins, may be launched up and fall back to the
// ground, and gives the local player three boost charge when flown over. Left uncollected
// it expires after visibleTime seconds. Its owner (the racer that dropped it) cannot take it.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"

namespace SKV {

class MiniGame_PlayerAssist;
class IRacer;

class MiniGamePoint_PlayerAssist : public Platform::Behaviour {
 public:
  // A launched point lands at this height.
  static constexpr float kGroundZ = 30.0f;
  static constexpr float kCollectRadius = 100.0f;
  static constexpr float kChargeGained = 3.0f;
  static constexpr float kSpinDegreesPerSecond = 90.0f;

  // Not used.
  Platform::Ref<Platform::SpriteRenderer> sprite;
  // What is shown; hidden once the point is claimed.
  Platform::Ref<Platform::GameObject> visuals;
  bool claimed = false;
  Platform::Ref<MiniGame_PlayerAssist> control;
  Platform::Ref<IRacer> owner;
  float visibleTimer = 0.0f;
  float visibleTime = 20.0f;
  bool allowCollection = true;
  // Not 0 while the point is in the air.
  float gravity = 0.0f;
  float velocity = 0.0f;

  // Editor bindings.
  void Link(MiniGame_PlayerAssist* miniGameControl);
  void ChangeCollection(bool allow) noexcept { allowCollection = allow; }
  void Launch(float _vel, float _grav) noexcept;
  // Shown again, fresh, for everyone but `_ship`.
  void ResetMiniGame(IRacer* _ship);

  void Claim(IRacer* ship);
  void Show();
  void Hide();
  // The local player's ship takes the point when it is near enough and not its owner.
  void CheckIfClaimed();

 protected:
  void Update() override;
};

}  // namespace SKV
