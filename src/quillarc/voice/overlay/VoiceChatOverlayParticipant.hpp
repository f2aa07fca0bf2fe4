/*
 * Declares the row component: editor-set parts and tuning, the participant data its owner fills
 * in, and the calls that drive it. The owner makes the row with Instantiate, calls Create once,
 * then calls Refresh after state changes and Animate on each frame. The row reports back through
 * TriggerVolumeChanged alone and does not change the participant itself.
 */
#pragma once
// One participant's row of the voice chat overlay: the avatar (which also shows in the
// speaking list while the participant talks), the mute and deafen marks, and for a remote
// participant a pill that widens with the name and a volume slider behind an info button.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "quillarc/voice/service/IVoiceChatService.hpp"

namespace Platform {
class GameObject;
namespace UI {
class Button;
class Canvas;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace UI
}  // namespace Platform

namespace Quillarc::UI::VoiceChat {

using Framework::Services::VoiceChat::IVoiceChatParticipant;

class VoiceChatOverlayParticipant final : public Platform::Behaviour {
 public:
  using VolumeChanged = std::function<void(const std::shared_ptr<IVoiceChatParticipant>& participant, float volume)>;

  // --- editor-set ---------------------------------------------------------------------------
  Platform::UI::Canvas* _canvas = nullptr;
  // Separate from _canvas because the speaking avatar is moved out of the row's tree; SetHidden
  // has to switch both.
  Platform::UI::Canvas* _speakingCanvas = nullptr;
  Platform::GameObject* _usernameInfo = nullptr;
  Platform::GameObject* _settingsInfo = nullptr;
  Platform::GameObject* _closeMarker = nullptr;
  Platform::UI::RectTransform* _rect = nullptr;
  Platform::UI::RectTransform* _avatarAnchor = nullptr;
  Platform::UI::RectTransform* _avatarContainer = nullptr;
  Platform::UI::RectTransform* _username = nullptr;
  Platform::UI::RectTransform* _pill = nullptr;
  Platform::UI::RectTransform* _speakingAvatarContainer = nullptr;
  Platform::UI::RectTransform* _speakingAvatarScaling = nullptr;
  Platform::AnimationCurve _easing = Platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  float _expandRate = 6.0f;
  // Must stay negative, since Animate adds rate times elapsed time in both directions.
  float _collapseRate = -6.0f;
  // Extra speed per step of _index; 0 makes all rows move at the same pace.
  float _indexMultiplier = 0.25f;
  int _index = 0;
  Platform::UI::Button* _infoButton = nullptr;
  Platform::UI::Slider* _volumeSlider = nullptr;
  float _pillWidthCollapsed = 60.0f;
  float _pillWidthExpanded = 240.0f;
  Platform::UI::Text* _usernameText = nullptr;
  Platform::UI::Image* _avatar = nullptr;
  Platform::UI::Image* _mutedIcon = nullptr;
  Platform::UI::Image* _deafenedIcon = nullptr;
  Platform::UI::Image* _volumeButton = nullptr;
  Platform::UI::Image* _speakingBackground = nullptr;
  Platform::UI::Image* _speakingAvatar = nullptr;
  // Shared with the images that show them, so switching pictures on a volume change loads nothing.
  std::shared_ptr<Platform::Sprite> _volumeSilent, _volumeLow, _volumeLoud, _defaultAvatar;

  // --- run time -----------------------------------------------------------------------------
  std::shared_ptr<IVoiceChatParticipant> ParticipantReference;
  Platform::UI::RectTransform* ParentIdle = nullptr;
  Platform::UI::RectTransform* ParentSpeaking = nullptr;
  std::string DisplayName;
  std::string AvatarId;
  // May be left empty: it is tested before each call. It receives the row's participant along with
  // the new slider value.
  VolumeChanged TriggerVolumeChanged;

  void Create(std::shared_ptr<IVoiceChatParticipant> participant, bool leftAligned, Platform::UI::RectTransform* idle,
              Platform::UI::RectTransform* speaking);
  void SetAlignment(bool leftAligned);
  void Refresh();
  // Enough on its own when just the name or picture has arrived, because it doesn't touch the
  // mute, speaking or volume parts. Refresh ends by calling it.
  void RefreshNameAndAvatar();
  void SetHidden(bool hidden, bool remoteOnly);
  void Expand();
  void Collapse();
  // Expects elapsed time in the unit the rates are given per. The row declares no frame hook, so
  // without this call Expand and Collapse have almost no visible effect.
  void Animate(float deltaTime);
  void OnVolumeSliderChanged(float value);
  void OnInfoClicked();

  // These queries accept a row without a participant and answer false.
  bool IsLocalParticipant() const { return ParticipantReference && ParticipantReference->IsLocal(); }
  bool IsMute() const { return ParticipantReference && ParticipantReference->IsMuted(); }
  bool IsDeaf() const { return ParticipantReference && ParticipantReference->IsDeafened(); }
  bool IsSpeaking() const { return ParticipantReference && ParticipantReference->IsSpeaking(); }
  // Falls back to the middle of the range while no participant is attached.
  float CurrentVolume() const { return ParticipantReference ? ParticipantReference->Volume() : 0.5f; }
  // Tells the requested direction and not the progress: it turns true as soon as Expand is called,
  // while ExpandedAlpha may still be near 0.
  bool IsExpanded() const noexcept { return m_expand; }
  bool IsHidden() const noexcept { return m_hidden; }
  bool SettingsOpen() const noexcept { return m_settingsOpen; }
  float ExpandedAlpha() const noexcept { return m_expandedAlpha; }

  // The row's template, with its parts.
  static Platform::GameObject& Instantiate(Platform::UI::RectTransform& parent);

 private:
  // Takes the eased value, not the raw alpha.
  void UpdateWith(float value);

  bool m_leftAligned = true;
  bool m_expand = false;
  bool m_settingsOpen = false;
  bool m_hidden = false;
  float m_expandedAlpha = 0.0f;
};

}  // namespace Quillarc::UI::VoiceChat
