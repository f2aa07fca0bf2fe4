/*
 * Runs the in-race HUD: Load binds it to the player's ship, boost ability and cameras, Show and
 * Hide bracket the boost flash subscription, and Free and OnDestroy undo what was bound. Between
 * them Update polls the race, ship and settings managers and pushes the results into texts, fades
 * and warnings, with placement and network details held to their own intervals. Number texts share
 * one scratch buffer, so each must be assigned before the next is built. Widgets and managers may
 * be absent, and the updaters test for that before use.
 */
#include "game/ui/hud/PlayScreen.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "game/core/states/GameFlowStates.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/player/SettingsManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/util/Utilities.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/visuals/IGrabEmote_Spectate.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/track/race/Multilap.hpp"
#include "game/track/paths/PathPoint.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/ui/framework/AnimationCurvesContainer.hpp"
#include "game/ui/framework/FinishAnimation.hpp"
#include "game/ui/framework/Localize.hpp"
#include "game/ui/framework/UIAnimations.hpp"
#include "game/ui/framework/UIElementLerp.hpp"
#include "game/ui/hud/BoostButton.hpp"
#include "game/ui/hud/IncomingShipWarning.hpp"
#include "game/ui/hud/PlaceText.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "game/ui/hud/RaceView.hpp"
#include "game/ui/framework/Smoothing.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"

