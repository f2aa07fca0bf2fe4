#pragma once
// The slipstream of a racer. Every moving racer leaves short-lived points behind it; a ship
// that flies through one from behind while firing a booster is pushed along the leader's
// line (harder the further behind the race it is), turned slightly towards the leader, and
// after 3 s spent in slipstreams gets a slipstream boost that fires as it leaves.
//
// Points are taken on every device. The push changes the velocity only where the ship is
// simulated; the timers, arming and events run on every device.

#include <vector>

#include "game/core/root/ManagerRef.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

namespace Managers {
class IRaceManager;
class IShipManager;
}  // namespace Managers

class IRacer;
class SlipstreamPooler;

class ShipSlipstream : public Platform::Behaviour {
 public:
  static constexpr float TimeNeededToBoost = 3.0f;
  static constexpr float BonusSlipstreamBoostAmount = 0.15f;
  // Outside a slipstream this long, the time gathered towards arming starts to unwind.
  static constexpr float kUnwindDelay = 0.25f;

  // A point of `source` was taken by this ship.
  void AddSlipstreamBoost(float force, Platform::Vector3 dir, Platform::Vector3 pos, IRacer* source,
                          float offset);
  void BonusBoost();

  // --- data in, data out ---
  // The push strength taken from a point: (3 x g + force + 2 x q) / 100, g being average - own
  // over the scalar held to -1..1 (0 without a scale) and q (place - 1) div the racer count.
  static float SlipstreamStrength(float force, float averageDistance, float ownDistance, float distanceScalar,
                                  int place, int racerCount);

  // --- views ---
  float SlipstreamBoost() const noexcept { return _currentSlipStreamBoost; }
  Platform::Vector3 CurrentSlipStreamDir() const noexcept { return _currentSlipStreamDir; }
  Platform::Vector3 SlipStreamPos() const noexcept { return _slipStreamPos; }
  bool ReadyToBoost() const noexcept { return _readyToBoost; }
  bool SlipstreamActive() const noexcept { return _slipStreamTimer > 0.0f; }
  bool InSlipstream() const noexcept { return _inASlipstream > 0.0f; }
  float SlipstreamBoostPercentage() const noexcept { return _currentSlipStreamBoost / _slipstreamBoost; }
  float DurationPercent() const noexcept { return _slipStreamTimer / _slipStreamDuration; }
  IRacer* SlipstreamShip() const noexcept { return _slipstreamSource.Get(); }
  void SetSlipstreamShip(IRacer* ship) noexcept { _slipstreamSource = ship; }

  // --- fields ---
  Platform::Template prefab;
  Platform::AnimationCurve posCurve;
  Platform::AnimationCurve boostCurve = Platform::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  ManagerRef<Managers::IShipManager> _shipManager;
  ManagerRef<Managers::IRaceManager> _raceManager;
  float _slipstreamDist = 1.0f;
  float _slipstreamLife = 0.8f;
  float _slipstreamBoost = 6.0f;
  float _minSlipstreamSpeed = 0.05f;
  float _minSpeedToGetSlipstream = 0.08f;
  float _slipStreamDuration = 0.8f;
  float _slipStreamTimer = 0.0f;
  float _inASlipstream = 0.0f;
  float _currentSlipStreamBoost = 0.0f;
  float _minDistToBoost = 110.0f;
  float _bonusSlipstreamBoost = 0.0f;
  float _bonusSlipstreamBoostTime = 1.0f;
  Platform::Vector3 _currentSlipStreamDir;
  Platform::Vector3 _slipStreamPos;
  Platform::Ref<IRacer> _slipstreamSource;
  Platform::Vector3 _oldPos;
  Platform::Ref<SlipstreamPooler> _pool;
  Platform::Ref<IRacer> _myShip;
  float _minDist = 200.0f;
  bool _readyToBoost = false;
  Platform::Ref<IRacer> _readyToBoostShip;
  float _rotationTimer = 0.0f;
  float _slipstreamBoostTimer1 = 0.0f;
  float _slipstreamBoostTimer2 = 0.0f;
  // Element 0 is the strength-over-age curve given to the points.
  std::vector<Platform::AnimationCurve> boostCurveAmount{Platform::AnimationCurve::Constant(0.0f, 1.0f, 1.0f)};
  float SlipstreamOffset = 0.0f;

  Platform::Event<> OnSlipstreamBoostPerformed;
  // Declared for listeners; nothing raises it.
  static Platform::Event<IRacer*> OnQuickBoostedBySlipstream;
  // True every frame while the armed time is reached, false when the boost fires.
  static Platform::Event<IRacer*, bool> OnSlipstreamRemainTrigger;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void LeavePoints(IRacer& racer);
  bool IsSimulatedHere(const IRacer& racer) const;
  bool IsLocalPlayer(const IRacer& racer) const;
  int RacerCount() const;
};

}  // namespace SKV
