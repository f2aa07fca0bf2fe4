/*
 * Runs the last lesson: the player is shown the boost button, and pressing it starts the race
 * against the bots. Triggered only readies the part; ActivateDialogue, called when the avoid-walls
 * goal completes, sets _viewing, and Setup waits for that. SetupUpdate follows the dialogue line
 * by line until the boost is active, then BoostPressed releases time and starts the ships, Start
 * puts up the goal and the HUD, and Race watches the player. The goal itself is met through the
 * play state's ended event, which also stops the part's updates.
 */
#include "game/menus/tutorial/RaceAITutorialPart.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/states/StateManager.hpp"
#include "game/core/states/race/TutorialPlayState.hpp"
#include "game/menus/tutorial/ObjectiveView.hpp"
#include "game/menus/tutorial/TutorialPartsRunner.hpp"
#include "game/menus/tutorial/TutorialPlayScreen.hpp"
#include "game/menus/tutorial/TutorialReferences.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/track/bots/ShipPersonality.hpp"
#include "game/ui/framework/AnimationCurvesContainer.hpp"
#include "game/ui/hud/BoostButton.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"

namespace SKV::States {

namespace {
BoostAbility_PlayerAssist* BoostOf(NetworkedShip* ship) {
  Ship* control = ship ? ship->shipControl.Get() : nullptr;
  return control ? control->m_boostAbility.Get() : nullptr;
}
Managers::ShipManager* Ships() { return GameManager::Get<Managers::ShipManager>(); }

constexpr float kHandFadeOut = 0.15f;
constexpr float kButtonBreath = 0.15f;

Platform::Transform* BoostButtonOf(TutorialPlayScreen* hud) {
  BoostButton* button = hud ? hud->_boostButton.Get() : nullptr;
  return button ? &button->transform() : nullptr;
}
}  // namespace

void RaceAITutorialPart::Initialise(TutorialPartsRunner* runner, TutorialPlayScreen* screen, TutorialReferences* references,
                                    Platform::GameObject* positionTarget, Platform::GameObject* directionTarget,
                                    std::vector<Platform::GameObject*> replayObjects) {
  TutorialPart::Initialise(runner, screen, references, positionTarget, directionTarget, std::move(replayObjects));
  _handIndicator = screen ? screen->_handIndicator : nullptr;
  _handGroup = screen ? screen->_groupHandIndicator : nullptr;
  // The rest position from which IdleBoostPrompt offsets the hand; measured once, so the offsets
  // do not add up from frame to frame.
  if (Platform::UI::RectTransform* hand = _handIndicator.Get()) _handInitialPos = hand->anchoredPosition();
  _handAnimationCurve = UI::AnimationCurvesContainer::Instance().GetCurve(UI::AnimationCurveIds::BoostHandIndicator);
}

void RaceAITutorialPart::OnEnable() {
  TutorialPlayState* play = TutorialPlayState::Current();
  // A handle already held means the part is subscribed, and a second subscription would run the
  // handler twice.
  if (!play || _endedHandle) return;
  _endedHandle = play->OnTutorialPlayStateEnded().Add([this] { HandleTutorialPlayStateEnded(); });
}

void RaceAITutorialPart::OnDisable() {
  TutorialPlayState* play = TutorialPlayState::Current();
  if (play && _endedHandle) play->OnTutorialPlayStateEnded().Remove(_endedHandle);
  // Cleared even when there is no play state to unsubscribe from, so that a later OnEnable can
  // subscribe again.
  _endedHandle = {};
}

void RaceAITutorialPart::Triggered(TutorialPartsRunner* runner) {
  TutorialPart::Triggered(runner);
  _partsRunner = runner;
  _showingBoost = false;
  // The avoid-walls goal polls whether this part is triggered, so triggering it ticks that goal,
  // whose completion then calls ActivateDialogue.
  ActivateShipDirectionTarget();
}

void RaceAITutorialPart::ActivateDialogue() {
  if (auto* dialogues = Dialogues(); dialogues && !dialogue.empty()) dialogues->ActivateDialogueSystem(dialogue);
  // Set even when there is no dialogue to open, since SetupUpdate does not run without it.
  _viewing = true;
}

void RaceAITutorialPart::EnableAIShips() {
  if (!_references) return;
  for (const auto& ref : _references->_aiShips)
    if (NetworkedShip* bot = ref.Get()) {
      bot->gameObject().SetActive(true);
      if (ShipFollowPath* driver = bot->followPath.Get())
        driver->ChoosePersonality(static_cast<std::int32_t>(ShipPersonality::Personality::TOSKA));
      bot->SetupForOffline();
      bot->UpdateModel(bot->ChosenModel());
    }
  // Both callers test this flag before calling. Without references it stays false, as the method
  // returns before this point.
  _activatedShips = true;
}

void RaceAITutorialPart::SetState(State state) {
  _currentState = state;
  // Each state times itself from 0, so the delay before the goal is hidden counts from the start
  // of Race.
  _stateTime = 0.0f;
}

void RaceAITutorialPart::PartUpdate() {
  // Stands before the play-state test, so the ship is still adjusted while the state manager is
  // outside the play state.
  if (_isTriggered) AdjustPlayerTransformUpdate();
  const Managers::StateManager* states = GameManager::StateManager();
  if (!states || !states->InPlayState() || _tutorialEnded) return;
  _stateTime += Platform::Time::deltaTime();
  TutorialPlayScreen* hud = _tutorialPlayScreen.Get();
  switch (_currentState) {
    case State::Setup:
      if (_viewing) SetupUpdate();
      break;
    case State::Start:
      FillBoost();
      if (UI::ObjectiveView* view = hud ? hud->ObjectiveView() : nullptr) {
        // No callbacks are needed; the test reads _isRaceFinished, which
        // HandleTutorialPlayStateEnded sets.
        view->SetObjective(m_raceObjective, false, UI::Objective::Create([this] { return _isRaceFinished; }));
        view->Show();
      }
      if (hud) {
        hud->AnimateSpeedo(UI::CanvasGroupAnimParams::Show());
        hud->AnimateHUD(UI::CanvasGroupAnimParams::Show());
        hud->SetScreenCutoutVFXActive(true);
      }
      // Start lasts a single update, so the goal is set and the HUD brought in once.
      SetState(State::Race);
      break;
    case State::Race: {
      FillBoost();
      if (_stateTime >= FadeOutObjectiveDelay && !_hasHiddenObjective) {
        _hasHiddenObjective = true;
        // Hide fades the panel but keeps the goal, so the check at the race's end still finds it.
        // The flag keeps the fade from starting again each frame.
        if (UI::ObjectiveView* view = hud ? hud->ObjectiveView() : nullptr) view->Hide();
      }
      const NetworkedShip* player = PlayerShip();
      const Ship* ship = player ? player->shipControl.Get() : nullptr;
      // MaxStages has no case, so the switch does nothing from here on; marking the race finished
      // is left to the ended event.
      if (ship && ship->HasShipFinished()) SetState(State::MaxStages);
      break;
    }
    default:
      break;
  }
}

void RaceAITutorialPart::SetupUpdate() {
  _isRaceFinished = false;
  NetworkedShip* player = PlayerShip();
  BoostAbility_PlayerAssist* boost = BoostOf(player);
  TutorialPlayScreen* hud = _tutorialPlayScreen.Get();
  const int line = DialogueIndex();
  // The line stays up for many frames, and the flag makes the button appear and the charge fill
  // just once.
  if (line == PressButtonButtonDialogueIndex && !_showingBoost) {
    _showingBoost = true;
    if (hud) {
      hud->AnimateBoostButton(UI::CanvasGroupAnimParams::Show());
      hud->SetBoostButtonHandIndicatorShowable(true);
    }
    // The button teaches a press: it needs one charge to give.
    if (boost) {
      boost->SetCanChargeBoost(true);
      boost->SetCharge(boost->BoostAmount(), true);
    }
  }
  // Tested on every line, so a boost ends the setup wherever the dialogue stands. The return keeps
  // IdleBoostPrompt from shrinking the button again after BoostPressed has restored its size.
  if (boost && boost->BoostActive()) {
    BoostPressed();
    SetState(State::Start);
    return;
  }
  if (line == PressButtonButtonDialogueIndex) {
    IdleBoostPrompt();
    // Repeated each frame while this line is up, so the ship's physics starts afresh until the
    // press.
    if (Ship* ship = player ? player->shipControl.Get() : nullptr) ship->ResetPhysics();
  }
  const Managers::ShipManager* ships = Ships();
  // Brings the bots in while GameSpeed is 0 or below, ahead of the race. If the press comes before
  // that happens, BoostPressed does it.
  if (line >= PressButtonButtonDialogueIndex && ships && ships->GameSpeed <= 0.0f && !_activatedShips) EnableAIShips();
}

void RaceAITutorialPart::IdleBoostPrompt() {
  // Turns the sine into a swing between 0 and 1 that repeats about every 3.14 s. At 0 the button
  // has its full size and at 1 it is at 0.85; the hand moves by the curve's value, equally far on
  // both axes.
  const float t = (std::sin(2.0f * Platform::Time::time()) + 1.0f) / 2.0f;
  if (Platform::Transform* button = BoostButtonOf(_tutorialPlayScreen.Get()))
    button->SetLocalScale(Platform::Vector3::one * (1.0f - kButtonBreath * t));
  if (Platform::UI::RectTransform* hand = _handIndicator.Get()) {
    const float c = _handAnimationCurve.Evaluate(t);
    hand->SetAnchoredPosition({_handInitialPos.x - c, _handInitialPos.y + c});
  }
}

void RaceAITutorialPart::BoostPressed() {
  if (Managers::ShipManager* ships = Ships()) ships->GameSpeed = 1.0f;
  if (TutorialPartsRunner* runner = _partsRunner) {
    runner->ContinueTutorial(true);
    runner->UnpauseTime();
    runner->SetPauseProgress(1.0f);
  }
  _viewing = false;
  // Lets FillBoost refill the charge that the press uses.
  _fillOneChargeOvertime = true;
  NetworkedShip* player = PlayerShip();
  if (BoostAbility_PlayerAssist* boost = BoostOf(player)) boost->SetIsLockedToOneCharge(false);
  if (Platform::Transform* button = BoostButtonOf(_tutorialPlayScreen.Get())) button->SetLocalScale(Platform::Vector3::one);
  // The press may come with lines still to show, and they are cut short so that they do not run on
  // into the race.
  if (auto* dialogues = Dialogues(); dialogues && !dialogues->HasFinished()) dialogues->TerminateDialogue();
  // The engine's tweens have no in-flash ease; the flash ease is the nearest.
  if (Platform::UI::CanvasGroup* hand = _handGroup.Get())
    Platform::Tweening::DOFade(*hand, 0.0f, kHandFadeOut).SetEase(Platform::Tweening::Ease::Flash);
  // Must come before the loop over the bots, which starts their race and expects them to be
  // active.
  if (!_activatedShips) EnableAIShips();
  if (TutorialPartsRunner* runner = _partsRunner) {
    runner->ContinueTutorial(false);
    runner->SetStartedFinalRace(true);
  }
  if (_references)
    for (const auto& ref : _references->_aiShips)
      if (NetworkedShip* bot = ref.Get()) {
        bot->SetupForOffline();
        if (Ship* ship = bot->shipControl.Get()) {
          // Set after SetupForOffline, so the bot starts from lap 0 whatever that call leaves in
          // the count.
          ship->myLapCount = 0;
          ship->StartRace();
        }
        bot->HasSpawned = true;
      }
  if (player) {
    if (Ship* ship = player->shipControl.Get()) {
      // The first lesson's setup raised this count, so it goes back to 0 with the clock, level
      // with the bots.
      ship->myLapCount = 0;
      ship->gameTime = 0.0f;
    }
    player->HasSpawned = true;
  }
  // Ends the adjusting of the player's ship in PartUpdate; the states below it do not test this
  // flag and carry on through the race.
  _isTriggered = false;
}

void RaceAITutorialPart::FillBoost() {
  BoostAbility_PlayerAssist* boost = BoostOf(PlayerShip());
  if (!_fillOneChargeOvertime || !boost) return;
  // Once full, the refill is over for good, and charge spent later in the race is not given back
  // here.
  if (boost->BoostCharge() >= boost->BoostAmount()) {
    _fillOneChargeOvertime = false;
    return;
  }
  // Adds one full amount per second: with an amount of 1 and frames of 0.02 s, an empty charge is
  // full after about 50 frames. The min keeps the last step from going over.
  boost->SetCharge(std::min(boost->BoostCharge() + boost->BoostAmount() * Platform::Time::deltaTime(), boost->BoostAmount()), true);
}

void RaceAITutorialPart::HandleTutorialPlayStateEnded() {
  // Must be set before CheckProgress below, because the goal's test reads it; set later, the check
  // would still find 0 of 1.
  _isRaceFinished = true;
  _tutorialEnded = true;
  // The race's goal is ticked now: the state leaves for the spectate state, and takes the HUD
  // with it, before the panel's next frame.
  if (TutorialPlayScreen* hud = _tutorialPlayScreen.Get())
    if (UI::ObjectiveView* view = hud->ObjectiveView()) view->CheckProgress();
  // Called directly to drop the subscription, so the handler does not run again for this part.
  OnDisable();
  if (auto* dialogues = Dialogues(); dialogues && !dialogue.empty()) dialogues->ActivateDialogueSystem(dialogue);
  if (TutorialPlayScreen* hud = _tutorialPlayScreen.Get()) {
    hud->AnimateHUD(UI::CanvasGroupAnimParams::Hide());
    hud->AnimateBoostButton(UI::CanvasGroupAnimParams::Hide());
  }
}

}  // namespace SKV::States
