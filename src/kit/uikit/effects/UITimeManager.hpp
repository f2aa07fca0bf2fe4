#pragma once
// UITimeManager: publishes real time to the interface's shaders every frame, so their
// animations keep running while the game's time scale is 0. One lives per device; a second
// one removes itself.

#include "platform/engine/core/Behaviour.hpp"

namespace Tessarine::UIKit {

class UITimeManager : public Platform::Behaviour {
 public:
  static constexpr const char* kUnscaledTime = "_UnscaledTime";
  static constexpr const char* kUnscaledDeltaTime = "_UnscaledDeltaTime";

  // The live manager, or null.
  static UITimeManager* Instance();

  float currentTime() const noexcept { return _currentTime; }
  float deltaTime() const noexcept { return _deltaTime; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float _currentTime = 0.0f;
  float _deltaTime = 0.0f;
};

}  // namespace Tessarine::UIKit
