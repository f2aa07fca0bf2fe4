#pragma once
// A ship's chosen visual as the boosters drive it: the flame shader of each booster, its
// flame objects and trails, and the wall sparks. The settings below are the visual's own
// (set in the editor); the boosters read them and set wallGrinding. The racer that builds
// the model takes its effects from here and drives the zone fades.

#include <vector>

#include "platform/engine/math/Color.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class Template;
}

namespace SKV {

class IParticleSystem;
class IShipTrail;
class IShipWallParticle;
class ITrailRenderer;

class IShipVisuals {
 public:
  virtual ~IShipVisuals() = default;

  // Sets one booster's flame shader values, sparks and flame scale; online the visual also
  // publishes the best booster. closestThrust is the index of the booster nearer a wall (0 or
  // 1; -1 for none), the same for both boosters' calls of a frame.
  virtual void UpdateVFX(int boosterIndex, bool wallBoostDisabled, int bestLineIndex, float intensity,
                         bool boostWasActive, float timeSinceBoost, bool firing, bool boostZoneBoosting,
                         int closestThrust) = 0;
  // Puts a fresh trail from the template behind every booster (shipFlameTrails) and sets
  // trailsInitialized.
  virtual void InitTrails(const Platform::Template& trailTemplate) = 0;
  // The body's zone fades: towards shown while the ship is in the zone, towards hidden
  // otherwise.
  virtual void UpdateCutoutZoneVFX(bool inZone) = 0;
  virtual void UpdateSlowZoneVFX(bool inZone) = 0;
  virtual void UpdateChargeZoneVFX(bool inZone) = 0;
  // A remote ship's booster: the flame effects from the owner's scale factor.
  virtual void UpdateNetworkedVFX(int boosterIndex, float scaleFactor, bool isBestBooster) {}
  // Whether a picture may show the visual: its sparks are only seen.
  virtual bool Seen() const { return true; }

  std::vector<Platform::Ref<Platform::GameObject>> flames;
  // The model's ship mesh, which the ship-shake effects move.
  Platform::Ref<Platform::GameObject> shipMesh;
  std::vector<IShipTrail*> shipFlameTrails;
  std::vector<IShipWallParticle*> shipWallParticles;
  // The visual's own spark systems, used instead of the trails' when newWallParticles is set.
  std::vector<IParticleSystem*> wallParticles;
  bool newWallParticles = false;
  float wallThrustParticleDistanceFactor = 1.0f;
  bool scaleWallParticles = false;
  float maxMultiplierFactor = 0.0f;
  float minMultiplierFactor = 0.0f;
  bool wallGrinding = false;
  IParticleSystem* slowZoneParticles = nullptr;
  IParticleSystem* chargeZoneParticles = nullptr;
  IParticleSystem* cutoutZoneParticles = nullptr;
  IParticleSystem* timedCutoutParticles = nullptr;
  IParticleSystem* instantBoostParticles = nullptr;
  IParticleSystem* overtakeParticles = nullptr;
  // The boost ability's speed lines, hidden until a boost and drawn in boostTrailColor.
  std::vector<ITrailRenderer*> boostTrails;
  Platform::Color boostTrailColor = Platform::Color(1.0f, 1.0f, 1.0f, 1.0f);
  bool trailsInitialized = false;
  // The pilot's seat.
  Platform::Ref<Platform::GameObject> CharacterPosition;
};

}  // namespace SKV
