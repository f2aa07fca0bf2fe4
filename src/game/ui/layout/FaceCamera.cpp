/*
 * Turns objects by two different rules: one takes only the main camera's direction, so its objects
 * all face the same way, while the other follows the line from its camera to the object.
 */
#include "game/ui/layout/FaceCamera.hpp"

#include "platform/engine/core/Transform.hpp"
#include "platform/engine/rendering/Camera.hpp"

namespace SKV {

void FaceMainCamera::Face() {
  mainCamera = Platform::Camera::main();
  const Platform::Camera* camera = mainCamera.Get();
  if (!camera) return;
  const Platform::Transform& view = camera->transform();
  transform().LookAt(transform().position() - view.forward(), view.up());
}

void FaceUICamera::Update() {
  const Platform::Camera* camera = cam.Get();
  if (!camera) return;
  const Platform::Transform& view = camera->transform();
  const Platform::Vector3 away = transform().position() - view.position();
  // At the camera's own position there is no direction to look along, so the rotation stays.
  if (away.sqrMagnitude() <= 0.0f) return;
  transform().SetRotation(Platform::Quaternion::LookRotation(away, view.up()));
}

}  // namespace SKV
