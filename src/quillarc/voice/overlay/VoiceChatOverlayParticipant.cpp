/*
 * Builds a participant's row, binds it to that participant and moves it between its collapsed and
 * expanded looks. Instantiate makes the object tree, Create then attaches the participant, the
 * side and the input handlers, and Refresh copies the participant's current state onto the images
 * each time it is called. Expand and Collapse choose a direction and nudge m_expandedAlpha off its
 * end; Animate advances that alpha by the elapsed time and passes the eased value to UpdateWith,
 * which sizes the parts. Local and remote participants share the tree but differ in what is shown
 * and what moves.
 */
#include "quillarc/voice/overlay/VoiceChatOverlayParticipant.hpp"

#include <algorithm>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/Slider.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/voice/overlay/OverlayParts.hpp"

namespace Quillarc::UI::VoiceChat {

namespace {

using Platform::GameObject;
using Platform::Vector2;
using Platform::UI::RectTransform;

constexpr Platform::Color kMutedTint{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

using OverlayParts::Child;
using OverlayParts::Show;

// Pins a rectangle to one side of its parent, x being 0 for left and 1 for right. With stretchY
// the anchors span the parent's full height and the pivot sits in the middle; without it the
// rectangle hangs from the top edge. Pivot and anchors share x, so a change of width grows away
// from that side.
void Align(RectTransform* rect, float x, bool stretchY) {
  if (!rect) return;
  rect->SetPivot({x, stretchY ? 0.5f : 1.0f});
  rect->SetAnchorMin({x, stretchY ? 0.0f : 1.0f});
  rect->SetAnchorMax({x, 1.0f});
}

}  // namespace

// The row keeps raw pointers to the parts made here, and they stay valid only while those objects
// exist. No participant is attached yet; Create does that.
GameObject& VoiceChatOverlayParticipant::Instantiate(RectTransform& parent) {
  GameObject& root = GameObject::Create("VoiceChatParticipant", parent.transform());
  auto& row = root.AddComponent<VoiceChatOverlayParticipant>();
  row._rect = &RectTransform::Of(root);
  row._canvas = &root.AddComponent<Platform::UI::Canvas>();
  GameObject& avatarAnchor = Child(root, "AvatarAnchor");
  row._avatarAnchor = &RectTransform::Of(avatarAnchor);
  GameObject& avatarContainer = Child(avatarAnchor, "AvatarContainer");
  row._avatarContainer = &RectTransform::Of(avatarContainer);
  row._avatar = &Child(avatarContainer, "Avatar").AddComponent<Platform::UI::Image>();
  row._mutedIcon = &Child(avatarContainer, "Muted").AddComponent<Platform::UI::Image>();
  row._deafenedIcon = &Child(avatarContainer, "Deafened").AddComponent<Platform::UI::Image>();
  GameObject& pill = Child(root, "Pill");
  row._pill = &RectTransform::Of(pill);
  GameObject& usernameInfo = Child(pill, "UsernameInfo");
  row._usernameInfo = &usernameInfo;
  GameObject& username = Child(usernameInfo, "Username");
  row._username = &RectTransform::Of(username);
  row._usernameText = &username.AddComponent<Platform::UI::Text>();
  GameObject& settingsInfo = Child(pill, "SettingsInfo");
  row._settingsInfo = &settingsInfo;
  row._volumeSlider = &Child(settingsInfo, "Volume").AddComponent<Platform::UI::Slider>();
  row._volumeButton = &Child(settingsInfo, "VolumeButton").AddComponent<Platform::UI::Image>();
  row._infoButton = &Child(pill, "Info").AddComponent<Platform::UI::Button>();
  row._closeMarker = &Child(root, "CloseMarker");
  // Starts out beneath the row; Create moves it to the speaking list when one is given. It has a
  // canvas of its own, since the row's canvas is no longer above it after that move.
  GameObject& speaking = Child(root, "SpeakingAvatarContainer");
  row._speakingAvatarContainer = &RectTransform::Of(speaking);
  row._speakingCanvas = &speaking.AddComponent<Platform::UI::Canvas>();
  GameObject& scaling = Child(speaking, "Scaling");
  row._speakingAvatarScaling = &RectTransform::Of(scaling);
  row._speakingBackground = &Child(scaling, "SpeakingBackground").AddComponent<Platform::UI::Image>();
  row._speakingAvatar = &Child(scaling, "SpeakingAvatar").AddComponent<Platform::UI::Image>();
  row._volumeSilent = Platform::Sprite::Create("VolumeSilent", {32, 32});
  row._volumeLow = Platform::Sprite::Create("VolumeLow", {32, 32});
  row._volumeLoud = Platform::Sprite::Create("VolumeLoud", {32, 32});
  row._defaultAvatar = Platform::Sprite::Create("DefaultAvatar", {64, 64});
  return root;
}

void VoiceChatOverlayParticipant::Create(std::shared_ptr<IVoiceChatParticipant> participant, bool leftAligned, RectTransform* idle,
                                         RectTransform* speaking) {
  // Stored first because IsLocalParticipant below reads it. With a null participant that test is
  // false, and the row is set up as a remote one.
  ParticipantReference = std::move(participant);
  ParentIdle = idle;
  ParentSpeaking = speaking;
  // The speaking avatar lives in the speaking list, where it can show over the other rows.
  if (_speakingAvatarContainer && speaking) _speakingAvatarContainer->transform().SetParent(speaking->transform(), false);
  SetAlignment(leftAligned);
  // The name is squashed to zero height and the pill set to its narrow width, matching
  // UpdateWith(0). Animate does nothing while the alpha rests at 0, so the collapsed look has to
  // be set here.
  if (_username) _username->transform().SetLocalScale({1.0f, 0.0f, 1.0f});
  if (_pill) _pill->SetSizeDelta({_pillWidthCollapsed, _pill->sizeDelta().y});
  m_hidden = false;
  m_expand = false;
  m_settingsOpen = false;
  Show(_closeMarker, false);
  if (IsLocalParticipant()) {
    Show(_usernameInfo, false);
    Show(_settingsInfo, false);
    Show(_infoButton, false);
  } else {
    // Handlers are added on each call, so Create belongs once to a row: with two click handlers,
    // one click would open the volume slider and close it again. The local row gets none, as its
    // name, slider and info button are hidden.
    if (_infoButton) _infoButton->onClick().Add([this] { OnInfoClicked(); });
    if (_volumeSlider) _volumeSlider->onValueChanged().Add([this](float value) { OnVolumeSliderChanged(value); });
    Show(_usernameInfo, true);
    Show(_settingsInfo, false);
  }
}

void VoiceChatOverlayParticipant::SetAlignment(bool leftAligned) {
  m_leftAligned = leftAligned;
  const float x = leftAligned ? 0.0f : 1.0f;
  Align(_rect, x, false);
  Align(_speakingAvatarContainer, x, true);
  Align(_avatarAnchor, x, true);
  Align(_pill, x, true);
  if (_username) {
    // The name hangs from the side opposite the avatar and is moved 30 units inwards. Left
    // aligned, x is 0, so it anchors at 1 with offset -30; right aligned, it anchors at 0 with
    // offset +30.
    Align(_username, 1.0f - x, true);
    _username->SetAnchoredPosition({leftAligned ? -30.0f : 30.0f, 0.0f});
  }
}

void VoiceChatOverlayParticipant::Refresh() {
  if (!ParticipantReference) return;
  // Set without notification, otherwise showing the current volume would run OnVolumeSliderChanged
  // and send the same value back through TriggerVolumeChanged.
  if (_volumeSlider) _volumeSlider->SetValueWithoutNotify(ParticipantReference->Volume());
  const bool muted = IsMute();
  const bool deaf = IsDeaf();
  // Deafened outranks muted, so a participant who is both shows just the deafened mark.
  Show(_mutedIcon, muted && !deaf);
  Show(_deafenedIcon, deaf);
  // A muted or deafened participant does not light up as speaking, even if the service still
  // reports speech.
  const bool heard = IsSpeaking() && !muted && !deaf;
  Show(_speakingBackground, heard);
  Show(_speakingAvatar, heard);
  if (_avatar) _avatar->SetColor(muted || deaf ? kMutedTint : kWhite);
  RefreshNameAndAvatar();
}

void VoiceChatOverlayParticipant::RefreshNameAndAvatar() {
  if (_usernameText) _usernameText->SetText(DisplayName.empty() ? "Connecting.." : DisplayName);
  // The default picture stands until an avatar id is known and the SDK root exists. Both images
  // get the same sprite, so the row and the speaking list agree.
  std::shared_ptr<Platform::Sprite> picture = _defaultAvatar;
  if (!AvatarId.empty())
    if (QuillarcSdk* root = QuillarcSdk::Instance()) picture = root->GetAvatarSprite(AvatarId);
  if (_avatar) _avatar->SetSprite(picture);
  if (_speakingAvatar) _speakingAvatar->SetSprite(picture);
}

void VoiceChatOverlayParticipant::OnVolumeSliderChanged(float value) {
  // The limits are exclusive: 0.005 gives the silent picture, 0.01 and 0.39 the low one, and 0.4
  // already the loud one.
  if (_volumeButton) _volumeButton->SetSprite(value < 0.01f ? _volumeSilent : value < 0.4f ? _volumeLow : _volumeLoud);
  if (TriggerVolumeChanged) TriggerVolumeChanged(ParticipantReference, value);
}

void VoiceChatOverlayParticipant::OnInfoClicked() {
  // Clicks are ignored while the row is collapsed or collapsing, because Collapse has just put the
  // name back and closed the slider.
  if (!m_expand) return;
  m_settingsOpen = !m_settingsOpen;
  Show(_usernameInfo, !m_settingsOpen);
  Show(_settingsInfo, m_settingsOpen);
}

void VoiceChatOverlayParticipant::SetHidden(bool hidden, bool remoteOnly) {
  // With remoteOnly the local row keeps whatever visibility it had, in both directions: such a
  // call neither hides nor shows it.
  if (remoteOnly && IsLocalParticipant()) return;
  m_hidden = hidden;
  // Only the drawing is switched off. The objects stay as they are, so Animate and Refresh keep
  // working on a hidden row and it is up to date when shown again.
  if (_canvas) _canvas->SetEnabled(!hidden);
  if (_speakingCanvas) _speakingCanvas->SetEnabled(!hidden);
}

void VoiceChatOverlayParticipant::Expand() {
  m_expand = true;
  m_expandedAlpha = std::max(m_expandedAlpha, 0.01f);
}

void VoiceChatOverlayParticipant::Collapse() {
  m_expand = false;
  m_settingsOpen = false;
  Show(_usernameInfo, !IsLocalParticipant());
  Show(_settingsInfo, false);
  Show(_closeMarker, false);
  // Stepping back from 1 makes the next Animate see a change. If Expand follows before any
  // Animate, the alpha climbs from 0.99 to 1 again, and that crossing brings back the close marker
  // hidden above. From exactly 1 there would be no crossing and the marker would stay hidden.
  m_expandedAlpha = std::min(m_expandedAlpha, 0.99f);
}

void VoiceChatOverlayParticipant::Animate(float deltaTime) {
  const float before = m_expandedAlpha;
  const float rate = m_expand ? _expandRate : _collapseRate;
  // Rows with a higher index move faster. With the default values, index 0 expands at 6 per second
  // and takes about 0.17 s, while index 4 has factor 1 + 0.25 * 4 = 2 and takes about 0.08 s.
  m_expandedAlpha = std::clamp(m_expandedAlpha + deltaTime * rate * (1.0f + _indexMultiplier * static_cast<float>(_index)), 0.0f, 1.0f);
  // Both ends are handled on the frame that reaches them and skip the curve, so the final size is
  // exact whatever the curve returns there. A row at rest falls through all three branches and
  // costs no layout work.
  if (m_expandedAlpha >= 1.0f && before < 1.0f) {
    UpdateWith(1.0f);
    Show(_closeMarker, IsLocalParticipant());
  } else if (m_expandedAlpha <= 0.0f && before > 0.0f) {
    UpdateWith(0.0f);
  } else if (m_expandedAlpha != before) {
    UpdateWith(_easing.Evaluate(m_expandedAlpha));
  }
}

void VoiceChatOverlayParticipant::UpdateWith(float value) {
  if (IsLocalParticipant()) {
    // The local row has no pill to widen, so its avatar grows instead, from 1.0 to 1.4. The
    // speaking copy scales along with it, so the two still coincide.
    const float scale = 1.0f + 0.4f * value;
    if (_avatarContainer) _avatarContainer->transform().SetLocalScale({scale, scale, scale});
    if (_speakingAvatarScaling) _speakingAvatarScaling->transform().SetLocalScale({scale, scale, scale});
    return;
  }
  // The clamp keeps the pill between its two widths even if the curve overshoots. With the default
  // widths, 0.5 gives 60 + 0.5 * 180 = 150.
  const float u = std::clamp(value, 0.0f, 1.0f);
  if (_pill) _pill->SetSizeDelta({_pillWidthCollapsed + u * (_pillWidthExpanded - _pillWidthCollapsed), 0.0f});
  if (_username) _username->transform().SetLocalScale({1.0f, value, 1.0f});
}

}  // namespace Quillarc::UI::VoiceChat
