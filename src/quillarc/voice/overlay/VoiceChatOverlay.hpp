/*
 * Declares one component that is both an engine behaviour and the listener of two systems: voice
 * chat events bring participants, visibility, anchor and target, while profile lookups answer
 * through OnGetPublicCompleted. The expansion queries all read m_alpha, where 0 is collapsed, 1 is
 * expanded and anything between is a transition. Participants are shown by separate row objects,
 * which have no frame hook of their own and so rely on being fed and animated from outside. The
 * scene parts are raw pointers that start as null and own nothing.
 */
#pragma once
// The floating voice chat widget: collapsed, the main button with a status light and one
// avatar per participant; expanded, the header, the names and per-participant volumes, and the
// join, leave, mute, deafen and settings controls (microphone and speaker volume, auto-join).
// It is driven by the voice chat system alone: where it hangs, whether it shows and which
// voice chat its join button joins all arrive as the system's events. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Color.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"
#include "quillarc/voice/overlay/TestParticipant.hpp"
#include "quillarc/voice/overlay/VoiceChatOverlayParticipant.hpp"
#include "quillarc/voice/system/IVoiceChatSystem.hpp"

namespace Platform::UI {
class Button;
class HorizontalLayoutGroup;
class Image;
class Slider;
class Toggle;
class VerticalLayoutGroup;
}  // namespace Platform::UI
namespace Tessarine::Audio {
class SoundCue;
}

