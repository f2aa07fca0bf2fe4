#include "game/core/states/HubState.hpp"

#include <memory>

#include "game/core/managers/IAudioManager.hpp"
#include "game/core/managers/IFirstTimeFlowPopup.hpp"
#include "game/core/managers/IMainMenuScreen.hpp"
#include "game/core/managers/IFriendMessages.hpp"
#include "game/core/managers/ILocalizationManager.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/core/managers/ITransitionManager.hpp"
#include "game/core/managers/IUIManager.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "quillarc/economy/economy/IEconomySystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"

namespace SKV::States {

using Managers::EManagers;
using Quillarc::Framework::Systems::SeasonPass::ISeasonPassSystemV2;

namespace {
std::shared_ptr<ISeasonPassSystemV2> SeasonPass() {
  Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
  return root ? root->SystemRegistry().GetSystemWithInterface<ISeasonPassSystemV2>() : nullptr;
}
Managers::IFriendManager* Friends() {
  return GameManager::Get<Managers::IFriendManager>();
}
Managers::IFirstTimeFlowPopup* FirstTimeFlowPopup() {
  const auto* ui = GameManager::Get<Managers::IUIManager>();
  return ui ? ui->FirstTimeFlowPopup() : nullptr;
}
Managers::IMainMenuScreen* MainMenuScreen() {
  const auto* ui = GameManager::Get<Managers::IUIManager>();
  return ui ? ui->MainMenuScreen() : nullptr;
}
}  // namespace

void HideFirstTimeFlowPopup() {
  if (Managers::IFirstTimeFlowPopup* popup = FirstTimeFlowPopup()) popup->Hide();
}

void HubState::Enter(EnumValue previousState) {
  MenusSubState::Enter(previousState);
  if (auto* profile = GameManager::Get<Managers::ProfileManager>()) profile->SaveStats();
  if (auto* audio = GameManager::Get<Managers::IAudioManager>()) {
    audio->PlaySound(ESoundName::amb_garage_sfx_rnd, Platform::Vector3::zero);
    audio->PlaySound(ESoundName::amb_garage_lp, Platform::Vector3::zero);
    audio->PlayMusic("music_Skvgame_menu");
  }
  // A time-out's popup comes first; the screens' side shows it.
  const auto* races = GameManager::Get<Managers::IRaceManager>();
  if (!races || races->PendingTimeoutReason() == Managers::TimeoutReason::None) SeasonPassPrompt();
  _firstTimeFlowShown = false;
  _firstTimeFlowShownOffAnchor = false;
  ShowFirstTimeFlow();
  if (auto* transition = GameManager::Get<Managers::ITransitionManager>())
    transition->ClearScreen(nullptr);
  if (auto* raceManager = GameManager::Get<Managers::IRaceManager>())
    raceManager->SetHasPlayedGame(false);
  if (Managers::IFriendManager* friends = Friends()) friends->AddListener(this);
  // The hub's wallet shows what the last race and the store left in it.
  if (auto economy = Quillarc::QuillarcSdk::FindSystem<Quillarc::Framework::Systems::IEconomySystem>())
    economy->RefreshAsync();
}

void HubState::Exit(EnumValue nextState) {
  if (auto* audio = GameManager::Get<Managers::IAudioManager>()) {
    audio->StopSound(ESoundName::amb_garage_sfx_rnd);
    audio->StopSound(ESoundName::amb_garage_lp);
  }
  if (Managers::IFriendManager* friends = Friends()) friends->RemoveListener(this);
  HideFirstTimeFlowPopup();
  MenusSubState::Exit(nextState);
}

void HubState::Update() {
  MenusSubState::Update();
  // The season pass may arrive, or its first level open, while the player is in the hub.
  if (!_firstTimeFlowShown) ShowFirstTimeFlow();
}

// Once a visit, while the free first-time-flow reward waits.
bool HubState::ShowFirstTimeFlow() {
  const std::shared_ptr<ISeasonPassSystemV2> seasonPass = SeasonPass();
  if (!seasonPass || !seasonPass->HasClaimableFirstTimeFlowReward()) return false;
  if (_firstTimeFlowShown) return true;
  // The popup sits on the toolbar's services anchor; until the main menu is up it shows
  // where it stands, and moves onto the anchor once the menu is there.
  if (Managers::IMainMenuScreen* menu = MainMenuScreen()) {
    menu->LinkFTFToToolbar(true);
    menu->ShowFTFFromToolbar(true);
    _firstTimeFlowShown = true;
  } else if (Managers::IFirstTimeFlowPopup* popup = FirstTimeFlowPopup(); popup && !_firstTimeFlowShownOffAnchor) {
    popup->Show(nullptr);
    _firstTimeFlowShownOffAnchor = true;
  }
  return true;
}

// The free first-time-flow reward has the popup as its way in; otherwise the season pass
// opens when it was asked for.
void HubState::CheckSeasonPass() {
  if (!ShowFirstTimeFlow()) SeasonPassCheck();
}

// Asked once while the season pass holds rewards to claim; the free first-time-flow reward
// has its own way in, so it never prompts.
void HubState::SeasonPassPrompt() {
  const std::shared_ptr<ISeasonPassSystemV2> seasonPass = SeasonPass();
  if (!seasonPass) {
    _dismissedSeasonPassPopup = false;
    return;
  }
  const auto current = seasonPass->CurrentSeasonPass();
  if (!current || !current->HasUnclaimedRewards() || seasonPass->HasClaimableFirstTimeFlowReward()) {
    _dismissedSeasonPassPopup = false;
    return;
  }
  if (_dismissedSeasonPassPopup) return;
  _dismissedSeasonPassPopup = true;
  auto* ui = GameManager::Get<Managers::IUIManager>();
  const auto* texts = GameManager::Get<Managers::ILocalizationManager>();
  if (!ui) return;
  ui->ConfigureAndShowConfirmationDialogue(
      texts ? texts->GetLocalizedTerm(LocalizationLookUp::Term::Skvgame_MainMenu_UI_POPUP_SEASONPASS_REWARDS)
            : std::string(),
      &HubState::OpenSeasonPass, nullptr);
}

void HubState::SeasonPassCheck() {
  if (!ShowSeasonPassOnEnter) return;
  ShowSeasonPassOnEnter = false;
  OpenSeasonPass();
}

void HubState::OpenSeasonPass() {
  Quillarc::ScreenManager* screens = Quillarc::ScreenManager::Instance();
  if (!screens) return;
  screens->ToProfileScreen();
  screens->PushScreen(Quillarc::ScreenType::SeasonPassScreen, nullptr, nullptr, "push");
}

void HubState::OnFriendsListUpdated() {
  if (_hasSentOnlineNotificationThisSession) return;
  const auto* onboarding = GameManager::Get<Managers::OnboardingManager>();
  if (!onboarding || !onboarding->SufficientOnboardingToInteractWithParties()) return;
  if (auto* messages = GameManager::Get<Managers::IFriendMessages>())
    _hasSentOnlineNotificationThisSession = messages->SendOnlineToastToOnlineFriends();
}

}  // namespace SKV::States
