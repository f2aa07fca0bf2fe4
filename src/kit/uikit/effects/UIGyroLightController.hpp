#pragma once
// UIGyroLightController: turns the phone's tilt into the light direction of a lit interface
// shader. Held upright the light comes from below the screen; lying flat, straight on.

#include <memory>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/ui/Graphic.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/rendering/Shader.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Tessarine::UIKit {

class UIGyroLightController : public Platform::Behaviour {
 public:
  static constexpr const char* kLightDir = "_LightDir";

  // --- editor settings ---
  std::shared_ptr<Platform::Shader> targetShader;
  float maxAngle = 45.0f;  // degrees
  float intensity = 1.0f;
  float zBias = 0.5f;
  Platform::Ref<Platform::UI::RectTransform> referenceRect;
  Platform::Ref<Platform::Camera> uiCamera;

  // From the gyroscope: straight on, (0, 0, -1), while it is off.
  Platform::Vector3 LightDirectionFromGyro() const;
  // From a pointer over referenceRect: its offset from the rect's pivot, in half sizes.
  Platform::Vector3 LightDirectionFromPointer(Platform::Vector2 screenPosition) const;
  // A screen-plane offset (each axis -1 to 1) as a light direction.
  Platform::Vector3 LightDirection(Platform::Vector2 tilt) const;

  const std::vector<Platform::Ref<Platform::UI::Graphic>>& graphics() const noexcept { return _graphics; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void GatherGraphics();

  std::vector<Platform::Ref<Platform::UI::Graphic>> _graphics;
};

}  // namespace Tessarine::UIKit
