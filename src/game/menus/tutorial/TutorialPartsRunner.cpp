/*
 * Each UpdateRunner call first compares the ship's distance with the current trigger and then
 * moves the time stop one step, so a lesson that triggers begins slowing the race in the same
 * frame. _tutorialProgress indexes _triggers and moves on only in ContinueTutorial; until then
 * _viewingTutorial keeps the distance check off. Pausing and resuming share _pauseTimeProgress,
 * which returns to 0 whenever either finishes. Initialise has to run before any lesson can
 * trigger, as it fills _triggers. The static direction helpers work on the ship they are handed
 * and leave the runner's state alone.
 */
#include "game/menus/tutorial/TutorialPartsRunner.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/managers/IAudioManager.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/menus/tutorial/DialogueAndPanTutorialPart.hpp"
#include "game/menus/tutorial/FirstTurnsTutorialPart.hpp"
#include "game/race/visuals/IShipTrail.hpp"
#include "game/menus/tutorial/RaceAITutorialPart.hpp"
#include "game/menus/tutorial/TutorialPlayScreen.hpp"
#include "game/menus/tutorial/TutorialReferences.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/visuals/IThrustsCamera.hpp"
#include "game/ui/framework/AnimationCurvesContainer.hpp"
#include "game/ui/hud/BoostButton.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"

