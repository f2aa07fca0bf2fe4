/*
 * Drives a camera pan and two image wipes, each stepped by its own Update. They share one pattern:
 * `transitioning` is 0 at rest, 1 on the way in and 2 on the way out, while `on` stays set from
 * the end of the way in to the end of the way out. The Begin calls arm a phase and Update moves
 * the progress on. The wipes change the game state when their way in ends; the pan only records
 * the state it was given.
 */
#include "game/ui/transitions/SceneTransitions.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/IAudioManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/ui/Image.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Vector3;

namespace {

// Euler angles held to 0..360, as the engine reports them.
Vector3 Wrapped(Vector3 degrees) {
  // std::fmod keeps the sign of its input, so -90 stays -90 and needs the extra turn to become
  // 270, while 450 becomes 90 directly.
  const auto wrap = [](float a) {
    const float r = std::fmod(a, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
  };
  return {wrap(degrees.x), wrap(degrees.y), wrap(degrees.z)};
}

// The state's own name ("Hub"), empty for none.
std::string StateName(const EnumValue& state) {
  if (!state) return {};
  const std::string text = state.ToString();
  // Cuts after the last dot; a text without one is returned whole.
  const auto dot = text.rfind('.');
  return dot == std::string::npos ? text : text.substr(dot + 1);
}

void ChangeTo(const EnumValue& state) {
  if (Managers::StateManager* states = GameManager::StateManager()) states->ChangeState(state, false);
}

void PlayTransitionSound() {
  if (auto* audio = GameManager::Get<Managers::IAudioManager>())
    audio->PlaySound(ESoundName::ui_transition, Vector3::zero);
}

}  // namespace

// --- camera pan ---------------------------------------------------------------------------------

void CameraPanSceneTransition::Start() { mainCamera = Platform::Camera::main(); }

void CameraPanSceneTransition::BeginTransition(EnumValue next, Vector3) {
  if (transitioning > 0) return;
  NextState = next;
  transitioning = 1;
  if (const Platform::Camera* camera = mainCamera.Get()) {
    // The starting pose is taken once, and each frame interpolates from it rather than from the
    // camera's current pose, so frame steps do not add up into an error.
    startPos = camera->transform().position();
    startRot = Wrapped(camera->transform().eulerAngles());
  }
  progress = 0.0f;
}

void CameraPanSceneTransition::BeginDetransition() {
  if (transitioning > 0 || !on) return;
  transitioning = 2;
  progress = 0.0f;
}

void CameraPanSceneTransition::Update() {
  const float dt = Platform::Time::deltaTime();
  if (transitioning == 1) {
    // Tested before progress moves, so the frame that reaches 1 still places the camera at the
    // curve's end and the pan finishes one frame later.
    if (progress >= 1.0f) {
      on = true;
      transitioning = 0;
      return;
    }
    progress = std::min(1.0f, progress + animateRate * dt);
    // Without a curve the pan is linear. The clamp keeps a curve that overshoots from carrying the
    // camera past the target.
    const float t = Mathf::Clamp01(onAnimation ? onAnimation->Evaluate(progress) : progress);
    Platform::Camera* camera = mainCamera.Get();
    const Platform::Transform* target = endPosition.Get();
    // Progress has already moved by now, so the pan still ends on time when the camera or target
    // is absent.
    if (!camera || !target) return;
    Platform::Transform& view = camera->transform();
    view.SetPosition(Vector3::Lerp(startPos, target->position(), t));
    view.SetEulerAngles(startRot + (Wrapped(target->eulerAngles()) - startRot) * t);
  } else if (transitioning == 2) {
    // The way out leaves the camera where it is: it only runs the clock, half a second at the
    // default rate of 2, before `on` drops.
    progress = std::min(1.0f, progress + animateRate * dt);
    if (progress >= 1.0f) {
      on = false;
      transitioning = 0;
    }
  }
}

// --- cross wipe ---------------------------------------------------------------------------------

void CrossWipeSceneTrasition::Start() {
  if (squareImage) squareImage->SetEnabled(false);
}

void CrossWipeSceneTrasition::BeginTransition(EnumValue next, Vector3) {
  if (transitioning > 0) {
    Platform::Console::Log("[Runner] Can't transition: " + std::to_string(transitioning));
    return;
  }
  Platform::Console::Log("[Runner] Set next transition state: " + StateName(next));
  NextState = next;
  transitioning = 1;
  progress = 0.0f;
}

void CrossWipeSceneTrasition::BeginDetransition() {
  if (transitioning >= 1 || !on) return;
  transitioning = 2;
  // Progress doubles as the fill amount, so the way out counts down from 1 instead of up from 0.
  progress = 1.0f;
}

void CrossWipeSceneTrasition::Update() {
  const float dt = Platform::Time::deltaTime();
  Platform::UI::Image* image = squareImage.Get();
  if (transitioning == 1) {
    if (progress < 1.0f) {
      if (image && !image->enabled()) image->SetEnabled(true);
      Platform::Console::Log("[Runner] Transition: " + std::to_string(progress));
      // Not clamped: at 1.5 per second a 0.1 s frame adds 0.15, so the last step can pass 1. The
      // end test is therefore an inequality.
      progress += dt * scaleSpeed;
      if (image) image->SetFillAmount(progress);
      return;
    }
    Platform::Console::Log("[Runner] Finished transitioning");
    // Both flags are set before the state changes, so a BeginDetransition called from inside that
    // change gets past its guard instead of being ignored.
    on = true;
    transitioning = 0;
    ChangeTo(NextState);
  } else if (transitioning == 2) {
    if (progress > 0.0f) {
      progress -= dt * scaleSpeed;
      if (image) image->SetFillAmount(progress);
      return;
    }
    on = false;
    transitioning = 0;
    if (image) image->SetEnabled(false);
  }
}

// --- hexagon wipe -------------------------------------------------------------------------------

void HexSceneTransition::Start() {
  // Its own copy of the material, so the wipe value belongs to this transition.
  if (Platform::UI::Image* image = squareImage.Get())
    if (const auto shared = image->material()) {
      m_material = std::make_shared<Platform::Material>(*shared);
      image->SetMaterial(m_material);
    }
}

// Update passes -45 degrees on the way in and 135 on the way out, half a turn apart, so the same
// wipe picture runs from the opposite side.
void HexSceneTransition::SetWipe(float value, float angle) {
  if (Platform::UI::Image* image = squareImage.Get())
    image->transform().SetRotation(Platform::Quaternion::Euler(0.0f, 0.0f, angle));
  if (m_material) m_material->SetFloat("_TransitionLerp", value);
}

void HexSceneTransition::BeginTransition(EnumValue next, Vector3) {
  _forceOn = false;
  if (squareImage) squareImage->SetEnabled(true);
  // A request is not refused while a wipe runs. During a cover it only replaces the next state;
  // during a way out at, say, 0.4 it turns the wipe round and goes on from 0.4. Only a start from
  // rest resets progress.
  if (transitioning < 1) {
    _progress = 0.0f;
    // A cover begun while the screen is already covered stays silent.
    if (transitioning == 0 && !on) PlayTransitionSound();
  }
  NextState = next;
  transitioning = 1;
}

void HexSceneTransition::BeginDetransition() {
  _forceOn = false;
  if (transitioning >= 1 || !on) return;
  transitioning = 2;
  _progress = 1.0f;
  PlayTransitionSound();
}

// Skips the animation: a wipe under way is dropped, with no state change and no sound.
void HexSceneTransition::ForceActive(bool active) {
  if (active) {
    _forceOn = true;
    on = true;
    if (squareImage) squareImage->SetEnabled(true);
    SetWipe(1.0f, -45.0f);
  } else {
    if (squareImage) squareImage->SetEnabled(false);
    if (m_material) m_material->SetFloat("_TransitionLerp", 0.0f);
    on = false;
  }
  transitioning = 0;
}

void HexSceneTransition::Update() {
  const float dt = Platform::Time::deltaTime();
  if (transitioning == 1) {
    if (_progress < 1.0f) {
      _progress += dt * scaleSpeed;
      SetWipe(_progress, -45.0f);
    } else {
      on = true;
      transitioning = 0;
      ChangeTo(NextState);
    }
  } else if (transitioning == 2) {
    if (_progress > 0.0f) {
      _progress -= dt * scaleSpeed;
      SetWipe(_progress, 135.0f);
    } else {
      on = false;
      transitioning = 0;
    }
  } else if (_forceOn) {
    // Applied again on each idle frame while the hold lasts; either Begin call ends it.
    if (squareImage) squareImage->SetEnabled(true);
    SetWipe(1.0f, -45.0f);
    on = true;
  }
  // Comes after the branches so that it uses this frame's flags. The image stays enabled when the
  // way out ends, so this is what lets touches through again.
  if (squareImage) squareImage->SetRaycastTarget(on || transitioning != 0);
}

}  // namespace SKV
