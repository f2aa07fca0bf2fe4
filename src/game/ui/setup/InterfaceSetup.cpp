#include "game/ui/setup/InterfaceSetup.hpp"

#include <memory>

#include "game/core/GameSystemFactory.hpp"
#include "game/ui/flow/GameFlowScreens.hpp"
#include "game/ui/hud/HudTemplates.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/notices/NoticeTemplates.hpp"
#include "game/ui/popups/PopupTemplates.hpp"
#include "platform/engine/RectTransform.hpp"

namespace SKV::UI {

void RegisterInterface() {
  // The canvas carries the game flow's screens along with everything else of the interface.
  Managers::GameSystemFactory::Register(Managers::UIManager::kClassName, [] {
    auto manager = std::make_unique<Managers::UIManager>();
    manager->GameCanvasRoot()->gameObject().AddComponent<GameFlowScreens>();
    return manager;
  });
  RegisterPopupTemplates();
  Managers::RegisterNoticeTemplates();
  RegisterHudTemplates();
}

}  // namespace SKV::UI
