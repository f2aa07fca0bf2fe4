/*
 * Turns party events, anchor changes and failed joins into calls on one voice chat system. Joins
 * go through TryJoinVoiceChat, which party events reach directly or by way of FollowVoiceKey,
 * where the party's key is compared with _knownVoiceSecret. The overlay's place comes from the
 * anchor controller through TryShowVoiceChat. The constructor subscribes to three sources and
 * Shutdown undoes that, so it has to run before the handler goes.
 */
#include "game/party/voice/VoiceChatHandler.hpp"

#include "game/core/managers/IAudioManager.hpp"
#include "game/core/managers/IUIManager.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/party/PartySystem.hpp"
#include "game/party/voice/VoiceChatAnchorController.hpp"
#include "platform/engine/device/Permissions.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV::Managers {

namespace {
using Quillarc::Framework::Services::VoiceChat::VoiceChatError;
using Quillarc::Framework::Systems::VoiceChat::IVoiceChatSystem;
using Quillarc::Framework::Systems::VoiceChat::VoiceChatStatus;
}  // namespace

VoiceChatHandler::VoiceChatHandler(VoiceChatAnchorController& anchors)
    : _voiceChatSystem(Quillarc::QuillarcSdk::FindSystem<IVoiceChatSystem>()),
      _partySystem(dynamic_cast<Tessarine::Party::PartySystem*>(GameManager::GetPartySystem())),
      _audioManager(GameManager::Get<IAudioManager>()),
      _onboardingManager(GameManager::Get<OnboardingManager>()),
      _uiManager(GameManager::Get<IUIManager>()),
      _voiceChatAnchorController(&anchors) {
  // The callback captures this, so the handle is kept for Shutdown to remove it.
  m_anchorHandle = anchors.OnAnchorChanged.Add([this] { OnAnchorChanged(); });
  if (_voiceChatSystem) _voiceChatSystem->AddListener(this);
  if (_partySystem) _partySystem->AddListener(this);
}

VoiceChatHandler::~VoiceChatHandler() { Shutdown(); }

// May run twice, by a direct call and again from the destructor: the pointers cleared below make
// the second run do nothing.
void VoiceChatHandler::Shutdown() {
  if (_voiceChatAnchorController) _voiceChatAnchorController->OnAnchorChanged.Remove(m_anchorHandle);
  if (_voiceChatSystem) _voiceChatSystem->RemoveListener(this);
  // Compared with the live instance first, because the raw pointer may have outlived its party
  // system.
  if (_partySystem && _partySystem == Tessarine::Party::PartySystem::Instance()) _partySystem->RemoveListener(this);
  _voiceChatSystem.reset();
  _partySystem = nullptr;
  _audioManager = nullptr;
  _onboardingManager = nullptr;
  _uiManager = nullptr;
  _voiceChatAnchorController = nullptr;
}

void VoiceChatHandler::Update() {
  // Without a voice chat system the multiplier is 1.0, which leaves the volume unducked.
  if (_audioManager) _audioManager->SetVolumeDuckingMultiplier(_voiceChatSystem ? _voiceChatSystem->GetRecommendedGameVolumeLevel() : 1.0f);
}

// --- conditions ---------------------------------------------------------------------------------

bool VoiceChatHandler::ShouldJoin() const {
  return _partySystem && !_partySystem->IsSolo() && _voiceChatSystem && _voiceChatSystem->GetAutoJoin();
}

bool VoiceChatHandler::InVoiceChat() const {
  // Any status other than Disconnected counts as being in the voice chat.
  return _voiceChatSystem && _voiceChatSystem->GetVoiceChatStatus().Value() != VoiceChatStatus::Disconnected;
}

bool VoiceChatHandler::MayShow() const {
  // A party of one never shows the overlay; with two or more, the onboarding state decides.
  if (!_partySystem || _partySystem->GetPartyMemberCount() <= 1 || !_onboardingManager) return false;
  const OnboardingState state = _onboardingManager->GetOnboardingState();
  return state == OnboardingState::FirstOnlineRace || state == OnboardingState::Completed;
}

// --- the overlay --------------------------------------------------------------------------------

void VoiceChatHandler::TryShowVoiceChat() {
  if (!_voiceChatSystem) return;
  IVoiceChatAnchor* anchor = _voiceChatAnchorController ? _voiceChatAnchorController->CurrentAnchor() : nullptr;
  if (!anchor) {
    _voiceChatSystem->SetVoiceChatUIVisible(false);
    return;
  }
  // The flag is the reverse of LeftFacing: a left-facing anchor passes false. The place is set
  // before the overlay can become visible.
  _voiceChatSystem->SetVoiceChatUIAnchor(anchor->Transform(), !anchor->LeftFacing());
  _voiceChatSystem->SetVoiceChatUIVisible(MayShow());
}

