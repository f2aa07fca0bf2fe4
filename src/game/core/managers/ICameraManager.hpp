#pragma once
// The persistent cameras and the main camera's overlay stack, as the game-flow states use
// them: the interface camera goes on and off the stack, layers in and out of view.

#include <string_view>
#include "game/core/root/EManagers.hpp"

namespace Platform {
class Camera;
}

namespace SKV::Managers {

class IRaceCamera;

class ICameraManager {
 public:
  static constexpr EManagers kManagerSlot = EManagers::CameraManager;
  virtual ~ICameraManager() = default;

  virtual Platform::Camera* GetMainCamera() const = 0;
  virtual Platform::Camera* GetUICamera() const = 0;
  virtual Platform::Camera* GetParticleCamera() const = 0;
  virtual void EnableCamera(Platform::Camera* camera, bool enable) = 0;
  // False when the camera is already stacked (nothing changes).
  virtual bool AddToStack(Platform::Camera* camera) = 0;
  // Whether it was stacked and is now removed.
  virtual bool RemoveFromStack(Platform::Camera* camera) = 0;
  virtual bool ChangeCullingMaskFromCamera(Platform::Camera* camera, std::string_view layerName, bool active) = 0;
  // The camera rig of the local player's ship; null before it exists.
  virtual IRaceCamera* PlayerRaceCamera() const { return nullptr; }
};

}  // namespace SKV::Managers
