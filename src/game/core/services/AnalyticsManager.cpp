/*
 * Gathers what happened in the game into analytics events and hands them on. The tutorial and race
 * events are filled as plain structs and go to the analytics system that the constructor looked
 * up; without that system, or in a debug build, they are dropped silently. The social events pass
 * the caller's values straight on to StandardEvents. GetPlacementStringFromCurrentGameState sends
 * nothing: it turns the current game flow state into a place name.
 */
#include "game/core/services/AnalyticsManager.hpp"

#include <utility>

#include "game/core/services/AnalyticsPlacementStrings.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/core/managers/ILevelManager.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "platform/engine/core/Application.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/services/analytics/StandardEvents.hpp"

namespace SKV::Managers {

using Quillarc::Framework::Systems::Analytics::IAnalyticsSystem;
using Quillarc::Framework::Systems::Analytics::StandardEvents;

// Each quoted key is a string of its own, so renaming a member does not rename its key in the
// event.
AnalyticsManager::FieldList AnalyticsManager::TutorialStep::Fields() const {
  return {{"StepNumber", StepNumber},
          {"StepName", StepName},
          {"FastForwardDialogue", FastForwardDialogue},
          {"TimePassed", TimePassed}};
}

AnalyticsManager::FieldList AnalyticsManager::RaceFinished::Fields() const {
  return {{"TotalGamesPlayed", TotalGamesPlayed},
          {"InParty", InParty},
          {"TotalGamesPlayedInParty", TotalGamesPlayedInParty},
          {"Completed", Completed},
          {"Placement", Placement},
          {"TrackName", TrackName},
          {"CharacterUsed", CharacterUsed},
          {"ShipUsed", ShipUsed},
          {"TrailUsed", TrailUsed},
          {"ReachedPodium", ReachedPodium},
          {"DNF", DNF}};
}

// The lookup happens once. Without a services root the pointer stays null, and the two events that
// go through it return early from then on.
AnalyticsManager::AnalyticsManager() {
  if (Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance())
    _analyticsSystem = root->SystemRegistry().GetSystemWithInterface<IAnalyticsSystem>();
}

bool AnalyticsManager::AnalyticsEnabled() const { return !Platform::Application::isDebugBuild(); }

void AnalyticsManager::EmitTutorialStepCompleted(std::int32_t stepNumber, std::string stepName,
                                                 std::int32_t fastForward, std::int32_t timePassed) {
  if (!AnalyticsEnabled() || !_analyticsSystem) return;
  _analyticsSystem->Emit(TutorialStep{stepNumber, std::move(stepName), fastForward, timePassed});
}

void AnalyticsManager::EmitRaceFinished(std::int32_t completed) {
  if (!AnalyticsEnabled() || !_analyticsSystem) return;
  auto* network = GameManager::Get<INetworkManager>();
  auto* ships = GameManager::Get<IShipManager>();
  INetworkedShip* playerShip = ships ? ships->PlayerShip() : nullptr;
  // A race that is not networked, or one without the player's ship, sends nothing. Past this point
  // playerShip is non-null, which the reads below rely on.
  if (!network || !network->IsNetworked() || !playerShip) return;

  RaceFinished event;
  // A missing profile, party system or level does not hold the event back: the fields it would
  // fill keep their defaults, 0 or no value.
  if (auto* profile = GameManager::Get<ProfileManager>()) {
    event.TotalGamesPlayed = profile->GetStats().Public.GamesPlayed;
    event.TotalGamesPlayedInParty = profile->GetStats().Private.GamesPlayedInParty;
  }
  // A head count rather than a flag: a party of three reports 3, and no party system leaves 0.
  if (IPartySystem* party = GameManager::GetPartySystem()) event.InParty = party->GetPartyMemberCount();
  event.Completed = completed;
  event.Placement = playerShip->Place();
  if (auto* levels = GameManager::Get<ILevelManager>())
    if (const LevelConfig* level = levels->CurrentLevel()) event.TrackName = level->Scene;
  event.CharacterUsed = Platform::EnumName(playerShip->ChosenCharacter());
  event.ShipUsed = Platform::EnumName(playerShip->ChosenShip());
  event.TrailUsed = Platform::EnumName(playerShip->ChosenTrail());
  event.ReachedPodium = completed;
  event.DNF = playerShip->DNF() ? 1 : 0;
  _analyticsSystem->Emit(event);
}

// Matchmaking is tested first because it is a MainState value, while the switch handles race
// sub-states. For example, Spectate gives "ingame_noti", Ready gives "level_start", and the menus'
// Hub falls through both tests to "main_menu".
std::string AnalyticsManager::GetPlacementStringFromCurrentGameState() const {
  auto* states = GameManager::Get<StateManager>();
  if (!states) return AnalyticsPlacementStrings::MAIN_MENU;
  EnumValue current = states->GetCurrentState();
  if (current == EnumValue(SKV::MainState::MatchMaking)) return AnalyticsPlacementStrings::LEVEL_START;
  if (auto race = current.As<EGameplayState>()) {
    switch (*race) {
      case EGameplayState::Play:
      case EGameplayState::Placement:
      case EGameplayState::Spectate:
      case EGameplayState::TutorialPlay:
      case EGameplayState::TutorialSpectate:
        return AnalyticsPlacementStrings::INGAME_NOTI;
      case EGameplayState::NotStarted:
      case EGameplayState::Ready:
      case EGameplayState::TutorialNotStarted:
        return AnalyticsPlacementStrings::LEVEL_START;
      case EGameplayState::LevelComplete:
        return AnalyticsPlacementStrings::LEVEL_END;
      // Of the present race states just None lands here; a state added later is reported as the
      // main menu until it gets a case.
      default:
        break;
    }
  }
  return AnalyticsPlacementStrings::MAIN_MENU;
}

// This and the three methods below do not read _analyticsSystem, so a null pointer there does not
// stop them.
void AnalyticsManager::EmitInviteToParty(std::string placement, std::int32_t usersInParty) {
  StandardEvents::SendAnalyticsInviteToParty(std::move(placement), usersInParty);
}

void AnalyticsManager::EmitJoinParty(std::string placement, bool success, bool insideMatch) {
  StandardEvents::SendAnalyticsJoinParty(std::move(placement), success, insideMatch);
}

void AnalyticsManager::EmitAddFriend(std::string source, std::int32_t friendsCount) {
  StandardEvents::SendAnalyticsAddFriend(std::move(source), friendsCount);
}

void AnalyticsManager::EmitContentShare(std::string placement, std::string destination, std::string contentType,
                                        bool success) {
  StandardEvents::SendAnalyticsContentShare(std::move(placement), std::move(destination), std::move(contentType),
                                            success);
}

}  // namespace SKV::Managers