namespace SKV::UI {

using Platform::Mathf;
using Platform::Vector3;
using namespace Platform::Tweening;
using Term = LocalizationLookUp::Term;

namespace {

// Picks the rate by comparing the target with the present alpha, so a tint can appear and vanish
// at different speeds. It carries on from whatever alpha the image has, which is why Load sets the
// tints to zero.
void FadeImage(Platform::UI::Image* image, float target, float up, float down, float dt) {
  if (!image) return;
  Platform::Color colour = image->color();
  colour.a = Approach(colour.a, target, target > colour.a ? up : down, dt);
  image->SetColor(colour);
}

void SetImageAlpha(Platform::UI::Image* image, float alpha) {
  if (!image) return;
  Platform::Color colour = image->color();
  colour.a = alpha;
  image->SetColor(colour);
}

// Very short vectors become zero rather than being divided by a tiny length. A dot product with
// the result is then 0, so a ship standing still does not count as closing in on the player.
Vector3 UnitOrZero(Vector3 v) {
  const float length = v.magnitude();
  return length > 0.00001f ? v / length : Vector3::zero;
}

// The 24 characters hold any 64-bit value, which needs at most 20 with its sign. The text is
// appended by range because to_chars writes no terminator.
void AppendNumber(std::string& into, long value) {
  char digits[24];
  into.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void Animate(Platform::UI::CanvasGroup* group, const CanvasGroupAnimParams& params) {
  if (group) params.ApplyTo(*group);
}

}  // namespace

// --- life cycle ------------------------------------------------------------------------------

void PlayScreen::Load() {
  if (_toolbar) _toolbar->Load();
  m_handCurve = AnimationCurvesContainer::Instance().GetCurve(AnimationCurveIds::BoostHandIndicator);

  const auto* races = GameManager::Get<Managers::RaceManager>();
  const GameRules* rules = races ? races->Rules() : nullptr;
  // Decided once per load; UpdateLaps does nothing when it is false, and the lap text is switched
  // off further down.
  displayLaps = rules && rules->Config.Type == RulesType::Multilap;

  for (int side = 0; side < 2; ++side)
    if (Platform::UI::EventTrigger* trigger = _steeringButtons[static_cast<std::size_t>(side)].trigger.Get())
      trigger->AddEntry(Platform::UI::EventTriggerType::PointerDown)
          .callback.Add([self = Platform::Ref<PlayScreen>(this), side](Platform::UI::BaseEventData&) {
            // The callback can outlive this call, so it holds a Ref and tests it before use. The
            // side is captured by value and later indexes the tutorial buttons.
            if (self) self->DimTutorialButton(side);
          });

  if (Ship* ship = RaceView::PlayerShip()) {
    // The ship is kept beside the handle so that Free and OnDestroy unsubscribe from this same
    // ship, even if the player's ship has changed by then.
    m_lapShip = ship;
    m_lapHandle = ship->onNewLap.Add([self = Platform::Ref<PlayScreen>(this)] {
      if (self) self->EmphasiseLap();
    });
  }

  if (_handIndicator) m_handRestingPosition = _handIndicator->anchoredPosition();
  // Sorts the warnings into two pointers by their own flag, not by their position in the list; if
  // two claim the same side, the later one wins. UpdateWarnings needs both sides and does nothing
  // if either is missing.
  for (const auto& warning : _warnings)
    if (IncomingShipWarning* w = warning.Get()) (w->isLeftWarning ? m_leftWarning : m_rightWarning) = w;

  // Sampled at load: the tutorial buttons catch touches only if the play state is already running
  // at this point.
  const bool playing = RaceView::InPlayState();
  for (const TutorialButton& button : _tutorialButtons)
    if (button.image) button.image->SetRaycastTarget(playing);

  if (NetworkedShip* player = RaceView::PlayerRacer())
    if (BoostAbility_PlayerAssist* boost = player->BoostAbility.Get()) {
      if (BoostButton* button = _boostButton.Get()) button->FindBoostAbility(*boost);
      if (Platform::UI::Button* press = _boostButtonPress.Get()) boost->InitUI(*press);
    }

  SetImageAlpha(_imgChargeTint.Get(), 0.0f);
  SetImageAlpha(_imgSlowTint.Get(), 0.0f);
  SetImageAlpha(_imgCutoutTint.Get(), 0.0f);
  if (_groupWrongWay) _groupWrongWay->SetAlpha(0.0f);
  if (_groupTutorialButtons) _groupTutorialButtons->SetAlpha(1.0f);

  StackParticleCamera();
  if (_txtLapCount) _txtLapCount->gameObject().SetActive(displayLaps);
  // No place from 1 up equals -1, so the first placement update sees a change and bounces.
  currentPlacement = -1;
  animatingPlacement = false;
  UIElement::Load();
}

void PlayScreen::Show(Completed completed) {
  if (_toolbar) _toolbar->Show();
  // A second Show without a Hide between keeps the existing subscription; otherwise one boost
  // would start the flash twice.
  if (!m_boostHandle)
    m_boostHandle = BoostAbility_PlayerAssist::OnPlayerBoostTriggered.Add([self = Platform::Ref<PlayScreen>(this)] {
      if (self) self->FlashScreen();
    });
  UIElement::Show(std::move(completed));
}

void PlayScreen::Hide(Completed completed) {
  if (_toolbar) _toolbar->Hide();
  BoostAbility_PlayerAssist::OnPlayerBoostTriggered.Remove(m_boostHandle);
  // Clearing the handle is what lets the next Show subscribe again.
  m_boostHandle = {};
  UIElement::Hide(std::move(completed));
}

void PlayScreen::Sync() {
  if (_toolbar) _toolbar->Sync();
  UIElement::Sync();
}

void PlayScreen::Free() {
  if (_toolbar) _toolbar->Free();
  // Repeats the removal in Hide, for a screen that is freed while still shown.
  BoostAbility_PlayerAssist::OnPlayerBoostTriggered.Remove(m_boostHandle);
  m_boostHandle = {};
  if (auto* ship = dynamic_cast<Ship*>(m_lapShip.Get())) ship->onNewLap.Remove(m_lapHandle);
  m_lapShip.Reset();
  UnstackParticleCamera();
  UIElement::Free();
}

// The boost button's electricity is drawn by the HUD's own camera over the main view.
void PlayScreen::StackParticleCamera() {
  Platform::Camera* particles = _particleCamera.Get();
  Platform::Camera* main = Platform::Camera::main();
  // Stacking needs a base camera as the owner, and the particle camera must not be stacked onto
  // itself. In the other cases nothing is recorded, so there is nothing to undo later.
  if (!particles || !main || main == particles || main->renderType() != Platform::CameraRenderType::Base) return;
  auto& stack = main->cameraStack();
  // The search keeps a repeated Load from adding the camera twice.
  if (std::find(stack.begin(), stack.end(), particles) == stack.end()) stack.emplace_back(particles);
  // The owner is remembered because the main camera may be a different one when the stack is
  // undone.
  m_particleStackOwner = main;
}

void PlayScreen::UnstackParticleCamera() {
  Platform::Camera* owner = m_particleStackOwner.Get();
  // Reset before the work, so that a second call, as when OnDestroy follows Free, returns at once.
  m_particleStackOwner.Reset();
  if (!owner) return;
  const Platform::Camera* particles = _particleCamera.Get();
  // Also sweeps out entries whose camera is gone, which covers the case where the particle camera
  // itself no longer exists.
  std::erase_if(owner->cameraStack(), [particles](const Platform::Ref<Platform::Camera>& camera) {
    return !camera || camera.Get() == particles;
  });
}

// Does the unbinding of Free again for a screen destroyed without it; after Free the ship
// reference is empty and that step is skipped. The running sequences are killed here so they do
// not go on driving a destroyed screen.
void PlayScreen::OnDestroy() {
  UnstackParticleCamera();
  BoostAbility_PlayerAssist::OnPlayerBoostTriggered.Remove(m_boostHandle);
  if (auto* ship = dynamic_cast<Ship*>(m_lapShip.Get())) ship->onNewLap.Remove(m_lapHandle);
  m_placeSequence.Kill();
  m_flash.Kill();
}

// --- what the race states and the tutorial call ------------------------------------------------

void PlayScreen::SetVisible(bool isVisible) {
  // Sets a flag on each element; showing or hiding is left to the elements themselves.
  for (const auto& element : _lerpedElements)
    if (UIElementLerp* lerp = element.Get()) lerp->ShowUI = isVisible;
}

void PlayScreen::AnimateHUD(const CanvasGroupAnimParams& params) { Animate(_groupHUD.Get(), params); }
void PlayScreen::AnimateSpeedo(const CanvasGroupAnimParams& params) { Animate(_groupSpeedo.Get(), params); }
void PlayScreen::AnimateBoostButton(const CanvasGroupAnimParams& params) { Animate(_groupBoostButton.Get(), params); }
void PlayScreen::AnimateTutorialButtons(const CanvasGroupAnimParams& params) {
  Animate(_groupTutorialButtons.Get(), params);
}

// Blocks the steering at two levels: the group stops taking touches, and the response and trigger
// components are disabled as well.
void PlayScreen::SetControlsActive(bool active) {
  if (Platform::UI::CanvasGroup* group = _groupSteering.Get()) {
    group->SetInteractable(active);
    group->SetBlocksRaycasts(active);
  }
  for (const SteeringButton& button : _steeringButtons) {
    if (button.response) button.response->SetEnabled(active);
    if (button.trigger) button.trigger->SetEnabled(active);
  }
}

void PlayScreen::SetScreenCutoutVFXActive(bool active) {
  Platform::Transform* parent = _cutoutParticlesParent.Get();
  if (!parent) return;
  // Switches the direct children and leaves the parent's own active state alone.
  for (int i = 0; i < parent->childCount(); ++i) parent->GetChild(i).gameObject().SetActive(active);
}

void PlayScreen::SetWrongWayIndicatorActive(bool active) {
  // Switches the whole object, apart from the alpha that UpdateWrongWay goes on fading. The
  // warning is visible when the object is active and its alpha is above zero.
  if (_groupWrongWay) _groupWrongWay->gameObject().SetActive(active);
}

// Fills the waiting timer so the hand can appear on the next update instead of after the delay. If
// the conditions for the hand do not hold on that update, the timer drops back to zero.
void PlayScreen::EmulateBoostNotPressed() { m_boostNotPressedTimer = _boostNotPressedDelay; }
void PlayScreen::SetBoostButtonHandIndicatorShowable(bool showable) { m_handShowable = showable; }
void PlayScreen::ShowToolbar(bool show) {
  if (!_toolbar) return;
  show ? _toolbar->Show() : _toolbar->Hide();
}

void PlayScreen::ShowFinishText(const std::string& text) {
  if (FinishAnimation* finish = _finishAnimation.Get()) finish->Activate(text);
}

void PlayScreen::FlashScreen() {
  Platform::UI::Image* flash = _imgBoostFlash.Get();
  if (!flash) return;
  // A boost during an earlier flash replaces it, so two sequences never pull on the same alpha. A
  // full flash lasts 0.45 seconds: 0.15 up to 0.35 alpha, then 0.3 back to zero.
  m_flash.Kill();
  m_flash = Sequence::Create();
  m_flash.Append(DOFade(*flash, 0.35f, 0.15f).SetEase(Ease::InQuint))
      .Append(DOFade(*flash, 0.0f, 0.3f).SetEase(Ease::InSine))
      .SetLink(gameObject());
}

// --- every frame ---------------------------------------------------------------------------------

void PlayScreen::Update() {
  const float dt = Platform::Time::deltaTime();
  UpdateLaps();
  UpdateGameEnding(dt);
  UpdatePlacement(dt);
  UpdateWarnings();
  UpdateZoneTints(dt);
  UpdateNetworkDetails();
  UpdatePacketLoss(dt);
  UpdateSpectators(dt);
  UpdateWrongWay(dt);
  AnimateBoostButtonHandIndicatorUpdate();
}

void PlayScreen::UpdateLaps() {
  if (!displayLaps || !_txtLapCount) return;
  const Multilap* rules = RaceView::MultilapRules();
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  const Ship* ship = RaceView::PlayerShip();
  if (!rules || !ships || ships->LoadedShips.empty() || !ship) return;
  const int total = rules->MultilapConfig.TotalLaps;
  // Shows the lap being driven, held at the total: with 3 laps, a count of 1 reads "2/3", and
  // counts of 2 and 3 both read "3/3".
  const int lap = std::min(ship->myLapCount + 1, total);
  // Both numbers are compared, so the text is rebuilt when either the lap or the total changes.
  if (lap == m_shownLap && total == m_shownTotal) return;
  m_shownLap = lap;
  m_shownTotal = total;
  m_scratch.clear();
  AppendNumber(m_scratch, lap);
  m_scratch.push_back('/');
  AppendNumber(m_scratch, total);
  _txtLapCount->AssignText(m_scratch);
}

void PlayScreen::UpdateGameEnding(float dt) {
  Platform::UI::CanvasGroup* group = _groupGameEnding.Get();
  if (!group) return;
  const auto* races = GameManager::Get<Managers::RaceManager>();
  if (races && races->EndingGame) {
    group->SetAlpha(Approach(group->alpha(), 1.0f, m_gameEndingUIFadeSpeed, dt));
    // Rounded up, so 9.2 seconds left reads 10 and zero appears when the time has run out. The
    // text is rebuilt once per whole second, while the fade above runs each frame.
    const int seconds = static_cast<int>(std::ceil(races->EndGameTimer()));
    if (seconds != m_shownEndingSeconds && _txtGameEndingValue) {
      m_shownEndingSeconds = seconds;
      m_scratch.assign("<mspace=");
      char number[32];
      m_scratch.append(number, std::to_chars(number, number + sizeof number, m_gameEndingValueMonospacing).ptr);
      m_scratch.append("em>");
      AppendNumber(m_scratch, seconds);
      _txtGameEndingValue->AssignText(m_scratch);
    }
    return;
  }
  const Ship* ship = RaceView::PlayerShip();
  // Once the ending is called off, the group is hidden at once for a ship still racing. For a
  // finished ship, or with no ship, it keeps its last alpha.
  if (ship && !ship->HasFinishedLevel) group->SetAlpha(0.0f);
}

void PlayScreen::UpdatePlacement(float dt) {
  m_updatePlacementsTimer += dt;
  if (m_updatePlacementsTimer < UpdatePlacementsRate) return;
  // Starts again from zero and drops any excess, so updates are at least one full period apart.
  m_updatePlacementsTimer = 0.0f;
  auto* races = GameManager::Get<Managers::RaceManager>();
  const NetworkedShip* player = RaceView::PlayerRacer();
  if (!races || !player) return;
  races->GetRacePlacements();
  const int place = player->placement.Place();
  // The early return in here also skips the text below, so the number changes together with its
  // bounce and not ahead of it.
  if (place != currentPlacement) {
    // A change while the last one still bounces waits for the next period.
    if (animatingPlacement) return;
    animatingPlacement = true;
    m_placeSequence.Kill();
    m_placeSequence = UIAnimations::BounceUI(_placeParent.Get(), 1.25f, 0.5f, Ease::OutCubic, Ease::OutBack);
    m_placeSequence.OnComplete([self = Platform::Ref<PlayScreen>(this)] {
      if (self) self->animatingPlacement = false;
    });
    // With no parent there is nothing to bounce, so the flag is cleared at once; left set, it
    // would hold back later place changes.
    if (!_placeParent) animatingPlacement = false;
    currentPlacement = place;
  }
  if (!_txtPlace) return;
  m_scratch.clear();
  AppendNumber(m_scratch, place);
  // The text itself records what is shown. An equal number skips the suffix lookup and both
  // gradients.
  if (_txtPlace->text() == m_scratch) return;
  _txtPlace->AssignText(m_scratch);
  if (_txtPlaceSuffix) _txtPlaceSuffix->SetText(Localize(OrdinalSuffixTerm(place)));
  ApplyPlaceColours(*_txtPlace, place);
  if (_txtPlaceSuffix) ApplyPlaceColours(*_txtPlaceSuffix, place);
}

void PlayScreen::UpdateWarnings() {
  // Cleared before the checks, so an early return leaves no ship from the previous frame marked as
  // warned.
  m_leftWarned.Reset();
  m_rightWarned.Reset();
  IncomingShipWarning* left = m_leftWarning.Get();
  IncomingShipWarning* right = m_rightWarning.Get();
  const NetworkedShip* player = RaceView::PlayerRacer();
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  if (!player || !left || !right || !ships) return;
  // The left warning's distance serves both sides.
  const float reach = left->Distance();
  const Platform::Camera* camera = Platform::Camera::main();
  const Vector3 cameraRight = camera ? camera->transform().right() : Vector3::right;
  const float myDistance = player->placement.RaceDistance();
  const Vector3 myPosition = player->transform().position();
  const Vector3 myForward = player->transform().forward();
  float leftGap = 0.0f, rightGap = 0.0f;
  const NetworkedShip* leftWarned = nullptr;
  const NetworkedShip* rightWarned = nullptr;
  for (const auto& ref : ships->LoadedShips) {
    const NetworkedShip* ship = ref.Get();
    if (!ship || ship == player || !ship->gameObject().activeInHierarchy()) continue;
    const float gap = myDistance - ship->placement.RaceDistance();
    // Gap is how far the other ship trails in race distance, so ships level or ahead drop out.
    // With a reach of 50, a ship 30 behind passes and one 60 behind does not.
    if (!(gap > 0.0f && gap <= reach)) continue;
    // Points from the other ship to the player. A positive dot with the player's forward therefore
    // means the other ship is behind in space, not just in race distance.
    const Vector3 u = UnitOrZero(myPosition - ship->transform().position());
    if (Vector3::Dot(myForward, u) <= 0.0f) continue;
    // A ship counts as approaching if its velocity lies within about 75 degrees of the line to the
    // player, since the cosine of that angle is about 0.25. A boosting ship counts whatever its
    // direction.
    if (!(Vector3::Dot(UnitOrZero(ship->movementVelocity), u) > 0.25f || ship->IsBoostActive_Offline)) continue;
    // Since u runs toward the player, a positive dot with the camera's right puts the other ship
    // on the left.
    const bool onLeft = Vector3::Dot(cameraRight, u) > 0.0f;
    const NetworkedShip*& side = onLeft ? leftWarned : rightWarned;
    float& sideGap = onLeft ? leftGap : rightGap;
    // Keeps the nearest ship per side. The null test comes first because the starting gap of 0
    // would otherwise beat each candidate.
    if (!side || gap < sideGap) {
      side = ship;
      sideGap = gap;
    }
  }
  // A ship about to come into view needs no warning.
  if (camera)
    for (const NetworkedShip** side : {&leftWarned, &rightWarned}) {
      if (!*side) continue;
      // Tests where the ship would be after one unit of time at its present velocity. The depth
      // check is needed because a point behind the camera can also project into the 0 to 1 range.
      const Vector3 p =
          RaceView::WorldToViewportPoint(*camera, (*side)->transform().position() + (*side)->movementVelocity);
      if (p.x > 0.0f && p.x < 1.0f && p.y > 0.0f && p.y < 1.0f && p.z > 0.0f) *side = nullptr;
    }
  m_leftWarned = leftWarned;
  m_rightWarned = rightWarned;
  // Both sides are told each time, with null for a clear side, so that a warning learns when its
  // ship is gone.
  left->UpdateWarning(player, leftWarned);
  right->UpdateWarning(player, rightWarned);
}

void PlayScreen::UpdateZoneTints(float dt) {
  const Ship* ship = RaceView::PlayerShip();
  const ShipZoneCollision* zone = ship ? ship->m_zoneCollision.Get() : nullptr;
  if (!zone) return;
  // When the race state ends or the ship finishes, the targets become zero and the tints fade out
  // at their down speeds instead of vanishing.
  const bool racing = RaceView::InPlayState() && !ship->HasFinishedLevel;
  FadeImage(_imgChargeTint.Get(), racing && zone->chargeZoneTimer >= 1 ? ChargeScreenVFXOnAlpha : 0.0f,
            m_chargeScreenVFXLerpUpSpeed, m_chargeScreenVFXLerpDownSpeed, dt);
  FadeImage(_imgSlowTint.Get(), racing && zone->inSlowZoneTime >= 1 ? SlowScreenVFXOnAlpha : 0.0f,
            m_slowScreenVFXLerpUpSpeed, m_slowScreenVFXLerpDownSpeed, dt);
  FadeImage(_imgCutoutTint.Get(), racing && zone->inCutoutZoneTime >= 1 ? CutoutScreenVFXOnAlpha : 0.0f,
            m_cutoutScreenVFXLerpUpSpeed, m_cutoutScreenVFXLerpDownSpeed, dt);
}

void PlayScreen::UpdateNetworkDetails() {
  const NetworkedShip* player = RaceView::PlayerRacer();
  if (!player) return;
  const float now = Platform::Time::realtimeSinceStartup();
  // A negative time stamp stands for no update yet and lets the call through without waiting.
  if (m_lastNetworkDetails >= 0.0f && now - m_lastNetworkDetails < NetworkDetailsUpdateInterval) return;
  m_lastNetworkDetails = now;
  const auto* settings = GameManager::Get<Managers::SettingsManager>();
  using Flags = Managers::SettingsManager::ESettingFlags;
  if (Platform::UI::Text* fps = _txtFPS.Get()) {
    // Without a settings manager both read-outs are hidden. The ping also needs a networked race.
    const bool shown = settings && settings->QuerySettingByFlag(Flags::FPSViewEnabled);
    fps->gameObject().SetActive(shown);
    if (shown) {
      std::string text = Localize(Term::Skvgame_Settings_LABEL_FPS) + ": ";
      AppendNumber(text, std::lround(player->GetAverageFramerate()));
      fps->AssignText(text);
    }
  }
  if (Platform::UI::Text* ping = _txtPing.Get()) {
    const bool shown = RaceView::IsNetworked() && settings && settings->QuerySettingByFlag(Flags::PingViewEnabled);
    ping->gameObject().SetActive(shown);
    if (shown) {
      std::string text = Localize(Term::Skvgame_Game_LABEL_PING) + ": ";
      AppendNumber(text, std::lround(player->GetAveragePing()));
      ping->AssignText(text);
    }
  }
}

void PlayScreen::UpdatePacketLoss(float dt) {
  Platform::UI::CanvasGroup* icon = _groupPacketLoss.Get();
  if (!icon) return;
  const NetworkedShip* player = RaceView::PlayerRacer();
  // The icon is driven by the average ping, not by a count of lost packets.
  const bool losing = player && player->GetAveragePing() > 350.0f;
  // Alpha moves by dt itself, so a full fade takes one second: from 0.40, a frame of 0.02 gives
  // 0.42 or 0.38. The clamp stops it running past either end.
  icon->SetAlpha(std::clamp(icon->alpha() + (losing ? dt : -dt), 0.0f, 1.0f));
}

void PlayScreen::UpdateSpectators(float dt) {
  Platform::UI::CanvasGroup* group = _groupSpectators.Get();
  if (group)
    if (IGrabEmote_Spectate* emotes = IGrabEmote_Spectate::Find()) {
      // Done before the player check below, so the emotes get their position even when there is no
      // player racer.
      const Vector3 p = group->transform().position();
      emotes->EmoteUIPosition = {p.x, p.y};
    }
  const NetworkedShip* player = RaceView::PlayerRacer();
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  if (!player || !ships) return;
  const Managers::StateManager* states = GameManager::StateManager();
  const bool localSpectating = states && states->InSpectateState();
  int count = 0;
  for (const auto& ref : ships->LoadedShips) {
    const NetworkedShip* ship = ref.Get();
    // Counts those watching this player, matched by network id and not by ship pointer.
    if (!ship || !ship->localInSpectatorMode || ship->SpectatingId != player->networkID) continue;
    const EGameplayState state = ship->state;
    // While the local player is spectating, each matching spectator counts; otherwise the
    // spectator's own state must be one of these three.
    if (localSpectating || state == EGameplayState::Placement || state == EGameplayState::Spectate ||
        state == EGameplayState::LevelComplete)
      ++count;
  }
  if (count != m_spectators && _txtSpectators) {
    m_scratch.clear();
    AppendNumber(m_scratch, count);
    _txtSpectators->AssignText(m_scratch);
  }
  // Stored even when there is no text to write, because the fade below works from the count alone.
  m_spectators = count;
  if (group) group->SetAlpha(Approach(group->alpha(), count >= 1 ? 1.0f : 0.0f, 5.0f, dt));
}

void PlayScreen::UpdateWrongWay(float dt) {
  const NetworkedShip* player = RaceView::PlayerRacer();
  const Ship* ship = player ? player->shipControl.Get() : nullptr;
  const PathPoint* node = player ? player->placement.node.Get() : nullptr;
  const PathPoint* next = node ? node->GetFirstNeighbour() : nullptr;
  // Without a next path point there is no track direction to compare with, so the timer, the flag
  // and the alpha all stay as they are.
  if (!ship || !next) return;
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  const float d = player->placement.RaceDistance();
  // Keeps the furthest distance reached. The warning arms when the ship has lost more than
  // maxWrongWayDistance from that mark: with a limit of 20 and a best of 500, it arms below 480.
  biggestRaceDistance = std::max(biggestRaceDistance, d);
  const bool armed = !ship->HasFinishedLevel && biggestRaceDistance - d > maxWrongWayDistance && ships &&
                     ships->GameSpeed == 1.0f;
  const Vector3 along = UnitOrZero(next->Position() - node->Position());
  const bool backwards = Vector3::Dot(UnitOrZero(player->movementVelocity), along) < GoingWrongWayDot;
  bool showing = goingWrongWay;
  if (armed && backwards && !showing) {
    // The timer is tested before dt is added, so the warning comes on the update after the sum
    // reaches the limit. A single update that is not both armed and backwards clears the sum in
    // the branch below.
    if (wrongWayTimer >= wrongWayTime) {
      goingWrongWay = showing = true;
      wrongWayTimer = 0.0f;
    } else {
      wrongWayTimer += dt;
    }
  } else if (!showing) {
    wrongWayTimer = 0.0f;
  }
  // Coming on is judged by velocity, but going off by where the ship faces, so turning round
  // clears the warning before the ship has regained speed.
  if (showing && Vector3::Dot(player->transform().forward(), along) > GoingRightWayDot) {
    goingWrongWay = false;
    wrongWayTimer = 0.0f;
    // Moves the mark back to the present position. Without this the ship would still be far behind
    // its old best and the warning could arm again straight away.
    biggestRaceDistance = d;
  }
  if (Platform::UI::CanvasGroup* group = _groupWrongWay.Get()) {
    const float target = goingWrongWay ? 1.0f : 0.0f;
    if (group->alpha() != target) group->SetAlpha(Approach(group->alpha(), target, m_wrongWayUIFadeSpeed, dt));
  }
}

void PlayScreen::AnimateBoostButtonHandIndicatorUpdate() {
  const float dt = Platform::Time::deltaTime();
  const NetworkedShip* player = RaceView::PlayerRacer();
  const BoostAbility_PlayerAssist* boost = player ? player->BoostAbility.Get() : nullptr;
  bool runs = false;
  // The hand needs a charge that covers a full boost, no boost running, and permission through
  // SetBoostButtonHandIndicatorShowable.
  if (boost && !boost->BoostActive() && m_handShowable && boost->BoostCharge() >= boost->BoostAmount()) {
    const auto* onboarding = GameManager::Get<Managers::OnboardingManager>();
    const Managers::OnboardingState stage = onboarding ? onboarding->GetOnboardingState() : Managers::OnboardingState::FirstLoad;
    // New players get the hint whenever a boost is ready. Later it needs at least two charges and
    // a place other than first.
    runs = !onboarding || onboarding->IsInTutorialRace() || stage == Managers::OnboardingState::FirstLoad ||
           stage == Managers::OnboardingState::FirstTutorialRace || (boost->Charges() >= 2 && player->placement.Place() != 1);
  }
  // Held at the delay while the conditions last, and dropped to zero as soon as one fails, so the
  // full wait begins again.
  m_boostNotPressedTimer = runs ? std::min(m_boostNotPressedTimer + dt, _boostNotPressedDelay) : 0.0f;
  Platform::UI::CanvasGroup* group = _groupHandIndicator.Get();
  if (m_boostNotPressedTimer >= _boostNotPressedDelay) {
    if (group) group->SetAlpha(Approach(group->alpha(), 1.0f, 5.0f, dt));
    m_handShare += dt * _handIndicatorAnimateRate;
    // Keeps the fraction, so 1.3 goes on from 0.3 and the loop does not jump after a long frame.
    if (m_handShare > 1.0f) m_handShare -= std::floor(m_handShare);
    if (_handIndicator) {
      const float k = m_handCurve.Evaluate(m_handShare);
      // Offsets from the resting position stored in Load, not from the current one, so the
      // movement cannot drift. With an offset of 20, a curve value of 0.5 gives (-10, 10).
      _handIndicator->SetAnchoredPosition(m_handRestingPosition +
                                          Platform::Vector2{-k * _handIndicatorOffset, k * _handIndicatorOffset});
    }
  } else if (group) {
    group->SetAlpha(Approach(group->alpha(), 0.0f, 5.0f, dt));
  }
}

// Called through the ship's onNewLap, with the same bounce values as a change of place.
void PlayScreen::EmphasiseLap() {
  if (_txtLapCount) UIAnimations::BounceUI(&_txtLapCount->gameObject(), 1.25f, 0.5f, Ease::OutCubic, Ease::OutBack);
}

void PlayScreen::DimTutorialButton(int side) {
  const TutorialButton& button = _tutorialButtons[static_cast<std::size_t>(side)];
  // Each press asks for a third less alpha, so three presses add up to a full fade.
  if (button.image) Utilities::AddImageAlpha(button.image.Get(), -1.0f / 3.0f, 0.1f);
}

}  // namespace SKV::UI
