#include "platform/engine/rendering/Camera.hpp"

#include <cmath>

#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/SceneStamp.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Platform {

namespace {
// Racers and cameras ask for the main camera every frame; a scene walk per ask was a large
// share of a networked frame.
struct MainCameraLookup {
  SceneStamp stamp;
  Ref<Camera> camera;
  bool found = false;  // a camera that has gone since asks again
};
EngineLocal<MainCameraLookup> s_mainCamera;

bool IsMainCamera(const Camera& camera) { return camera.isActiveAndEnabled() && camera.CompareTag("MainCamera"); }
}  // namespace

Camera* Camera::main() {
  if (!Engine::Current()) return nullptr;  // no scene to hold one
  MainCameraLookup& lookup = s_mainCamera.Get();
  // Not the frame: only made, switched or retagged objects change which camera is main, and
  // one destroyed shows in its handle.
  const SceneStamp now = SceneStamp::NowInAnyFrame();
  if (lookup.stamp == now && (!lookup.found || lookup.camera)) return lookup.camera.Get();
  lookup.stamp = now;
  lookup.camera = nullptr;
  for (Camera* camera : Object::FindObjectsOfType<Camera>())
    if (IsMainCamera(*camera)) {
      lookup.camera = camera;
      break;
    }
  lookup.found = lookup.camera.Get() != nullptr;
  return lookup.camera.Get();
}

float Camera::aspect() const {
  if (m_aspect > 0.0f) return m_aspect;
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

int Camera::pixelWidth() const {
  return m_targetTexture && m_targetTexture->width() > 0 ? m_targetTexture->width() : Screen::width();
}
int Camera::pixelHeight() const {
  return m_targetTexture && m_targetTexture->height() > 0 ? m_targetTexture->height() : Screen::height();
}

float Camera::HalfHeight() const {
  return m_orthographic ? m_orthographicSize : std::tan(m_fieldOfView * 0.5f * Mathf::Deg2Rad);
}

Vector3 Camera::ToView(Vector3 world) const {
  // The view ignores the camera's scale, as a camera's does.
  return Quaternion::Inverse(transform().rotation()) * (world - transform().position());
}

Vector3 Camera::FromView(Vector3 view) const { return transform().position() + transform().rotation() * view; }

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
  Vector3 view = ToView(position);
  float halfHeight = HalfHeight();
  if (!m_orthographic) halfHeight *= view.z;
  float halfWidth = halfHeight * aspect();
  if (std::fabs(halfHeight) < 1e-12f) return {0.0f, 0.0f, view.z};
  float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  return {(view.x / halfWidth + 1.0f) * 0.5f * w, (view.y / halfHeight + 1.0f) * 0.5f * h, view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
  float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  float nx = position.x / w * 2.0f - 1.0f, ny = position.y / h * 2.0f - 1.0f;
  float halfHeight = HalfHeight();
  if (!m_orthographic) halfHeight *= position.z;
  float halfWidth = halfHeight * aspect();
  return FromView({nx * halfWidth, ny * halfHeight, position.z});
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
  Vector3 origin = ScreenToWorldPoint({position.x, position.y, m_near});
  Vector3 direction = m_orthographic ? transform().forward() : origin - transform().position();
  return Ray(origin, direction);
}

}  // namespace Platform