namespace SKV::States {

namespace {
Managers::ShipManager* Ships() { return GameManager::Get<Managers::ShipManager>(); }

// The rotation looking from the ship to the target across the ship's own height.
Platform::Quaternion LookAtTarget(const NetworkedShip& ship, const Platform::GameObject& target) {
  // Only the heading counts: with y dropped, a target lying (3, 40, 4) from the ship gives (3, 0,
  // 4), so the goal holds no pitch.
  Platform::Vector3 to = target.transform().position() - ship.transform().position();
  to.y = 0.0f;
  if (to.magnitude() < 0.00001f) to = Platform::Vector3::zero;
  return Platform::Quaternion::LookRotation(to, Platform::Vector3::up);
}

float AngleBetween(const Platform::Quaternion& a, const Platform::Quaternion& b) {
  // A quaternion and its negative are the same rotation, so the absolute dot measures the shorter
  // turn.
  const float dot = std::fabs(Platform::Quaternion::Dot(a, b));
  // The dot is the cosine of half the angle, so this limit treats turns below about 0.16 degrees
  // as none. A dot of 0.7071 gives 2 * 45 = 90 degrees.
  if (dot > 0.999999f) return 0.0f;
  return 2.0f * std::acos(std::min(dot, 1.0f)) * Platform::Mathf::Rad2Deg;
}
}  // namespace

// The event is created on the first call and shared by all runners, so a listener can subscribe
// before a runner exists.
Platform::Event<bool>& TutorialPartsRunner::OnTutorialPause() {
  static Platform::Event<bool> event;
  return event;
}

void TutorialPartsRunner::Initialise(UI::IPlayScreen& screen) {
  for (const UI::AnimationCurveAsset& entry : UI::AnimationCurvesContainer::Instance()._curves)
    if (entry.ID == UI::AnimationCurveIds::TutorialTimeStop) _timeStopCurve = entry.Curve;
  m_startedFinalRace = false;
  if (auto* onboarding = GameManager::Get<Managers::OnboardingManager>()) onboarding->SetIsInTutorialRace(true);
  if (auto* audio = GameManager::Get<Managers::IAudioManager>()) audio->SetMixerSnapshot(Managers::MixType::Tutorial);
  // Null for any other kind of play screen, which is why DisplayBoostButtonUnusable tests _screen
  // before using it.
  _screen = dynamic_cast<TutorialPlayScreen*>(&screen);
  _references = Platform::Object::FindFirstObjectOfType<TutorialReferences>();
  TutorialReferences* refs = _references.Get();
  TutorialPlayScreen* hud = _screen.Get();
  const auto obj = [](const Platform::Ref<Platform::GameObject>& ref) { return ref.Get(); };
  if (auto* part = _firstTurnsTutorialPart.Get()) part->Initialise(this, hud, refs, nullptr, nullptr, {});
  struct Lesson {
    DialogueAndPanTutorialPart* part;
    Platform::GameObject* position;
    Platform::GameObject* direction;
    std::vector<Platform::GameObject*> replays;
    const TutorialCameraPan* pan;
  };
  // The rows read fields of refs, so without a TutorialReferences the list stays empty and these
  // five lessons are not initialised.
  std::vector<Lesson> lessons;
  if (refs)
    lessons = {
        {_wallAvoidanceTutorialPart.Get(), nullptr, obj(refs->_wallAvoidanceShipDirectionTarget), {}, nullptr},
        {_firstGrindTutorialPart.Get(), obj(refs->_firstGrindShipPositionTarget), obj(refs->_firstGrindShipDirectionTarget),
         {obj(refs->_firstGrindSlowReplayObject), obj(refs->_firstGrindFastReplayObject)}, &refs->_firstGrindTutorialCameraPan},
        {_slowZoneTutorialPart.Get(), nullptr, obj(refs->_slowZoneShipDirectionTarget), {}, &refs->_slowZoneTutorialCameraPan},
        {_cutoutZoneTutorialPart.Get(), nullptr, refs->CutoutZoneShipDirectionTarget(), {}, &refs->_cutoutZoneTutorialCameraPan},
        {_boostZoneTutorialPart.Get(), nullptr, obj(refs->_boostZoneShipDirectionTarget), {}, &refs->_boostZoneTutorialCameraPan},
    };
  for (const Lesson& lesson : lessons)
    if (lesson.part) {
      lesson.part->Initialise(this, hud, refs, lesson.position, lesson.direction, lesson.replays);
      if (lesson.pan) lesson.part->InitialisePanning(*lesson.pan);
    }
  if (auto* part = _raceAITutorialPart.Get())
    part->Initialise(this, hud, refs, nullptr, refs ? obj(refs->_raceAIShipDirectionTarget) : nullptr, {});
  _triggers.clear();
  // Without references _triggers stays empty, TriggerCount is 0 and CheckProgress returns at once,
  // so no lesson starts.
  if (!refs) return;
  // The row order is the lesson order, since _tutorialProgress indexes it. A row with a missing
  // part or trigger still takes its slot, and CheckProgress waits there instead of skipping ahead.
  const std::pair<Platform::Ref<TutorialPartTrigger>, TutorialPart*> order[] = {
      {refs->_firstTurnsTutorialPartTrigger, _firstTurnsTutorialPart.Get()},
      {refs->_wallAvoidanceTutorialPartTrigger, _wallAvoidanceTutorialPart.Get()},
      {refs->_firstGrindTutorialPartTrigger, _firstGrindTutorialPart.Get()},
      {refs->_slowZoneTutorialPartTrigger, _slowZoneTutorialPart.Get()},
      {refs->_cutoutZoneTutorialPartTrigger, _cutoutZoneTutorialPart.Get()},
      {refs->_boostZoneTutorialPartTrigger, _boostZoneTutorialPart.Get()},
      {refs->_raceAITutorialPartTrigger, _raceAITutorialPart.Get()},
  };
  for (const auto& [trigger, part] : order) _triggers.push_back({trigger, part});
}

void TutorialPartsRunner::SetGameSpeed(float speed) {
  if (Managers::ShipManager* ships = Ships()) ships->GameSpeed = speed;
}

void TutorialPartsRunner::UpdateRunner() {
  // The ship is looked up once, on the first update; if there is none then, _playerShip stays null
  // and CheckProgress keeps returning early. Boost charging is off from here until
  // DisplayBoostButtonUnusable turns it on.
  if (_firstUpdate) {
    _firstUpdate = false;
    const Managers::ShipManager* ships = Ships();
    _playerShip = ships ? ships->GetPlayerShip() : nullptr;
    _tutorialProgress = 0;
    if (NetworkedShip* player = _playerShip.Get())
      if (Ship* ship = player->shipControl.Get())
        if (BoostAbility_PlayerAssist* boost = ship->m_boostAbility.Get()) boost->SetCanChargeBoost(false);
  }
  CheckProgress();
  StepTimeStop();
}

void TutorialPartsRunner::CheckProgress() {
  NetworkedShip* player = _playerShip.Get();
  if (_tutorialProgress >= TriggerCount() || !player || _viewingTutorial) return;
  const Trigger& next = _triggers[static_cast<std::size_t>(_tutorialProgress)];
  TutorialPartTrigger* trigger = next._tutorialPartTrigger.Get();
  if (!trigger || !next._tutorialPart) return;
  if (Platform::Vector3::Distance(player->transform().position(), trigger->Target().position()) > trigger->Radius())
    return;
  _pausingTime = trigger->PauseTime();
  // Full progress makes StepTimeStop, which follows in the same update, set the final speed
  // straight away instead of easing towards it.
  if (_pausingTime && trigger->InstantPause()) _pauseTimeProgress = 1.0f;
  OnTutorialPause().Invoke(trigger->PauseTime());
  if (auto* audio = GameManager::Get<Managers::IAudioManager>())
    audio->SetMixerSnapshot(trigger->PauseTime() ? Managers::MixType::TutorialPause : Managers::MixType::Tutorial);
  next._tutorialPart->Triggered(this);
  // Holds off the distance check while the lesson runs; a ship still inside the radius would
  // otherwise trigger it again on the next frame.
  _viewingTutorial = true;
}

// Takes one frame's step of a pause or a resume, with the pause winning if both flags are set. At
// a _pauseTimeRate of 1 and frames of 0.25 s the progress goes 0.25, 0.5, 0.75, 1, so the change
// takes a second. dt is not multiplied by the game speed here, so a stopped race can still be
// resumed.
void TutorialPartsRunner::StepTimeStop() {
  const float dt = Platform::Time::deltaTime();
  if (_pausingTime) {
    _unpauseTime = false;
    if (_pauseTimeProgress < 1.0f) {
      _pauseTimeProgress = std::min(_pauseTimeProgress + _pauseTimeRate * dt, 1.0f);
      SetGameSpeed(_timeStopCurve.Evaluate(_pauseTimeProgress));
    }
    // Kept apart from the easing above because an instant pause arrives with the progress already
    // at 1 and skips it. The reset to 0 lets the following resume start from its beginning.
    if (_pauseTimeProgress >= 1.0f) {
      SetGameSpeed(_timeStopCurve.Evaluate(1.0f));
      _pausingTime = false;
      _pauseTimeProgress = 0.0f;
    }
  } else if (_unpauseTime) {
    _pausingTime = false;
    if (_pauseTimeProgress < 1.0f) {
      _pauseTimeProgress = std::min(_pauseTimeProgress + _pauseTimeRate * dt, 1.0f);
      // Resuming reads the same curve backwards: at progress 0.25 it is evaluated at 0.75, so the
      // speed climbs along the path it fell.
      SetGameSpeed(_timeStopCurve.Evaluate(1.0f - _pauseTimeProgress));
    }
    if (_pauseTimeProgress >= 1.0f) {
      SetGameSpeed(_timeStopCurve.Evaluate(1.0f - _pauseTimeProgress));
      _unpauseTime = false;
      _pauseTimeProgress = 0.0f;
    }
  }
}

void TutorialPartsRunner::ContinueTutorial(bool isUnpause) {
  // With seven triggers the last lesson moves the progress from 6 to 7, which equals TriggerCount:
  // CheckProgress then stops looking and further calls end here. An empty list ends here too, as 0
  // > -1.
  if (_tutorialProgress < 0 || _tutorialProgress > TriggerCount() - 1) return;
  _viewingTutorial = false;
  ++_tutorialProgress;
  if (isUnpause) UnpauseTime();
}

void TutorialPartsRunner::PauseTime() {
  _pausingTime = true;
  _unpauseTime = false;
}

void TutorialPartsRunner::UnpauseTime() {
  _unpauseTime = true;
  _pausingTime = false;
}

// A progress of 1 makes the next step of a running pause or resume finish at once, while 0 gives
// it its full length.
void TutorialPartsRunner::SetPauseProgress(float progress) { _pauseTimeProgress = std::clamp(progress, 0.0f, 1.0f); }

void TutorialPartsRunner::DisplayBoostButtonUnusable() {
  NetworkedShip* player = _playerShip.Get();
  Ship* ship = player ? player->shipControl.Get() : nullptr;
  BoostAbility_PlayerAssist* boost = ship ? ship->m_boostAbility.Get() : nullptr;
  if (TutorialPlayScreen* hud = _screen.Get()) hud->AnimateBoostButton({false, 1.0f, false, 0.0f});
  if (!boost) return;
  boost->SetCanChargeBoost(true);
  boost->SetIsLockedToOneCharge(true);
  // The charge starts at 85 percent of the ability's amount: for a BoostAmount of 100 it is 85.
  boost->SetCharge(boost->BoostAmount() * 0.85f, true);
  if (BoostButton* button = BoostButton::Instance()) button->ResetValues();
}

bool TutorialPartsRunner::ShouldAdjustPlayerDirection(const NetworkedShip& ship, const Platform::GameObject& target,
                                                      float minimumAngle) {
  return AngleBetween(LookAtTarget(ship, target), ship.transform().rotation()) >= minimumAngle;
}

bool TutorialPartsRunner::AdjustPlayerDirection(NetworkedShip& ship, const Platform::GameObject& target, float speed,
                                                bool updateCamera) {
  const Platform::Quaternion goal = LookAtTarget(ship, target);
  // This is a share of the remaining turn, not a fixed angle: speed 3 at 0.02 s gives 0.06, so a
  // gap of 50 degrees closes by 3, and the turn slows as it nears the goal.
  const float share = speed * Platform::Time::deltaTime();
  Platform::Transform& at = ship.transform();
  at.SetRotation(Platform::Quaternion::Slerp(at.rotation(), goal, share));
  Ship* control = ship.shipControl.Get();
  if (control)
    if (Platform::GameObject* model = control->shipModel.Get())
      model->transform().SetLocalRotation(Platform::Quaternion::Slerp(model->transform().localRotation(),
                                                                      Platform::Quaternion::identity, share));
  // Same limit as in AngleBetween: slerping by a share only approaches the goal, so waiting for an
  // exact match might never end.
  const bool facing = std::fabs(Platform::Quaternion::Dot(at.rotation(), goal)) > 0.999999f;
  // While the ship is turned by hand its flames run on real time, or a stopped race would
  // freeze them mid-turn; once it faces the target they follow the game speed again.
  for (const auto& ref : ship.trailList)
    if (IShipTrail* trail = ref.Get()) trail->SetUsesGameSpeed(facing);
  if (control) {
    if (updateCamera && control->m_camera) control->m_camera->Update3PCamera(false);
    // The ship's state holds a rotation of its own, so the new heading is written there as well,
    // without roll; otherwise it would still carry the old one.
    Platform::Vector3 euler = at.eulerAngles();
    euler.z = 0.0f;
    control->m_state.rotation = euler;
    control->ResetPhysics();
  }
  return facing;
}

void TutorialPartsRunner::OnDestroy() {
  if (Managers::ShipManager* ships = Ships()) ships->ResetGameSpeed();
}

}  // namespace SKV::States
