#pragma once
// World-space interface objects that turn towards a camera: FaceMainCamera shows its front to
// the main camera's viewer, FaceUICamera points its forward axis away from the given camera.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class Camera;
}

namespace SKV {

class FaceMainCamera : public Platform::Behaviour {
 protected:
  void Start() override { Face(); }
  void Update() override { Face(); }

 private:
  void Face();
  Platform::Ref<Platform::Camera> mainCamera;
};

class FaceUICamera : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::Camera> cam;

 protected:
  void Update() override;
};

}  // namespace SKV
