/*
 * Recolours the flame each frame from two timers: one moves the gradients between red and yellow
 * with the slipstream, the other moves the sampling point along them with the boost. Step blends
 * both gradient pairs, samples them at one position and writes the two colours to the material the
 * renderer holds at that moment, so one swapped in through Modify is coloured from the next step
 * on.
 */
#include "game/presentation/effects/ChangeShipMaterial.hpp"

#include <algorithm>

#include "game/net/NetworkedShip.hpp"
#include "game/presentation/effects/RaceQueries.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV {

using Platform::Mathf;

void ChangeShipMaterial::Start() {
  if (!objectRenderer) objectRenderer = gameObject().GetComponent<Platform::MeshRenderer>();
  // Read before the ship is told about this flame and before material() is called, so mat keeps
  // what the renderer started with.
  if (Platform::MeshRenderer* renderer = objectRenderer.Get()) mat = renderer->sharedMaterial();
  ship = gameObject().GetComponentInParent<NetworkedShip>(true);
  if (ship) ship->AttachFlameMaterial(this);
  if (Platform::MeshRenderer* renderer = objectRenderer.Get()) renderer->material();
  // A finished timer with no boost puts the sampling point at 0. Red as the initial pair makes the
  // first blend outside a slipstream run from red to red, with no visible change.
  timer = 1.0f;
  _initialGradientA = redGradientA;
  _initialGradientB = redGradientB;
}

std::shared_ptr<Platform::Material> ChangeShipMaterial::Material() const {
  const Platform::MeshRenderer* renderer = objectRenderer.Get();
  return renderer ? renderer->sharedMaterial() : nullptr;
}

void ChangeShipMaterial::SetBoosting(bool boosting) {
  // Restarts on a change alone, so repeating the same state each frame does not hold the flame at
  // the start.
  if (boosting != boost) timer = 0.0f;
  boost = boosting;
}

void ChangeShipMaterial::Modify(std::shared_ptr<Platform::Material> material) {
  Platform::MeshRenderer* renderer = objectRenderer.Get();
  if (renderer && renderer->sharedMaterial() != material) renderer->SetSharedMaterial(std::move(material));
}

Platform::Gradient ChangeShipMaterial::LerpGradient(const Platform::Gradient& a, const Platform::Gradient& b, float t) {
  // The clamp lets callers pass seconds that keep growing; past 1 the result stays at b's keys.
  // Key times move as well: 0.2 toward 0.6 at t = 0.5 gives 0.4.
  t = Mathf::Clamp01(t);
  std::vector<Platform::GradientColorKey> colours = a.colorKeys();
  std::vector<Platform::GradientAlphaKey> alphas = a.alphaKeys();
  const auto& bColours = b.colorKeys();
  const auto& bAlphas = b.alphaKeys();
  // Keys b lacks are held where a has them.
  for (std::size_t i = 0; i < colours.size() && i < bColours.size(); ++i) {
    colours[i].color = Platform::Color::LerpUnclamped(colours[i].color, bColours[i].color, t);
    colours[i].time += (bColours[i].time - colours[i].time) * t;
  }
  for (std::size_t i = 0; i < alphas.size() && i < bAlphas.size(); ++i) {
    alphas[i].alpha += (bAlphas[i].alpha - alphas[i].alpha) * t;
    alphas[i].time += (bAlphas[i].time - alphas[i].time) * t;
  }
  Platform::Gradient blended;
  blended.SetKeys(std::move(colours), std::move(alphas));
  return blended;
}

void ChangeShipMaterial::Update() { Step(Platform::Time::deltaTime()); }

void ChangeShipMaterial::Step(float frameTime) {
  // Without a ship the public flag keeps whatever value it was given.
  if (ship) inSlipstream = RaceQueries::InSlipstream(ship);
  // The position runs from 0 to 1 in 0.2 seconds of boost, as the timer advances at 5 per second,
  // and back from 1 to 0 in 0.5 seconds at 2 per second.
  const float p = boost ? std::min(timer, 1.0f) : 1.0f - std::min(timer, 1.0f);
  Platform::Gradient a, b;
  if (inSlipstream) {
    timeToSwitch = 0.0f;
    elapsedTime += frameTime;
    a = LerpGradient(redGradientA, yellowGradientA, elapsedTime);
    b = LerpGradient(redGradientB, yellowGradientB, elapsedTime);
    // The colours reached are saved as the start of the way back. Leaving after 0.4 seconds starts
    // 40% of the way to yellow and returns to red over one second.
    _initialGradientA = a;
    _initialGradientB = b;
  } else {
    elapsedTime = 0.0f;
    timeToSwitch += frameTime;
    a = LerpGradient(_initialGradientA, redGradientA, timeToSwitch);
    b = LerpGradient(_initialGradientB, redGradientB, timeToSwitch);
  }
  if (const std::shared_ptr<Platform::Material> material = Material()) {
    material->SetColor("_Color_A", b.Evaluate(p));
    material->SetColor("_Color_B", a.Evaluate(p));
  }
  timer += frameTime * (boost ? 5.0f : 2.0f);
}

}  // namespace SKV
