#pragma once
// A 3D text that, once activated, rises, drifts, fades out over its life and keeps facing
// the main camera.

#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class Camera;
class TextMesh;
}  // namespace Platform

namespace SKV {

class FloatAndFadeText : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::TextMesh> text;
  float lifeReset = 1.0f;
  float floatSpeed = 0.5f;

  bool Active() const noexcept { return isActive; }
  float Life() const noexcept { return life; }
  void Activate(const std::string& newText, Platform::Vector3 position, Platform::Vector3 speed);

 protected:
  void Start() override;
  void Update() override;

 private:
  bool isActive = false;
  float life = 0.0f;
  Platform::Ref<Platform::Camera> mainCamera;
  Platform::Vector3 moveSpeed;
};

}  // namespace SKV
