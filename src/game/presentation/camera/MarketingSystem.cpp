/*
 * Creates the fly-through camera from its template at start, passes it the path points, and
 * switches the interface off while the flag is set.
 */
#include "game/presentation/camera/MarketingSystem.hpp"

#include "game/core/managers/IUIManager.hpp"
#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/presentation/camera/MarketingCamera.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace SKV {

void MarketingSystem::Start() {
  if (!m_useMarketingCamera || !marketingCameraTemplate) return;
  if (Platform::GameObject* made = Instantiate(marketingCameraTemplate, &transform()))
    if (auto* camera = made->GetComponentInChildren<MarketingCamera>(true)) camera->Init(m_points);
}

void MarketingSystem::Update() {
  if (!m_useMarketingCamera) return;
  // Repeated each frame, so an interface switched back on elsewhere is hidden again at the next
  // update.
  if (auto* ui = GameManager::Get<Managers::IUIManager>()) ui->SetUIEnabled(false);
}

}  // namespace SKV
