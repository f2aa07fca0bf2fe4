/*
 * Plugs the interface into the rest of the game from a single function. The managers are
 * registered as factories, so nothing is constructed until the system factory runs one of them,
 * whereas the template registrations are called right away. The last step hands the racer template
 * a function that adds the interface's parts to a racer.
 */
#include "game/ui/setup/InterfaceSetup.hpp"

#include <memory>

#include "game/core/root/GameSystemFactory.hpp"
#include "game/net/race/RacerTemplate.hpp"
#include "game/ui/dialogue/DialogueManager.hpp"
#include "game/ui/dialogue/DialogueTemplates.hpp"
#include "game/ui/emotes/EmoteTemplates.hpp"
#include "game/ui/flow/GameFlowScreens.hpp"
#include "game/ui/hub/MainMenuScreen.hpp"
#include "game/ui/hud/HudTemplates.hpp"
#include "game/ui/lobby/LobbyTemplates.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/markers/RacerMarkers.hpp"
#include "game/ui/notices/NoticeTemplates.hpp"
#include "game/ui/popups/PopupTemplates.hpp"
#include "game/ui/results/LeaderboardManager.hpp"
#include "game/ui/results/ResultsTemplates.hpp"
#include "game/ui/spectate/SpectateTemplates.hpp"
#include "game/ui/toasts/ToastManager.hpp"
#include "game/ui/toasts/ToastTemplates.hpp"
#include "game/ui/transitions/TransitionManager.hpp"
#include "game/ui/transitions/TransitionTemplates.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace SKV::UI {

// The factories capture nothing, so they can run long after this function has returned. Each hands
// ownership of the new manager to its caller.
void RegisterInterface() {
  // The canvas carries the game flow's screens along with everything else of the interface.
  Managers::GameSystemFactory::Register(Managers::UIManager::kClassName, [] {
    auto manager = std::make_unique<Managers::UIManager>();
    // The screens are attached before the manager is returned, so whoever receives it finds them
    // already on its canvas.
    manager->GameCanvasRoot()->gameObject().AddComponent<GameFlowScreens>();
    return manager;
  });
  Managers::GameSystemFactory::Register(Managers::TransitionManager::kClassName,
                                        [] { return std::make_unique<Managers::TransitionManager>(); });
  Managers::GameSystemFactory::Register(Managers::LeaderboardManager::kClassName,
                                        [] { return std::make_unique<Managers::LeaderboardManager>(); });
  Managers::GameSystemFactory::Register(Managers::ToastManager::kClassName,
                                        [] { return std::make_unique<Managers::ToastManager>(); });
  Managers::GameSystemFactory::Register(Managers::DialogueManager::kClassName,
                                        [] { return std::make_unique<Managers::DialogueManager>(); });
  // Each call covers one area of the interface; a new area needs its own line here, or its
  // templates are not registered by this function.
  RegisterPopupTemplates();
  RegisterToastTemplates();
  Managers::RegisterNoticeTemplates();
  RegisterHudTemplates();
  RegisterTransitionTemplates();
  RegisterResultsTemplates();
  RegisterMainMenuTemplates();
  RegisterSpectateTemplates();
  RegisterLobbyTemplates();
  RegisterDialogueTemplates();
  RegisterEmoteTemplates();
  // Passed as a function pointer, so the racer template can add the markers without its code
  // having to name the interface.
  RacerTemplate::SetInterfaceParts(&AddRacerMarkers);
}

}  // namespace SKV::UI
