/*
 * Plays the tutorial without a person, one Frame call at a time, and tells what it shows. In the
 * playing state it hands the ship to the bot driver, subscribes to the end event, taps dialogue
 * lines away and reports lessons, guidance, goals, ghost ships and the boost; in the spectating
 * state it only taps. What was already told is kept in members, so polling the same state each
 * frame gives one message per change. The level and scene it needs are set up by the two free
 * functions.
 */
#include "road/TutorialDriver.hpp"

#include <algorithm>

#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/states/race/TutorialPlayState.hpp"
#include "game/menus/tutorial/RaceAITutorialPart.hpp"
#include "game/menus/tutorial/TutorialPartsRunner.hpp"
#include "game/menus/tutorial/Tutorial_GhostShip.hpp"
#include "platform/engine/core/Object.hpp"
#include "game/menus/tutorial/TutorialPlayScreen.hpp"
#include "game/menus/tutorial/TutorialSetup.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/ui/dialogue/DialogueManager.hpp"
#include "platform/engine/input/InputDevices.hpp"

namespace Aerorig {

using namespace SKV;

namespace {
constexpr const char* kTutorialScene = "tutorial";
constexpr const char* kTutorialTrack = "oval";
// The player reads a line this long before tapping it away.
constexpr double kReadTime = 0.6;
}  // namespace

void AddTutorialLevel(GameManagerConfig& config) {
  LevelConfig level;
  level.DisplayName = "Tutorial";
  level.Scene = kTutorialScene;
  level.IsMultiplayer = false;
  level.IsApproved = false;
  level.DefaultGameRules = {{"Type", "Multilap"}, {"TotalLaps", 2}};
  config.LevelManagerConfig.Levels.push_back(level);
  // The level goes in twice, into the general list and as the tutorial level, so fields have to be
  // filled in before both copies are made.
  config.LevelManagerConfig.TutorialLevel = level;
}

bool RegisterTutorialScene() {
  States::RegisterTutorial();
  return States::RegisterTutorialLevel(kTutorialScene, kTutorialTrack);
}

void TutorialDriver::Frame(double now) {
  const Managers::StateManager* states = GameManager::StateManager();
  if (!states) return;
  const bool playing = states->IsInState(EGameplayState::TutorialPlay);
  if (!playing && !states->IsInState(EGameplayState::TutorialSpectate)) {
    // Forgetting the ship here lets the next tutorial steer again, even if its ship is the same
    // object.
    m_steered = nullptr;
    return;
  }
  if (playing) {
    Steer();
    ListenForTheEnd();
  }
  Tap(now);
  if (playing) Narrate();
}

TutorialDriver::~TutorialDriver() {
  // The remembered state may be gone by now, so its pointer is only compared with the current one
  // and used when they match.
  if (auto* play = static_cast<States::TutorialPlayState*>(m_listenedState); play && play == States::TutorialPlayState::Current())
    play->OnTutorialPlayStateEnded().Remove(m_endHandle);
}

// After the lessons' own handlers, which tick the race's goal: so once their runner is up,
// and again for each new runner (a replayed tutorial).
void TutorialDriver::ListenForTheEnd() {
  States::TutorialPlayState* play = States::TutorialPlayState::Current();
  const void* runner = States::TutorialPlayState::TutorialPartRunner();
  if (!play || !runner || runner == m_listenedRunner) return;
  // A new runner under the same state would otherwise leave two handlers; removing and adding
  // again also puts this one behind those the new runner has added.
  if (play == m_listenedState) play->OnTutorialPlayStateEnded().Remove(m_endHandle);
  m_listenedState = play;
  m_listenedRunner = runner;
  m_endHandle = play->OnTutorialPlayStateEnded().Add([this] { TellGoal(); });
}

// The bot driver takes the player's ship, as a touch would steer it.
void TutorialDriver::Steer() {
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  NetworkedShip* player = ships ? ships->GetPlayerShip() : nullptr;
  // A ship without its path follower yet is not remembered, so later frames try again; one already
  // handed over is left alone.
  if (!player || player == m_steered || !player->followPath) return;
  m_steered = player;
  ShipFollowPath::EnableAI(player->followPath.Get(), false, false);
  m_say("tutorial: the bot driver steers the player's ship");
}

void TutorialDriver::Tap(double now) {
  // A press lasts until the next Tap call, which does nothing but release it. This comes before
  // the dialogue checks, so the button is let go even if the line has closed.
  if (m_pressed) {
    Platform::Mouse::Release(Platform::MouseButton::Left);
    m_pressed = false;
    return;
  }
  const auto* dialogue = dynamic_cast<const Managers::DialogueManager*>(GameManager::Get<Managers::IDialogueManager>());
  const Managers::IDialogueManager::Dialogue* line = dialogue ? dialogue->CurrentDialogue() : nullptr;
  if (!line || !line->canBeClosed || line->dismissedExternally) {
    // A negative time means that no line is being timed.
    m_lastTap = -1.0;
    return;
  }
  // Despite its name this holds when the line was first seen. A line seen at 10.0 is still left at
  // 10.5 and is tapped at 10.7.
  if (m_lastTap < 0.0) m_lastTap = now;
  if (now - m_lastTap < kReadTime) return;
  m_lastTap = -1.0;
  m_say("tutorial: \"" + line->dialogue() + "\" (tap)");
  Platform::Mouse::Press(Platform::MouseButton::Left);
  m_pressed = true;
}

void TutorialDriver::Narrate() {
  auto* runner = dynamic_cast<States::TutorialPartsRunner*>(States::TutorialPlayState::TutorialPartRunner());
  if (!runner) return;
  for (const auto& trigger : runner->Triggers()) {
    const States::TutorialPart* part = trigger._tutorialPart;
    // Parts are remembered by address, so each part object is told once, however long it stays
    // triggered.
    if (!part || !part->IsTriggered() ||
        std::find(m_seenLessons.begin(), m_seenLessons.end(), part) != m_seenLessons.end())
      continue;
    m_seenLessons.push_back(part);
    m_lessons.push_back(part->StepName());
    m_say("tutorial: lesson " + std::to_string(part->StepNumber() + 1) + " " + part->StepName());
  }
  // The lessons with a direction target turn the ship toward it while they run.
  for (const auto& trigger : runner->Triggers()) {
    const States::TutorialPart* part = trigger._tutorialPart;
    // Guidance has its own list because it can start on a later frame than the lesson's trigger.
    if (!part || !part->DirectionGuidanceActive() ||
        std::find(m_guided.begin(), m_guided.end(), part) != m_guided.end())
      continue;
    m_guided.push_back(part);
    m_guidedLessons.push_back(part->StepName());
    m_say("tutorial: " + part->StepName() + " turns the ship toward the track ahead");
  }
  // The same check also runs from the end event; the ticked flag keeps a goal from being told
  // twice.
  TellGoal();
  // The ghost ships a lesson switches on to show its manoeuvre.
  std::string ghosts;
  for (const Tutorial_GhostShip* ghost : Platform::Object::FindObjectsOfType<Tutorial_GhostShip>())
    ghosts += (ghosts.empty() ? "" : ", ") + ghost->gameObject().GetName();
  if (ghosts != m_ghosts) {
    // An empty list is stored too, so a ghost that disappears and returns is told again.
    m_ghosts = ghosts;
    if (!ghosts.empty()) m_say("tutorial: a ghost ship flies " + ghosts);
  }
  States::RaceAITutorialPart* race = runner->RaceAIPart();
  if (race && race->ShowingBoost() && !m_boosted) {
    const auto* ships = GameManager::Get<Managers::ShipManager>();
    NetworkedShip* player = ships ? ships->GetPlayerShip() : nullptr;
    Ship* ship = player ? player->shipControl.Get() : nullptr;
    // The flag is set only when the ability can be used, so a boost that is not ready is tried
    // again on later frames while the lesson shows it.
    if (BoostAbility_PlayerAssist* boost = ship ? ship->m_boostAbility.Get() : nullptr; boost && boost->CanUseBoost()) {
      m_boosted = true;
      m_say("tutorial: the player presses boost");
      boost->BoostPressed();
    }
  }
}

void TutorialDriver::TellGoal() {
  auto* runner = dynamic_cast<States::TutorialPartsRunner*>(States::TutorialPlayState::TutorialPartRunner());
  States::TutorialPlayScreen* hud = runner ? runner->Screen() : nullptr;
  const UI::ObjectiveView* view = hud ? hud->ObjectiveView() : nullptr;
  if (!view) return;
  // Only a changed text counts as a new goal and clears the tick.
  if (view->HasObjective() && view->ObjectiveText() != m_goal) {
    m_goal = view->ObjectiveText();
    m_goalTicked = false;
    m_say("tutorial: goal \"" + m_goal + "\"");
  }
  // Checked after the text, so a goal first seen already complete is told and then ticked within
  // one call.
  if (view->IsComplete() && !m_goalTicked && !m_goal.empty()) {
    m_goalTicked = true;
    m_objectives.push_back(m_goal);
    m_say("tutorial: goal ticked \"" + m_goal + "\"" +
          (view->ProgressText().empty() ? "" : " (" + view->ProgressText() + ")"));
  }
}

}  // namespace Aerorig
