#include "game/ui/setup/InterfaceSetup.hpp"

#include <memory>

#include "game/core/root/GameSystemFactory.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/notices/NoticeTemplates.hpp"
#include "game/ui/popups/PopupTemplates.hpp"

namespace SKV::UI {

void RegisterInterface() {
  Managers::GameSystemFactory::Register(Managers::UIManager::kClassName,
                                        [] { return std::make_unique<Managers::UIManager>(); });
  RegisterPopupTemplates();
  Managers::RegisterNoticeTemplates();
}

}  // namespace SKV::UI
