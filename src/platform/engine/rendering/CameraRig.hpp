#pragma once
// CameraRig: sits on the real camera and, after every frame's updates, moves it to the live
// virtual camera of highest priority (the one switched on last among equals), taking its
// pose and field of view. Without a live virtual camera it leaves the camera alone. A blend
// time above 0 eases the camera to a newly chosen pose instead of cutting.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/VirtualCamera.hpp"

namespace Platform {

class Camera;

class CameraRig final : public Behaviour {
 public:
  // The virtual camera the rig followed last frame, or null.
  VirtualCamera* ActiveVirtualCamera() const noexcept { return m_active.Get(); }
  // The live virtual camera that wins now, or null.
  static VirtualCamera* Choose();

  float blendTime() const noexcept { return m_blendTime; }
  void SetBlendTime(float seconds) noexcept { m_blendTime = seconds < 0.0f ? 0.0f : seconds; }

 protected:
  void LateUpdate() override;

 private:
  Ref<VirtualCamera> m_active;
  float m_blendTime = 0.0f;
  float m_blendLeft = 0.0f;
};

}  // namespace Platform
