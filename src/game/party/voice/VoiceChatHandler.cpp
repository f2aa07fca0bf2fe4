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
  m_anchorHandle = anchors.OnAnchorChanged.Add([this] { OnAnchorChanged(); });
  if (_voiceChatSystem) _voiceChatSystem->AddListener(this);
  if (_partySystem) _partySystem->AddListener(this);
}

VoiceChatHandler::~VoiceChatHandler() { Shutdown(); }

void VoiceChatHandler::Shutdown() {
  if (_voiceChatAnchorController) _voiceChatAnchorController->OnAnchorChanged.Remove(m_anchorHandle);
  if (_voiceChatSystem) _voiceChatSystem->RemoveListener(this);
  if (_partySystem && _partySystem == Tessarine::Party::PartySystem::Instance()) _partySystem->RemoveListener(this);
  _voiceChatSystem.reset();
  _partySystem = nullptr;
  _audioManager = nullptr;
  _onboardingManager = nullptr;
  _uiManager = nullptr;
  _voiceChatAnchorController = nullptr;
}

void VoiceChatHandler::Update() {
  if (_audioManager) _audioManager->SetVolumeDuckingMultiplier(_voiceChatSystem ? _voiceChatSystem->GetRecommendedGameVolumeLevel() : 1.0f);
}

// --- conditions ---------------------------------------------------------------------------------

bool VoiceChatHandler::ShouldJoin() const {
  return _partySystem && !_partySystem->IsSolo() && _voiceChatSystem && _voiceChatSystem->GetAutoJoin();
}

bool VoiceChatHandler::InVoiceChat() const {
  return _voiceChatSystem && _voiceChatSystem->GetVoiceChatStatus().Value() != VoiceChatStatus::Disconnected;
}

bool VoiceChatHandler::MayShow() const {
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
  _voiceChatSystem->SetVoiceChatUIAnchor(anchor->Transform(), !anchor->LeftFacing());
  _voiceChatSystem->SetVoiceChatUIVisible(MayShow());
}

void VoiceChatHandler::OnAnchorChanged() { TryShowVoiceChat(); }

// --- joining and leaving ------------------------------------------------------------------------

void VoiceChatHandler::TryJoinVoiceChat() {
  if (!ShouldJoin() || !_partySystem->IsInParty()) return;
  const std::string partyId = _partySystem->PartyID();
  _voiceChatSystem->SetVoiceChatUITargetId(partyId);
  _voiceChatSystem->JoinVoiceChat(partyId);
}

void VoiceChatHandler::LeaveVoiceChat() {
  if (!_voiceChatSystem) return;
  _voiceChatSystem->SetVoiceChatUITargetId("");
  _voiceChatSystem->LeaveVoiceChat();
}

void VoiceChatHandler::OnJoinedParty(const Party& party, Tessarine::Party::EJoinPartyReason) {
  if (_voiceChatSystem) _voiceChatSystem->SetVoiceChatUITargetId(party.Id);
  TryShowVoiceChat();
  TryJoinVoiceChat();
}

void VoiceChatHandler::OnUserJoinedParty(const PartyMember&, const Party& party) {
  if (!_voiceChatSystem) return;
  _voiceChatSystem->SetVoiceChatUIVisible(true);
  if (!InVoiceChat() && ShouldJoin()) _voiceChatSystem->JoinVoiceChat(party.Id);
}

void VoiceChatHandler::OnUserLeftParty(const PartyMember&, const Party&) {
  if (!_partySystem || !_partySystem->IsSolo() || !InVoiceChat()) return;
  _voiceChatSystem->SetVoiceChatUIVisible(false);
  LeaveVoiceChat();
}

void VoiceChatHandler::OnLeftParty(const Party&, Tessarine::Party::ELeavePartyReason) {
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
          if (_voiceChatSystem) _voiceChatSystem->SetAutoJoin(false);
        });
  } else if (error == VoiceChatError::InvalidId && _partySystem && _partySystem->IsInParty()) {
    if (const Party* party = _partySystem->CurrentParty()) _voiceChatSystem->SetVoiceChatUITargetId(party->Id);
  }
}

void VoiceChatHandler::OpenMicrophoneSettings() { Platform::Permissions::OpenAppSettings(); }

}  // namespace SKV::Managers
