/*
 * Shows the end of the tutorial race: the camera watches the player's own ship while the end
 * sequence plays its dialogue, and the closing of the last dialogue leads to ReturnToHub. Whether
 * this is the first tutorial is settled in Enter and used again on leaving, where the race is left
 * and onboarding moves on.
 */
#include "game/core/states/race/TutorialSpectateState.hpp"

#include "game/core/player/OnboardingManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/player/SaveManager.hpp"
#include "game/core/states/race/RaceStateSupport.hpp"
#include "platform/engine/core/Object.hpp"

namespace SKV::States {

using namespace Race;

// The sequence is searched for again whenever none is cached or its object is gone. The object
// reference is kept beside the interface pointer because the bare pointer cannot tell that its
// object was destroyed.
ITutorialEndSequence* TutorialSpectateState::EndSequence() {
  if (_endSequence && _endSequenceObject) return _endSequence;
  _endSequence = Platform::Object::FindFirstObjectOfType<ITutorialEndSequence>();
  _endSequenceObject = dynamic_cast<Platform::Object*>(_endSequence);
  return _endSequenceObject ? _endSequence : nullptr;
}

void TutorialSpectateState::Enter(EnumValue previousState) {
  GameplaySubState::Enter(previousState);
  _isReturningToHub = false;
  if (Managers::IRaceCamera* camera = PlayerCamera()) {
    camera->Spectate(PlayerShip());
    // The view is meant to stay on the player's ship, unlike SpectateState, which lets the camera
    // pick another racer.
    camera->SetAutoChangeSpectate(false);
    camera->Update3PCamera(true);
  }
  // Drops the sequence cached by an earlier entry, so the search finds the one present now.
  _endSequence = nullptr;
  if (ITutorialEndSequence* end = EndSequence()) end->ActivateDialogue();
  const auto* onboarding = GameManager::Get<Managers::OnboardingManager>();
  // Read once on entry and kept, because ReturnToHub itself advances the onboarding state.
  _isFirstTimePlayingTutorial =
      onboarding && onboarding->GetOnboardingState() < Managers::OnboardingState::FirstOnlineRace;
  if (_isFirstTimePlayingTutorial)
    if (auto* profile = GameManager::Get<Managers::ProfileManager>())
      profile->UpdateEquippedCosmetic(ShipItem::SHIP::AERORIG, true);
}

void TutorialSpectateState::Update() {
  const ITutorialEndSequence* end = EndSequence();
  if (end && end->LastDialogueClosing()) ReturnToHub();
}

void TutorialSpectateState::ReturnToHub() {
  // The last dialogue may report closing for several frames; the race must be left only once.
  if (_isReturningToHub) return;
  _isReturningToHub = true;
  auto* onboarding = GameManager::Get<Managers::OnboardingManager>();
  if (_isFirstTimePlayingTutorial && onboarding)
    if (auto* saves = GameManager::Get<Managers::SaveManager>()) saves->Save(*onboarding);
  if (Managers::IRaceManager* races = Races()) races->LeaveGame(true);
  if (Managers::IAudioManager* audio = Audio()) audio->SetMixerSnapshot(Managers::MixType::MainMenu);
  if (onboarding) {
    onboarding->CompleteState(Managers::OnboardingState::FirstTutorialRace);
    onboarding->SetIsInTutorialRace(false);
  }
}

}  // namespace SKV::States
