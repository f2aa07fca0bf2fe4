#include "game/core/states/HubState.hpp"

#include "game/core/managers/IAudioManager.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/core/managers/ITransitionManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV::States {

using Managers::EManagers;

void HubState::Enter(EnumValue previousState) {
  MenusSubState::Enter(previousState);
  if (auto* profile = GameManager::Get<Managers::ProfileManager>()) profile->SaveStats();
  if (auto* audio = GameManager::Get<Managers::IAudioManager>()) {
    audio->PlaySound(ESoundName::amb_garage_sfx_rnd, Platform::Vector3::zero);
    audio->PlaySound(ESoundName::amb_garage_lp, Platform::Vector3::zero);
    audio->PlayMusic("music_Skvgame_menu");
  }
  if (auto* transition = GameManager::Get<Managers::ITransitionManager>())
    transition->ClearScreen(nullptr);
  if (auto* races = GameManager::Get<Managers::IRaceManager>())
    races->SetHasPlayedGame(false);
}

void HubState::Exit(EnumValue nextState) {
  if (auto* audio = GameManager::Get<Managers::IAudioManager>()) {
    audio->StopSound(ESoundName::amb_garage_sfx_rnd);
    audio->StopSound(ESoundName::amb_garage_lp);
  }
  MenusSubState::Exit(nextState);
}

}  // namespace SKV::States
