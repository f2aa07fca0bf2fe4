#pragma once
// The black cover over the game's first start: it fades out over m_duration once the main
// menu scene is loaded or the menu has left the hub, blocking touches until it is clear. A
// copy in a scene loaded later than the launch removes itself.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {
class Image;
}
namespace SKV::Managers {
class StateManager;
}

namespace SKV {

class GameLaunchFade : public Platform::Behaviour {
 public:
  static constexpr float kLaunchWindow = 0.1f;
  static constexpr const char* kMainMenuScene = "MainMenu";

  // --- editor settings ---
  float m_duration = 0.5f;

  float Opacity() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Managers::StateManager* _stateManager = nullptr;
  Platform::Ref<Platform::UI::Image> m_image;
  float m_timer = 0.0f;
};

}  // namespace SKV
