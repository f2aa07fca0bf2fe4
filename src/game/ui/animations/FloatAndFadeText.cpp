/*
 * Shows a short-lived text on an object that can be used again. Activate sets the text, position,
 * drift and full life; Update then spends the life frame by frame until it clears the text and
 * goes idle, ready for the next Activate.
 */
#include "game/ui/animations/FloatAndFadeText.hpp"

#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/TextMesh.hpp"

namespace SKV {

void FloatAndFadeText::Start() { mainCamera = Platform::Camera::main(); }

void FloatAndFadeText::Activate(const std::string& newText, Platform::Vector3 position, Platform::Vector3 speed) {
  isActive = true;
  life = lifeReset;
  moveSpeed = speed;
  transform().SetPosition(position);
  if (auto* mesh = text.Get()) {
    mesh->text = newText;
    mesh->color.a = 1.0f;
  }
}

void FloatAndFadeText::Update() {
  if (!isActive) return;
  const float frame = Platform::Time::deltaTime();
  life -= frame;
  auto* mesh = text.Get();
  // With lifeReset 2 and 0.5 left, alpha is 0.25. A lifeReset of zero gives 0 instead of a
  // division by zero.
  if (mesh) mesh->color.a = lifeReset > 0.0f ? life / lifeReset : 0.0f;
  if (life <= 0.0f) {
    isActive = false;
    life = 0.0f;
    if (mesh) {
      mesh->text.clear();
      mesh->color.a = 0.0f;
    }
  }
  transform().SetPosition(transform().position() + Platform::Vector3::up * (floatSpeed * frame) + moveSpeed * frame);
  if (const auto* camera = mainCamera.Get()) transform().LookAt(camera->transform().position(), camera->transform().up());
}

}  // namespace SKV
