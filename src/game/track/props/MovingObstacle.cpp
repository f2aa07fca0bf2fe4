/*
 * Turns the clock into a side (`sign`) and a progress through that side's half-cycle (`f`), and
 * derives everything else from the two. `Update` eases the mover towards the curve's offset from
 * `StartPosition`, then sets the obstacle's own arrows by whether the signed offset is rising or
 * falling. Dust and the external arrows depend on the side and progress alone. `Start` must run
 * first, as it fixes the centre, the phase and the private arrow materials.
 */
#include "game/track/props/MovingObstacle.hpp"

#include <cmath>

#include "game/core/root/GameManager.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/visuals/IParticleSystem.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Color;
using Platform::Mathf;
using Platform::Vector3;

namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// The arrow mesh's own copy of the arrow material, when the mesh shows that shader.
std::shared_ptr<Platform::Material> OwnArrowMaterial(Platform::MeshRenderer* mesh,
                                                     const std::shared_ptr<Platform::Material>& arrow) {
  if (!mesh || !arrow || !mesh->sharedMaterial() || mesh->sharedMaterial()->shader() != arrow->shader()) return nullptr;
  // Each side needs its own copy: writing a brightness into the shared material would change
  // everything drawn with it.
  auto own = std::make_shared<Platform::Material>(*arrow);
  mesh->SetSharedMaterial(own);
  return own;
}

// Moves the parameter a share of the remaining way to the goal. The material itself holds the
// state between frames: from 0 towards 1 with a share of 0.1 it goes to 0.1, then 0.19.
void Ease(Platform::Material* material, const std::string& parameter, float goal, float share) {
  if (!material) return;
  const float value = material->GetFloat(parameter);
  if (value != goal) material->SetFloat(parameter, Mathf::Lerp(value, goal, share));
}

void Show(const Platform::Ref<Platform::SpriteRenderer>& picture, bool shown) {
  if (auto* sprite = picture.Get()) sprite->SetEnabled(shown);
}

void PlayWhile(const Platform::Ref<Platform::GameObject>& particles, bool play) {
  Platform::GameObject* object = particles.Get();
  auto* effect = object ? object->GetComponent<IParticleSystem>() : nullptr;
  if (!effect) return;
  // Called every frame, so it checks the effect's state and starts or stops it only on a change.
  if (play && !effect->isPlaying()) effect->Play();
  if (!play && effect->isPlaying()) effect->Stop();
}

}  // namespace

// Falls back to the component's own object, which the gizmos need before `Start` has filled in
// `movingObject`.
Platform::GameObject& MovingObstacle::Mover() const {
  Platform::GameObject* object = movingObject.Get();
  return object ? *object : gameObject();
}

void MovingObstacle::OnDrawGizmos() {
  const Platform::Transform& mover = Mover().transform();
  // Once started, the line stays on the fixed centre instead of sliding along with the obstacle.
  const Vector3 centre = m_started ? StartPosition : mover.position();
  const Vector3 reach = mover.right() * moveDistance;
  Platform::Gizmos::SetColor(Color::red);
  Platform::Gizmos::DrawLine(centre, centre + reach);
  Platform::Gizmos::DrawLine(centre, centre - reach);
}

void MovingObstacle::Start() {
  m_started = true;
  if (!movingObject) movingObject = &gameObject();
  StartPosition = transform().position();
  // The phase comes from the position, so it is the same wherever the scene is loaded. At x 3 and
  // z 5 it is 15 seconds; the absolute value keeps the remainders in `Update` from going negative.
  m_startTime = std::fabs(StartPosition.x * StartPosition.z);
  if (externalLeftArrow && externalRightArrow) baseColor = externalLeftArrow->color();
  m_leftArrowMat = OwnArrowMaterial(leftArrowRender.Get(), arrowShaderMaterial);
  m_rightArrowMat = OwnArrowMaterial(rightArrowRender.Get(), arrowShaderMaterial);
}

void MovingObstacle::Update() {
  const float dt = Platform::Time::deltaTime();
  auto* ships = GameManager::Get<Managers::IShipManager>();
  IRacer* player = ships ? ships->PlayerRacer() : nullptr;
  const float time = player ? player->GameTime : Platform::Time::time();

  const float a = (time + m_startTime) * moveSpeed;
  // Two units of `a` make a full pattern: the first is the negative side, the second the positive.
  // With `moveSpeed` 0.5, a summed time of 1 gives 0.5, halfway through the negative side; 3 gives
  // 1.5, halfway through the positive one.
  const float sign = std::fmod(a, 2.0f) > 1.0f ? 1.0f : -1.0f;
  const float f = std::fmod(a, 1.0f);
  const float b = moveCurve.Evaluate(f);

  Platform::Transform& mover = Mover().transform();
  const Vector3 target =
      StartPosition + mover.right() * (static_cast<float>(moveDir) * b * moveDistance * sign);
  // Easing softens any jump in the target when the side changes; the clamp stops a long frame from
  // overshooting.
  mover.SetPosition(Vector3::Lerp(mover.position(), target, Mathf::Clamp01(dt * 10.0f)));

  const float p = sign * b;
  // While the offset holds still there is no direction to show, so the arrows keep their last
  // state.
  if (p != m_oldPerc) {
    const bool rising = p > m_oldPerc;
    Show(leftArrow, rising);
    Show(rightArrow, !rising);
    const float share = Mathf::Clamp01(dt * 5.0f);
    Ease(m_leftArrowMat.get(), leftArrowParameter, rising ? 0.0f : 1.0f, share);
    Ease(m_rightArrowMat.get(), rightArrowParameter, rising ? 1.0f : 0.0f, share);
  }
  m_oldPerc = p;

  UpdateDustParticles(sign, f);
  UpdateExternalArrows(sign, f);
}

// Each side's dust spans the change of half-cycle: the left plays from 0.8 of the negative half to
// 0.3 of the positive one, the right the other way round. The exact comparison with 1 works
// because `Update` passes only 1 or -1.
void MovingObstacle::UpdateDustParticles(float _positive, float _evaluatePerc) {
  const bool positive = _positive == 1.0f;
  PlayWhile(leftParticles, (positive && _evaluatePerc < 0.3f) || (!positive && _evaluatePerc > 0.8f));
  PlayWhile(rightParticles, (!positive && _evaluatePerc < 0.3f) || (positive && _evaluatePerc > 0.8f));
}

// The arrow of the current half follows `activeCurve` between grey and its base colour. The other
// stays grey until the last quarter, then eases to the base colour ahead of its own half.
void MovingObstacle::UpdateExternalArrows(float _positive, float _evaluatePerc) {
  const float dt = Platform::Time::deltaTime();
  const Color driven = kGrey + (baseColor - kGrey) * Mathf::Clamp01(activeCurve.Evaluate(_evaluatePerc));
  auto settle = [&](Platform::SpriteRenderer& arrow) {
    arrow.SetColor(_evaluatePerc > 0.75f ? Color::Lerp(arrow.color(), baseColor, Mathf::Clamp01(dt * 10.0f)) : kGrey);
  };
  const bool positive = _positive == 1.0f;
  if (auto* left = externalLeftArrow.Get()) {
    if (positive)
      settle(*left);
    else
      left->SetColor(driven);
  }
  if (auto* right = externalRightArrow.Get()) {
    if (positive)
      right->SetColor(driven);
    else
      settle(*right);
  }
}

}  // namespace SKV