namespace Quillarc::UI::VoiceChat {

using Framework::Systems::VoiceChat::IVoiceChatSystem;
using Framework::Systems::VoiceChat::IVoiceChatSystemListener;
using Framework::Systems::VoiceChat::VoiceChatStatus;

class VoiceChatOverlay final : public Platform::Behaviour,
                               public IVoiceChatSystemListener,
                               public Framework::Systems::UserProfile::IUserProfileSystemListener {
 public:
  // Typed int, which matters if it travels in the std::any context of OnGetPublicCompleted:
  // any_cast needs the exact stored type, so a cast to another integer type would fail even with
  // an equal value.
  static constexpr int kProfileContext = 2403923;

  // The light's colour for a status; orange whenever the system itself is unavailable.
  static Platform::Color StatusColor(Framework::Systems::SystemStatus system, VoiceChatStatus status);
  // The overlay's object tree with its parts, under the root of the scene.
  static Platform::GameObject& Instantiate();

  // --- editor-set parts ---------------------------------------------------------------------
  Platform::UI::HorizontalLayoutGroup* _headerLayout = nullptr;
  Platform::UI::HorizontalLayoutGroup* _expandedHeaderLayout = nullptr;
  Platform::UI::VerticalLayoutGroup* _idleLayout = nullptr;
  Platform::UI::VerticalLayoutGroup* _speakingLayout = nullptr;
  Platform::GameObject* _settingsGroup = nullptr;
  Platform::GameObject* _voiceChatIcon = nullptr;
  Platform::GameObject* _headerObject = nullptr;
  Platform::GameObject* _spinner = nullptr;
  Platform::GameObject* _spinnerIcon = nullptr;
  Platform::UI::RectTransform* _panel = nullptr;
  Platform::UI::RectTransform* _header = nullptr;
  Platform::UI::RectTransform* _statusIcon = nullptr;
  Platform::UI::Button* _mainButton = nullptr;
  Platform::UI::Button* _leaveButton = nullptr;
  Platform::UI::Button* _joinButton = nullptr;
  Platform::UI::Button* _settingsButton = nullptr;
  Platform::UI::Button* _deafenButton = nullptr;
  Platform::UI::Button* _muteButton = nullptr;
  Platform::UI::Slider* _inputVolume = nullptr;
  Platform::UI::Slider* _outputVolume = nullptr;
  Platform::UI::Toggle* _autoJoin = nullptr;
  Platform::UI::Image* _statusImage = nullptr;
  Platform::UI::Image* _mainIcon = nullptr;
  Platform::UI::Image* _crossIcon = nullptr;
  Platform::UI::Image* _muteImage = nullptr;
  Platform::UI::Image* _deafenImage = nullptr;
  Platform::UI::Image* _panelBackground = nullptr;
  // Held by shared pointer, unlike the parts above, so the overlay keeps these pictures alive
  // itself.
  std::shared_ptr<Platform::Sprite> _muted, _unmuted, _deafened, _undeafened;

  // --- editor-set tuning --------------------------------------------------------------------
  Platform::Color _backgroundCollapsed{0.1f, 0.1f, 0.12f, 0.6f};
  Platform::Color _backgroundExpanded{0.1f, 0.1f, 0.12f, 0.9f};
  float _widthCollapsed = 90.0f;
  float _widthExpanded = 320.0f;
  float _minimumHeight = 90.0f;
  float _settingsHeight = 260.0f;
  float _spacingExpanded = 12.0f;
  float _spacingCollapsed = 4.0f;
  float _topOffsetExpanded = 70.0f;
  float _topOffsetCollapsed = 60.0f;
  Platform::AnimationCurve _easing = Platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  float _expandRate = 4.0f;
  // Negative, like the row's own collapse rate: the sign carries the direction, so a positive
  // value here would not describe a collapse.
  float _collapseRate = -4.0f;
  float _heightFollow = 0.25f;
  std::shared_ptr<Tessarine::Audio::SoundCue> _joinSound;
  std::shared_ptr<Tessarine::Audio::SoundCue> _leaveSound;
  // Both templates return a reference, so they must produce an object for the given parent and
  // have no way to report failure. Calling one that was left unset throws std::bad_function_call.
  std::function<Platform::GameObject&(Platform::UI::RectTransform& parent)> _rowTemplate;
  std::function<Platform::GameObject&(Platform::UI::RectTransform& parent)> _containerTemplate;

  // --- state ---------------------------------------------------------------------------------
  bool IsExpanded() const noexcept { return m_alpha >= 1.0f; }
  // The comparisons are inclusive, so a value that overshoots an end still counts as having
  // arrived: 1.0 and 1.02 are expanded, 0.0 and -0.1 are collapsed.
  bool IsCollapsed() const noexcept { return m_alpha <= 0.0f; }
  // For example, 0.5 is neither expanded nor collapsed and so is in transition. During a
  // transition both other queries answer false, so !IsExpanded() must not be read as collapsed.
  bool IsTransitioning() const noexcept { return !IsExpanded() && !IsCollapsed(); }
  // Static, so other code can ask without holding an overlay. The answer belongs to the class and
  // not to one instance.
  static bool IsVoiceChatExpanded() noexcept { return s_isVoiceChatExpanded; }
  float TransitionAlpha() const noexcept { return m_alpha; }
  bool SettingsOpen() const noexcept { return m_settingsOpen; }
  bool LeftAligned() const noexcept { return m_leftAligned; }
  const std::string& TargetVoiceChatId() const noexcept { return m_targetId; }
  // Returns the live list of borrowed rows. Adding or removing a row can invalidate iterators into
  // it, so don't keep them across participant events.
  const std::vector<VoiceChatOverlayParticipant*>& Rows() const noexcept { return m_rows; }

  // --- controls --------------------------------------------------------------------------------
  void OnMainButton();
  void OnJoinButton();
  void OnLeaveButton();
  void OnMuteButton();
  void OnDeafenButton();
  void OnSettingsButton();

  // Developer commands, for the editor's context menu only.
  void TESTFUNCTION_AddParticipantContextMenu();
  void TESTFUNCTION_RemoveParticipantContextMenu();

  // IVoiceChatSystemListener
  void OnJoinedVoiceChat() override;
  // Carries the whole list, whereas the three events below each concern a single participant.
  void OnParticipantListUpdated(const Framework::Services::VoiceChat::ParticipantList& participants) override;
  void OnParticipantJoined(const std::shared_ptr<IVoiceChatParticipant>& participant) override;
  // A row holds a shared pointer to its participant, so the participant object stays alive for as
  // long as its row does, even after it has left the voice chat.
  void OnParticipantLeft(const std::shared_ptr<IVoiceChatParticipant>& participant) override;
  void OnParticipantUpdated(const std::shared_ptr<IVoiceChatParticipant>& participant) override;
  void OnVoiceChatUIVisibilityChanged(bool isVisible) override;
  // The side given here is the same flag a row takes in Create. A row that already exists keeps
  // its old side until SetAlignment is called on it.
  void OnVoiceChatUIAnchorChanged(Platform::UI::RectTransform* anchor, bool leftAligned) override;
  void OnVoiceChatUITargetIdChanged(const std::string& targetVoiceChatId) override;
  void OnSystemStatusChanged(Framework::Systems::SystemStatus status) override;

  // IUserProfileSystemListener
  void OnGetPublicCompleted(std::shared_ptr<const Framework::Services::UserProfile::PublicProfilesResult> result,
                            Framework::Systems::UserProfile::UserProfileError error, std::optional<std::string> message,
                            std::any context, Framework::Systems::UserProfile::ProfileDataSource source,
                            std::int64_t freshnessTimestampUtc) override;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void UpdateStatusDisplay(Framework::Systems::SystemStatus system, VoiceChatStatus status);
  void RebuildRows(const Framework::Services::VoiceChat::ParticipantList& participants);
  void ClearRows();
  // A fresh row needs Create before Refresh, because Refresh returns at once while the row has no
  // participant. The name and the avatar id are plain public strings on the row, and changes to
  // them show after RefreshNameAndAvatar.
  VoiceChatOverlayParticipant* AddRow(const std::shared_ptr<IVoiceChatParticipant>& participant);
  void SetMuteDeafenPictures(bool muted, bool deafened);
  void Expand();
  void Collapse();
  void CloseSettings();
  void RefreshWith(float value);
  void ApplyPositioning();
  void PlaySound(const std::shared_ptr<Tessarine::Audio::SoundCue>& sound) const;

  // Shared ownership keeps both systems alive at least as long as the overlay holds these
  // pointers, so they can still be reached while it is being torn down.
  std::shared_ptr<IVoiceChatSystem> m_system;
  std::shared_ptr<Framework::Systems::UserProfile::IUserProfileSystem> m_profiles;
  Platform::EventHandle m_statusHandle;
  bool m_leftAligned = true;
  // Progress of the transition, from 0 for collapsed to 1 for expanded.
  float m_alpha = 0.0f;
  // Kept apart from m_alpha because progress alone can't tell which way a half-finished transition
  // is heading.
  bool m_expand = false;
  bool m_settingsOpen = false;
  // Neither this list nor m_containers owns its objects: clearing a vector drops the pointers but
  // destroys nothing in the scene.
  std::vector<VoiceChatOverlayParticipant*> m_rows;
  std::vector<Platform::GameObject*> m_containers;
  // The overlay's own copy of the id, so it stays valid after the event that delivered it has
  // returned.
  std::string m_targetId;
  // Shared pointers, so the made-up participants live on between one developer command and the
  // next.
  std::vector<std::shared_ptr<TestParticipant>> m_testParticipants;
  bool m_shown = false;
  bool m_shownOnce = false;
  float m_height = 0.0f;

  // One flag for the whole process, shared by all overlays: a second overlay would write to the
  // same value. Being inline, it needs no definition in a source file.
  static inline bool s_isVoiceChatExpanded = false;
};

}  // namespace Quillarc::UI::VoiceChat
