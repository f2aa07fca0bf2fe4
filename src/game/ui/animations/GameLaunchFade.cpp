/*
 * Keeps an image black, then fades it with a timer that waits for its start condition. Start
 * either removes the object or takes the image, and Update advances m_timer and applies Opacity to
 * the image.
 */
#include "game/ui/animations/GameLaunchFade.hpp"

#include <algorithm>

#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/scenes/Scene.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/engine/ui/Image.hpp"

namespace SKV {

void GameLaunchFade::Awake() { _stateManager = GameManager::StateManager(); }

void GameLaunchFade::Start() {
  if (Platform::Time::time() > kLaunchWindow) {
    Platform::Object::Destroy(&gameObject());
    return;
  }
  m_image = GetComponent<Platform::UI::Image>();
  if (auto* image = m_image.Get()) image->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
}

// The timer is capped at the duration, so opacity ends at 0: 0.125 s into a 0.5 s fade it is 0.75.
float GameLaunchFade::Opacity() const { return m_duration > 0.0f ? 1.0f - std::min(m_timer, m_duration) / m_duration : 0.0f; }

void GameLaunchFade::Update() {
  const Platform::Scene* menu = Platform::SceneManager::GetSceneByName(kMainMenuScene);
  const bool inHub = _stateManager && _stateManager->IsInState(EnumValue(EMenusState::Hub));
  // A null _stateManager counts as being outside the hub, so the timer then runs from the first
  // Update.
  if ((menu && menu->isLoaded()) || !inHub) m_timer += Platform::Time::deltaTime();
  if (auto* image = m_image.Get()) {
    image->SetColor({0.0f, 0.0f, 0.0f, Opacity()});
    image->SetRaycastTarget(m_timer < m_duration);
  }
}

}  // namespace SKV