void VoiceChatHandler::OnAnchorChanged() { TryShowVoiceChat(); }

// --- joining and leaving ------------------------------------------------------------------------

void VoiceChatHandler::TryJoinVoiceChat() {
  // ShouldJoin goes first: it is false when either system is null, so the calls below can
  // dereference both.
  if (!ShouldJoin() || !_partySystem->IsInParty()) return;
  // Joined by the key the leader shared, not the public party id; until it comes, nothing.
  const std::string secret = _partySystem->VoiceChatSecret();
  if (secret.empty()) return;
  // Remembered when the join is requested, not when it succeeds, so FollowVoiceKey does not ask
  // again for the same key.
  _knownVoiceSecret = secret;
  _voiceChatSystem->SetVoiceChatUITargetId(secret);
  _voiceChatSystem->JoinVoiceChat(secret);
}

void VoiceChatHandler::LeaveVoiceChat() {
  if (!_voiceChatSystem) return;
  _voiceChatSystem->SetVoiceChatUITargetId("");
  _voiceChatSystem->LeaveVoiceChat();
}

void VoiceChatHandler::OnJoinedParty(const Party&, Tessarine::Party::EJoinPartyReason) {
  if (_voiceChatSystem && _partySystem) _voiceChatSystem->SetVoiceChatUITargetId(_partySystem->VoiceChatSecret());
  TryShowVoiceChat();
  TryJoinVoiceChat();
}

void VoiceChatHandler::OnUserJoinedParty(const PartyMember&, const Party&) {
  if (!_voiceChatSystem) return;
  _voiceChatSystem->SetVoiceChatUIVisible(true);
  // A player already in the voice chat stays there; otherwise the newcomer is the occasion to try,
  // even with a key tried before.
  if (!InVoiceChat()) TryJoinVoiceChat();
}

// The leader's data brings the voice chat's key: a member joins once it has it.
void VoiceChatHandler::OnPartyDataReceived(const PartyData&) { FollowVoiceKey(); }

void VoiceChatHandler::OnPartyLeaderChanged(const PartyMember&, const Party&) { FollowVoiceKey(); }

void VoiceChatHandler::FollowVoiceKey() {
  if (!_voiceChatSystem || !_partySystem) return;
  const std::string secret = _partySystem->VoiceChatSecret();
  // With "a" known, receiving "a" again does nothing, while "b" leads to a join. If auto-join is
  // off, "b" is not remembered and the next event tries it again.
  if (secret.empty() || secret == _knownVoiceSecret) return;
  // Joining another voice chat leaves the one the player is in first.
  TryJoinVoiceChat();
}

void VoiceChatHandler::OnUserLeftParty(const PartyMember&, const Party&) {
  if (!_partySystem) return;
  // Going from three members to two follows the key; going from two to one hides the overlay and
  // leaves.
  if (!_partySystem->IsSolo()) {
    // The leader who lost a member has made a new key.
    FollowVoiceKey();
    return;
  }
  if (!InVoiceChat()) return;
  _voiceChatSystem->SetVoiceChatUIVisible(false);
  LeaveVoiceChat();
}

void VoiceChatHandler::OnLeftParty(const Party&, Tessarine::Party::ELeavePartyReason) {
  // Cleared even without a voice chat system, so that the next party's key counts as new.
  _knownVoiceSecret.clear();
  if (!_voiceChatSystem) return;
  _voiceChatSystem->SetVoiceChatUITargetId("");
  if (InVoiceChat()) _voiceChatSystem->LeaveVoiceChat();
  _voiceChatSystem->SetVoiceChatUIVisible(false);
}

void VoiceChatHandler::OnJoinVoiceChatFailed(VoiceChatError error) {
  if (error == VoiceChatError::NoMicrophonePermissions) {
    if (!_uiManager) return;
    _uiManager->ConfigureAndShowConfirmationDialogue(
        kMicrophoneQuestion, [this] { OpenMicrophoneSettings(); },
        [this] {
          // Declining turns auto-join off, which makes ShouldJoin false, so later party events no
          // longer start a join.
          if (_voiceChatSystem) _voiceChatSystem->SetAutoJoin(false);
        });
  } else if (error == VoiceChatError::InvalidId && _partySystem && _partySystem->IsInParty()) {
    // Only the overlay's target is brought back to the party's present key; no new join is
    // requested here.
    _voiceChatSystem->SetVoiceChatUITargetId(_partySystem->VoiceChatSecret());
  }
}

void VoiceChatHandler::OpenMicrophoneSettings() { Platform::Permissions::OpenAppSettings(); }

}  // namespace SKV::Managers
