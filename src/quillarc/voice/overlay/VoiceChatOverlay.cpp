#include "quillarc/voice/overlay/VoiceChatOverlay.hpp"

#include <algorithm>
#include <random>

#include "kit/audio/AudioManager.hpp"
#include "kit/audio/SoundCue.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/Slider.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "platform/engine/ui/layout/HorizontalLayoutGroup.hpp"
#include "platform/engine/ui/layout/VerticalLayoutGroup.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/voice/overlay/OverlayParts.hpp"

namespace Quillarc::UI::VoiceChat {

namespace {

using Framework::Systems::SystemStatus;
using Platform::Color;
using Platform::GameObject;
using Platform::UI::RectTransform;
using Platform::UI::TextAnchor;

using OverlayParts::Child;
using OverlayParts::Show;

void PivotAndAnchors(RectTransform* rect, Platform::Vector2 point) {
  if (!rect) return;
  rect->SetPivot(point);
  rect->SetAnchorMin(point);
  rect->SetAnchorMax(point);
}

}  // namespace

Color VoiceChatOverlay::StatusColor(SystemStatus system, VoiceChatStatus status) {
  if (system == SystemStatus::Unavailable) return {1.0f, 0.5f, 0.0f, 1.0f};
  switch (status) {
    case VoiceChatStatus::Disconnected: return {0.5f, 0.5f, 0.5f, 1.0f};
    case VoiceChatStatus::Connecting: return {1.0f, 0.92157f, 0.01569f, 1.0f};
    case VoiceChatStatus::Connected: return {0.0f, 1.0f, 0.0f, 1.0f};
    case VoiceChatStatus::Disconnecting: return {1.0f, 0.0f, 0.0f, 1.0f};
    case VoiceChatStatus::Reconnecting: return {1.0f, 0.5f, 0.0f, 1.0f};
    case VoiceChatStatus::Error: return {1.0f, 0.0f, 1.0f, 1.0f};
  }
  return {1.0f, 1.0f, 1.0f, 1.0f};
}

GameObject& VoiceChatOverlay::Instantiate() {
  GameObject& root = GameObject::Create("VoiceChatOverlay");
  RectTransform::Of(root);
  root.AddComponent<Platform::UI::Canvas>();
  // The parts first: the overlay's creation reads them.
  GameObject& panel = Child(root, "Panel");
  GameObject& header = Child(panel, "Header");
  GameObject& expandedHeader = Child(header, "ExpandedHeader");
  GameObject& idle = Child(panel, "IdleList");
  GameObject& speaking = Child(panel, "SpeakingList");
  GameObject& settings = Child(panel, "Settings");
  GameObject& main = Child(panel, "MainButton");
  GameObject& status = Child(main, "Status");

  auto& overlay = root.AddComponent<VoiceChatOverlay>();
  overlay._panel = &RectTransform::Of(panel);
  overlay._panelBackground = &panel.AddComponent<Platform::UI::Image>();
  overlay._header = &RectTransform::Of(header);
  overlay._headerObject = &expandedHeader;
  overlay._headerLayout = &header.AddComponent<Platform::UI::HorizontalLayoutGroup>();
  overlay._expandedHeaderLayout = &expandedHeader.AddComponent<Platform::UI::HorizontalLayoutGroup>();
  overlay._idleLayout = &idle.AddComponent<Platform::UI::VerticalLayoutGroup>();
  overlay._speakingLayout = &speaking.AddComponent<Platform::UI::VerticalLayoutGroup>();
  overlay._settingsGroup = &settings;
  overlay._inputVolume = &Child(settings, "InputVolume").AddComponent<Platform::UI::Slider>();
  overlay._outputVolume = &Child(settings, "OutputVolume").AddComponent<Platform::UI::Slider>();
  overlay._autoJoin = &Child(settings, "AutoJoin").AddComponent<Platform::UI::Toggle>();
  overlay._mainButton = &main.AddComponent<Platform::UI::Button>();
  overlay._voiceChatIcon = &Child(main, "VoiceChatIcon");
  overlay._mainIcon = &Child(*overlay._voiceChatIcon, "MainIcon").AddComponent<Platform::UI::Image>();
  overlay._crossIcon = &Child(*overlay._voiceChatIcon, "CrossIcon").AddComponent<Platform::UI::Image>();
  overlay._spinner = &Child(main, "Spinner");
  overlay._spinnerIcon = &Child(main, "SpinnerIcon");
  overlay._statusIcon = &RectTransform::Of(status);
  overlay._statusImage = &status.AddComponent<Platform::UI::Image>();
  overlay._joinButton = &Child(expandedHeader, "Join").AddComponent<Platform::UI::Button>();
  overlay._leaveButton = &Child(expandedHeader, "Leave").AddComponent<Platform::UI::Button>();
  overlay._settingsButton = &Child(expandedHeader, "SettingsButton").AddComponent<Platform::UI::Button>();
  GameObject& mute = Child(expandedHeader, "Mute");
  overlay._muteButton = &mute.AddComponent<Platform::UI::Button>();
  overlay._muteImage = &mute.AddComponent<Platform::UI::Image>();
  GameObject& deafen = Child(expandedHeader, "Deafen");
  overlay._deafenButton = &deafen.AddComponent<Platform::UI::Button>();
  overlay._deafenImage = &deafen.AddComponent<Platform::UI::Image>();
  overlay._muted = Platform::Sprite::Create("Muted", {32, 32});
  overlay._unmuted = Platform::Sprite::Create("Unmuted", {32, 32});
  overlay._deafened = Platform::Sprite::Create("Deafened", {32, 32});
  overlay._undeafened = Platform::Sprite::Create("Undeafened", {32, 32});
  overlay._rowTemplate = [](RectTransform& parent) -> GameObject& { return VoiceChatOverlayParticipant::Instantiate(parent); };
  overlay._containerTemplate = [](RectTransform& parent) -> GameObject& {
    GameObject& container = GameObject::Create("ParticipantContainer", parent.transform());
    RectTransform::Of(container);
    return container;
  };
  overlay.Start();
  return root;
}

// --- life cycle ---------------------------------------------------------------------------------

void VoiceChatOverlay::Awake() {}

void VoiceChatOverlay::Start() {
  if (m_system || m_shown) return;
  m_system = QuillarcSdk::FindSystem<IVoiceChatSystem>();
  if (m_system) {
    m_system->AddListener(this);
    m_statusHandle = m_system->GetVoiceChatStatus().ValueChanged().Add([this](const VoiceChatStatus&, const VoiceChatStatus& status) {
      if (m_system) UpdateStatusDisplay(m_system->Status(), status);
    });
    if (_inputVolume) _inputVolume->SetValueWithoutNotify(m_system->GetVolumeInput());
    if (_outputVolume) _outputVolume->SetValueWithoutNotify(m_system->GetVolumeOutput());
  }
  m_profiles = QuillarcSdk::FindSystem<Framework::Systems::UserProfile::IUserProfileSystem>();
  if (m_profiles) m_profiles->AddListener(this);
  if (_mainButton) _mainButton->onClick().Add([this] { OnMainButton(); });
  if (_joinButton) _joinButton->onClick().Add([this] { OnJoinButton(); });
  if (_leaveButton) _leaveButton->onClick().Add([this] { OnLeaveButton(); });
  if (_muteButton) _muteButton->onClick().Add([this] { OnMuteButton(); });
  if (_deafenButton) _deafenButton->onClick().Add([this] { OnDeafenButton(); });
  if (_settingsButton) _settingsButton->onClick().Add([this] { OnSettingsButton(); });
  if (_inputVolume) _inputVolume->onValueChanged().Add([this](float v) { if (m_system) m_system->SetVolumeInput(v); });
  if (_outputVolume) _outputVolume->onValueChanged().Add([this](float v) { if (m_system) m_system->SetVolumeOutput(v); });
  if (_autoJoin) {
    _autoJoin->onValueChanged().Add([this](bool on) { if (m_system) m_system->SetAutoJoin(on); });
    if (m_system) _autoJoin->SetIsOnWithoutNotify(m_system->GetAutoJoin());
  }
  if (_statusImage) _statusImage->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
  Show(_headerObject, false);
  Show(_spinner, false);
  Show(_spinnerIcon, false);
  Show(_voiceChatIcon, true);
  m_height = _minimumHeight;
  if (_panel) _panel->SetSizeDelta({_widthCollapsed, _minimumHeight});
  RefreshWith(0.0f);
  Show(_settingsGroup, false);
  m_settingsOpen = false;
  m_shown = true;
  gameObject().SetActive(false);
}

void VoiceChatOverlay::OnDestroy() {
  if (m_system) {
    m_system->GetVoiceChatStatus().ValueChanged().Remove(m_statusHandle);
    m_system->RemoveListener(this);
  }
  // The system outlives the services root while it is held here, so it must lose this listener.
  if (m_profiles) m_profiles->RemoveListener(this);
  m_system.reset();
  m_profiles.reset();
}

void VoiceChatOverlay::OnVoiceChatUIVisibilityChanged(bool isVisible) {
  const bool first = isVisible && !gameObject().activeSelf() && !m_shownOnce;
  gameObject().SetActive(isVisible);
  if (!first) return;
  m_shownOnce = true;
  if (!m_system) {
    Framework::Log::Error(this, "Voice Chat overlay can't find voice chat system!");
    return;
  }
  UpdateStatusDisplay(m_system->Status(), m_system->GetVoiceChatStatus().Value());
  if (auto self = m_system->GetSelf()) {
    m_system->SetMuted(self->IsMuted());
    m_system->SetDeafened(self->IsDeafened());
    SetMuteDeafenPictures(self->IsMuted(), self->IsDeafened());
  }
  if (m_system->GetVoiceChatStatus().Value() == VoiceChatStatus::Connected) RebuildRows(m_system->GetParticipants());
}

// --- the status light ---------------------------------------------------------------------------

void VoiceChatOverlay::UpdateStatusDisplay(SystemStatus system, VoiceChatStatus status) {
  if (_statusImage) _statusImage->SetColor(StatusColor(system, status));
  bool spinner = status != VoiceChatStatus::Disconnected && status != VoiceChatStatus::Connected;
  if (system == SystemStatus::Unavailable) {
    Show(_joinButton, false);
    Show(_leaveButton, false);
    spinner = true;
  } else {
    Show(_joinButton, status == VoiceChatStatus::Disconnected);
    Show(_leaveButton, status == VoiceChatStatus::Connected);
  }
  Show(_spinner, spinner);
  Show(_spinnerIcon, spinner);
  Show(_voiceChatIcon, !spinner);
}

void VoiceChatOverlay::OnSystemStatusChanged(SystemStatus status) {
  if (m_system) UpdateStatusDisplay(status, m_system->GetVoiceChatStatus().Value());
}

void VoiceChatOverlay::SetMuteDeafenPictures(bool muted, bool deafened) {
  if (_muteImage) _muteImage->SetSprite(muted ? _muted : _unmuted);
  if (_deafenImage) _deafenImage->SetSprite(deafened ? _deafened : _undeafened);
}

// --- rows ---------------------------------------------------------------------------------------

void VoiceChatOverlay::ClearRows() {
  for (VoiceChatOverlayParticipant* row : m_rows) {
    row->TriggerVolumeChanged = nullptr;
    Platform::Object::Destroy(&row->gameObject());
  }
  m_rows.clear();
  for (GameObject* container : m_containers) Platform::Object::Destroy(container);
  m_containers.clear();
}

VoiceChatOverlayParticipant* VoiceChatOverlay::AddRow(const std::shared_ptr<IVoiceChatParticipant>& participant) {
  if (!_idleLayout || !_speakingLayout || !_rowTemplate || !_containerTemplate) return nullptr;
  GameObject& idle = _containerTemplate(RectTransform::Of(_idleLayout->gameObject()));
  GameObject& speaking = _containerTemplate(RectTransform::Of(_speakingLayout->gameObject()));
  m_containers.push_back(&idle);
  m_containers.push_back(&speaking);
  GameObject& rowObject = _rowTemplate(RectTransform::Of(idle));
  auto* row = rowObject.GetComponent<VoiceChatOverlayParticipant>();
  if (!row) return nullptr;
  row->Create(participant, m_leftAligned, &RectTransform::Of(idle), &RectTransform::Of(speaking));
  row->TriggerVolumeChanged = [this](const std::shared_ptr<IVoiceChatParticipant>& p, float volume) {
    if (m_system) m_system->SetVolumeParticipant(p, volume);
  };
  m_rows.push_back(row);
  if (m_expand) {
    row->Expand();
    if (m_settingsOpen) row->SetHidden(true, true);
  } else {
    row->Collapse();
  }
  row->Refresh();
  return row;
}

void VoiceChatOverlay::RebuildRows(const Framework::Services::VoiceChat::ParticipantList& participants) {
  ClearRows();
  std::vector<std::string> ids;
  for (const auto& participant : participants) {
    if (!participant) continue;
    AddRow(participant);
    if (participant->TessarineUserId()) ids.push_back(*participant->TessarineUserId());
  }
  // The local player is listed last.
  auto local = std::find_if(m_rows.begin(), m_rows.end(), [](auto* row) { return row->IsLocalParticipant(); });
  if (local != m_rows.end()) {
    (*local)->ParentIdle->transform().SetAsLastSibling();
    (*local)->ParentSpeaking->transform().SetAsLastSibling();
    std::rotate(local, local + 1, m_rows.end());
  }
  if (m_profiles && !ids.empty())
    m_profiles->GetPublic(ids, Framework::Systems::UserProfile::ProfileReadPreference::Auto, std::any(kProfileContext));
}

void VoiceChatOverlay::OnParticipantListUpdated(const Framework::Services::VoiceChat::ParticipantList& participants) {
  RebuildRows(participants);
}

void VoiceChatOverlay::OnParticipantJoined(const std::shared_ptr<IVoiceChatParticipant>&) { PlaySound(_joinSound); }
void VoiceChatOverlay::OnParticipantLeft(const std::shared_ptr<IVoiceChatParticipant>&) { PlaySound(_leaveSound); }
void VoiceChatOverlay::OnJoinedVoiceChat() { PlaySound(_joinSound); }

void VoiceChatOverlay::OnParticipantUpdated(const std::shared_ptr<IVoiceChatParticipant>& participant) {
  if (!participant) return;
  for (VoiceChatOverlayParticipant* row : m_rows)
    if (participant->CompareWith(row->ParticipantReference.get())) {
      row->Refresh();
      break;
    }
  if (participant->IsLocal()) SetMuteDeafenPictures(participant->IsMuted(), participant->IsDeafened());
}

void VoiceChatOverlay::OnGetPublicCompleted(std::shared_ptr<const Framework::Services::UserProfile::PublicProfilesResult> result,
                                            Framework::Systems::UserProfile::UserProfileError, std::optional<std::string>,
                                            std::any context, Framework::Systems::UserProfile::ProfileDataSource, std::int64_t) {
  const int* code = std::any_cast<int>(&context);
  if (!code || *code != kProfileContext || !result || !result->Profiles) return;
  for (const auto& profile : *result->Profiles)
    for (VoiceChatOverlayParticipant* row : m_rows)
      if (row->ParticipantReference && row->ParticipantReference->TessarineUserId() == profile.UserId()) {
        row->DisplayName = profile.DisplayName();
        row->AvatarId = profile.AvatarId();
      }
  for (VoiceChatOverlayParticipant* row : m_rows) row->RefreshNameAndAvatar();
}

// --- placement ----------------------------------------------------------------------------------

void VoiceChatOverlay::OnVoiceChatUIAnchorChanged(RectTransform* anchor, bool leftAligned) {
  RectTransform& rect = RectTransform::Of(gameObject());
  if (anchor) {
    transform().SetParent(anchor->transform(), false);
    // Made as a canvas of its own, the overlay was the size of the screen; under its anchor it
    // covers the anchor's rectangle, so the panel hangs from the anchor's corner.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0.0f, 0.0f});
  }
  m_leftAligned = leftAligned;
  ApplyPositioning();
  rect.SetAnchoredPosition({0.0f, 0.0f});
  transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void VoiceChatOverlay::ApplyPositioning() {
  const float a = m_leftAligned ? 0.0f : 1.0f;
  PivotAndAnchors(_panel, {a, 1.0f});
  PivotAndAnchors(_header, {a, 1.0f});
  if (_header) _header->SetAnchoredPosition({0.0f, 0.0f});
  const TextAnchor listAlignment = m_leftAligned ? TextAnchor::UpperLeft : TextAnchor::UpperRight;
  if (_idleLayout) _idleLayout->SetChildAlignment(listAlignment);
  if (_speakingLayout) _speakingLayout->SetChildAlignment(listAlignment);
  if (_statusIcon) {
    _statusIcon->SetAnchorMin({1.0f - a, 1.0f});
    _statusIcon->SetAnchorMax({1.0f - a, 1.0f});
    _statusIcon->SetAnchoredPosition({m_leftAligned ? -15.0f : 15.0f, -15.0f});
  }
  if (_expandedHeaderLayout) _expandedHeaderLayout->SetReverseArrangement(m_leftAligned);
  if (_headerLayout) {
    _headerLayout->SetReverseArrangement(!m_leftAligned);
    _headerLayout->SetChildAlignment(m_leftAligned ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight);
  }
  for (VoiceChatOverlayParticipant* row : m_rows) row->SetAlignment(m_leftAligned);
}

void VoiceChatOverlay::OnVoiceChatUITargetIdChanged(const std::string& targetVoiceChatId) { m_targetId = targetVoiceChatId; }

// --- controls -----------------------------------------------------------------------------------

void VoiceChatOverlay::OnMainButton() {
  if (m_expand)
    Collapse();
  else
    Expand();
}

void VoiceChatOverlay::OnJoinButton() {
  if (m_system) m_system->JoinVoiceChat(m_targetId);
}

void VoiceChatOverlay::OnLeaveButton() {
  CloseSettings();
  Collapse();
  ClearRows();
  if (m_system) m_system->LeaveVoiceChat();
}

void VoiceChatOverlay::OnMuteButton() {
  if (!m_system) return;
  if (auto self = m_system->GetSelf()) m_system->SetMuted(!self->IsMuted());
}

void VoiceChatOverlay::OnDeafenButton() {
  if (!m_system) return;
  if (auto self = m_system->GetSelf()) m_system->SetDeafened(!self->IsDeafened());
}

void VoiceChatOverlay::OnSettingsButton() {
  if (m_settingsOpen) {
    CloseSettings();
    for (VoiceChatOverlayParticipant* row : m_rows) {
      row->SetHidden(false, false);
      row->Expand();
    }
    return;
  }
  m_settingsOpen = true;
  Show(_settingsGroup, true);
  for (VoiceChatOverlayParticipant* row : m_rows) row->SetHidden(true, true);
}

void VoiceChatOverlay::CloseSettings() {
  m_settingsOpen = false;
  Show(_settingsGroup, false);
}

void VoiceChatOverlay::Expand() {
  Show(_headerObject, true);
  if (!m_rows.empty()) m_rows.front()->Expand();
  m_expand = true;
  s_isVoiceChatExpanded = true;
  m_alpha = std::max(m_alpha, 0.01f);
}

void VoiceChatOverlay::Collapse() {
  Show(_headerObject, false);
  for (VoiceChatOverlayParticipant* row : m_rows) {
    row->Collapse();
    row->SetHidden(false, true);
  }
  m_expand = false;
  s_isVoiceChatExpanded = false;
  m_alpha = std::min(m_alpha, 0.99f);
  CloseSettings();
}

void VoiceChatOverlay::PlaySound(const std::shared_ptr<Tessarine::Audio::SoundCue>& sound) const {
  if (!sound) return;
  if (auto* audio = Tessarine::Audio::AudioManager::Instance()) sound->Play(audio, {0.0f, 0.0f, 0.0f});
}

// --- every frame --------------------------------------------------------------------------------

void VoiceChatOverlay::LateUpdate() {
  const float dt = Platform::Time::deltaTime();
  float target = _minimumHeight;
  if (m_settingsOpen) {
    target = _settingsHeight;
  } else if (!m_rows.empty()) {
    const float rowHeight = m_rows.front()->_rect ? m_rows.front()->_rect->sizeDelta().y : 0.0f;
    const float top = _idleLayout ? static_cast<float>(_idleLayout->padding().top) : 0.0f;
    const float spacing = _idleLayout ? _idleLayout->spacing() : 0.0f;
    const auto n = static_cast<float>(m_rows.size());
    target = std::max(_minimumHeight, n * rowHeight + top + spacing * (n - 1.0f) + 25.0f);
  }
  const float before = m_alpha;
  m_alpha = std::clamp(m_alpha + dt * (m_expand ? _expandRate : _collapseRate), 0.0f, 1.0f);
  float width = _panel ? _panel->sizeDelta().x : _widthCollapsed;
  if (m_alpha >= 1.0f && before < 1.0f) {
    width = _widthExpanded;
    RefreshWith(1.0f);
    for (VoiceChatOverlayParticipant* row : m_rows) row->Expand();
  } else if (m_alpha <= 0.0f && before > 0.0f) {
    width = _widthCollapsed;
    RefreshWith(0.0f);
  } else if (m_alpha != before) {
    const float e = _easing.Evaluate(m_alpha);
    RefreshWith(e);
    width = _widthCollapsed + e * (_widthExpanded - _widthCollapsed);
  }
  m_height += (target - m_height) * std::clamp(_heightFollow, 0.0f, 1.0f);
  if (_panel) _panel->SetSizeDelta({width, m_height});
  for (VoiceChatOverlayParticipant* row : m_rows) row->Animate(dt);
}

void VoiceChatOverlay::RefreshWith(float value) {
  const float spacing = _spacingCollapsed + (_spacingExpanded - _spacingCollapsed) * value;
  const int top = static_cast<int>(_topOffsetCollapsed + (_topOffsetExpanded - _topOffsetCollapsed) * value);
  for (Platform::UI::VerticalLayoutGroup* list : {_idleLayout, _speakingLayout}) {
    if (!list) continue;
    list->SetSpacing(spacing);
    auto padding = list->padding();
    padding.top = top;
    list->SetPadding(padding);
  }
  const float v = std::clamp(value, 0.0f, 1.0f);
  if (_panelBackground) _panelBackground->SetColor(Color::LerpUnclamped(_backgroundCollapsed, _backgroundExpanded, v));
  if (_crossIcon) _crossIcon->SetColor({v, v, v, v});
  if (_mainIcon) _mainIcon->SetColor({1.0f - v, 1.0f - v, 1.0f - v, 1.0f - v});
}

// --- developer commands -------------------------------------------------------------------------

void VoiceChatOverlay::TESTFUNCTION_AddParticipantContextMenu() {
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> number(0, 9999);
  auto participant = std::make_shared<TestParticipant>(m_rows.empty());
  participant->m_tessarineUserId = std::to_string(number(random));
  participant->TestId = static_cast<std::uint64_t>(number(random));
  m_testParticipants.push_back(participant);
  AddRow(participant);
}

void VoiceChatOverlay::TESTFUNCTION_RemoveParticipantContextMenu() {
  if (m_rows.empty()) return;
  VoiceChatOverlayParticipant* row = m_rows.back();
  row->TriggerVolumeChanged = nullptr;
  Platform::Object::Destroy(&row->gameObject());
  if (m_testParticipants.size() >= m_rows.size()) m_testParticipants.erase(m_testParticipants.begin() + (m_rows.size() - 1));
  m_rows.pop_back();
}

}  // namespace Quillarc::UI::VoiceChat
