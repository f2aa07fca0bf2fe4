/*
 * Moves a ship model along timed samples of position, rotation and flame scale, and can take such
 * samples from a model in motion. Awake and Start both build the lists of flames, trails and spare
 * trails; Update then runs Record, Replay or both, which share one timer. Replay blends two
 * neighbouring samples and, on a restart, swaps the trails, moves the model and then clears the
 * new trails, in that order. Flames, trails, spares and wall-hit counters are matched by index, so
 * the lists must be rebuilt together.
 */
#include "game/menus/tutorial/Tutorial_GhostShip.hpp"

#include <algorithm>

#include "game/core/util/Utilities.hpp"
#include "game/presentation/effects/CustomTrail.hpp"
#include "game/presentation/effects/ShipTrail.hpp"
#include "game/presentation/effects/ShipVisuals.hpp"
#include "game/race/visuals/IParticleSystem.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/physics/Physics.hpp"

namespace SKV {

using Platform::Vector3;

void Tutorial_GhostShip::Awake() { SetUpTrails(); }

// Awake has already made one set of spares. They are destroyed before SetUpTrails empties the
// list, otherwise they would stay under this object with nothing pointing to them.
void Tutorial_GhostShip::Start() {
  for (const auto& spare : detachTrails)
    if (ShipTrail* trail = spare.Get()) Platform::Object::Destroy(&trail->gameObject());
  SetUpTrails();
  recordPositions.clear();
}

void Tutorial_GhostShip::SetUpTrails() {
  flameTrails.clear();
  flames.clear();
  detachTrails.clear();
  ShipVisuals* visuals = GetComponentInChildren<ShipVisuals>(true);
  if (!visuals) return;
  for (ShipTrail* trail : visuals->Trails()) {
    if (!trail) continue;
    flameTrails.emplace_back(trail);
    trail->useStiffness = m_trailsUseStiffness;
    // The spare that takes over when the loop restarts, waiting under this object.
    Platform::GameObject* copy = trailTemplate ? Platform::Object::Instantiate(trailTemplate, &transform()) : nullptr;
    ShipTrail* spare = copy ? copy->GetComponentInChildren<ShipTrail>(true) : nullptr;
    if (spare) spare->useStiffness = m_trailsUseStiffness;
    // A missing spare is stored as an empty entry, so detachTrails[i] still belongs to
    // flameTrails[i]. SwapTrails passes over such pairs.
    detachTrails.emplace_back(spare);
  }
  for (const auto& flame : visuals->flames) flames.push_back(flame);
  m_hitAWall.assign(flames.size(), 0);
  _hasStartedPlaying = false;
}

void Tutorial_GhostShip::Update() {
  const float dt = Platform::Time::deltaTime();
  if (recording) Record(dt);
  if (playing) Replay(dt);
}

void Tutorial_GhostShip::Record(float dt) {
  if (recordTimer <= recordRate) {
    recordTimer += dt;
    return;
  }
  // The timer goes back to zero rather than keeping the overshoot, so samples lie slightly more
  // than recordRate apart.
  recordTimer = 0.0f;
  const Platform::GameObject* shown = model.Get();
  if (!shown) return;
  ShipRecording sample;
  sample.Position = shown->transform().position();
  sample.Rotation = shown->transform().rotation();
  // A missing flame leaves its scale at one, the default in ShipRecording.
  if (flames.size() > 0 && flames[0]) sample.LeftFlameScale = flames[0]->transform().localScale();
  if (flames.size() > 1 && flames[1]) sample.RightFlameScale = flames[1]->transform().localScale();
  recordPositions.push_back(sample);
}

void Tutorial_GhostShip::Replay(float dt) {
  const int n = static_cast<int>(playAnimation.size());
  Platform::GameObject* shown = model.Get();
  if (n < 2 || !shown) return;
  // At most one sample a frame: long frames slow the replay down rather than skip.
  bool restarted = !_hasStartedPlaying;
  if (recordTimer <= recordRate) {
    recordTimer += dt;
  } else {
    recordTimer -= recordRate;
    // The index stays within 0 to n - 2 because the blend below also reads the sample after it.
    // With 5 samples it runs 0, 1, 2, 3 and then returns to 0.
    if (++replayIndex >= n - 1) {
      replayIndex = 0;
      SwapTrails();
      restarted = true;
    }
  }
  if (!_hasStartedPlaying) SwapTrails();
  // Between this sample and the next.
  const ShipRecording& from = playAnimation[static_cast<std::size_t>(replayIndex)];
  const ShipRecording& to = playAnimation[static_cast<std::size_t>(replayIndex + 1)];
  // With a recordRate of 0.1 and the timer at 0.04, t is 0.4. A rate of zero gives 1, the later
  // sample, instead of a division by zero.
  const float t = recordRate > 0.0f ? recordTimer / recordRate : 1.0f;
  shown->transform().SetPosition(Vector3::Lerp(from.Position, to.Position, t));
  shown->transform().SetRotation(Platform::Quaternion::Lerp(from.Rotation, to.Rotation, t));
  if (flames.size() > 0 && flames[0]) flames[0]->transform().SetLocalScale(Vector3::Lerp(from.LeftFlameScale, to.LeftFlameScale, t));
  if (flames.size() > 1 && flames[1]) flames[1]->transform().SetLocalScale(Vector3::Lerp(from.RightFlameScale, to.RightFlameScale, t));
  // A fresh start for the trails.
  if (restarted) ResetTrails();
  // Sparks where a flame brushes a wall, and trails as long as the flames.
  if (!flameTrails.empty()) WallSparks();
}

// Must run after the model has been put at its new place, so the cleared trails start there. The
// detached ones keep their streak until a later swap brings them back and they are cleared in
// turn.
void Tutorial_GhostShip::ResetTrails() {
  for (const auto& ref : flameTrails)
    if (ShipTrail* trail = ref.Get()) {
      if (trail->trail) trail->trail->Clear();
      Platform::Console::Log("Reset custom trails");
    }
  _hasStartedPlaying = true;
}

void Tutorial_GhostShip::SwapTrails() {
  for (std::size_t i = 0; i < flameTrails.size() && i < detachTrails.size(); ++i) {
    ShipTrail* attached = flameTrails[i].Get();
    ShipTrail* spare = detachTrails[i].Get();
    if (!attached || !spare) continue;
    // The spare copies the local pose first, because the attached trail's own local pose changes
    // once it is moved to another parent.
    Platform::Transform& on = attached->transform();
    Platform::Transform& waiting = spare->transform();
    Platform::Transform* parent = on.parent();
    waiting.SetParent(parent, false);
    waiting.SetLocalPosition(on.localPosition());
    waiting.SetLocalRotation(on.localRotation());
    // The trail drawn so far stays where it is in the world.
    on.SetParent(&transform(), true);
    std::swap(flameTrails[i], detachTrails[i]);
  }
}

void Tutorial_GhostShip::WallRay(Vector3 forward, Vector3 right, int flame, Vector3& direction, float& length) {
  const float side = flame == 0 ? 1.0f : -1.0f;
  // For perpendicular unit vectors this is -1.5 forward and 0.5 sideways, about 1.58 long, which
  // makes the ray about 0.95 long.
  const Vector3 d = (forward + (right * side - forward) * 0.25f) * -2.0f;
  length = 0.6f * d.magnitude();
  direction = d.magnitude() <= 0.00001f ? Vector3::zero : d / d.magnitude();
}

// Needs a live model, which Replay has checked before calling.
void Tutorial_GhostShip::WallSparks() {
  const Platform::Transform& body = model->transform();
  for (std::size_t i = 0; i < flames.size(); ++i) {
    Platform::GameObject* flame = flames[i].Get();
    ShipTrail* trail = i < flameTrails.size() ? flameTrails[i].Get() : nullptr;
    IParticleSystem* sparks = trail ? trail->wallParticle() : nullptr;
    if (!flame) continue;
    if (m_hitAWall[i] > 0)
      --m_hitAWall[i];
    else if (sparks && sparks->isPlaying())
      sparks->Stop();
    Vector3 direction;
    float length = 0.0f;
    WallRay(body.forward(), body.right(), static_cast<int>(i), direction, length);
    for (const Platform::RaycastHit& hit :
         Platform::Physics::RaycastAll(flame->transform().position(), direction, length, m_wallsMask)) {
      const Platform::GameObject* wall = hit.gameObject();
      if (!wall || !wall->CompareTag(Utilities::MATERIAL_TYPE::MATERIAL_TYPE_SOLID)) continue;
      // The count keeps the sparks alive through short gaps. After the last hit it falls to 1 and
      // then 0 over two frames, and the third frame without a hit stops them.
      m_hitAWall[i] = 2;
      if (sparks) {
        sparks->SetPosition(hit.point);
        if (!sparks->isPlaying()) sparks->Play();
      }
      break;
    }
    if (trail) trail->FlameScaleTrails(1.5f * flame->transform().localScale().x);
  }
}

}  // namespace SKV
