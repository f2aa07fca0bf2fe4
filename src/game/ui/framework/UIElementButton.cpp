/*
 * Turns pointer events into two progress values and a click. The handlers only record hover and
 * press; Update moves the progress each frame and calls Sync when either value changed, and Sync
 * derives the visual part's scale from both. A click restarts the click progress, gives feedback
 * and then runs OnClick. Without a visual config nothing animates, but clicks still work.
 */
#include "game/ui/framework/UIElementButton.hpp"

#include <algorithm>
#include <utility>

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/player/SettingsManager.hpp"
#include "game/core/managers/IAudioManager.hpp"
#include "game/race/visuals/IMobileVibration.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Time.hpp"

namespace UI::Components {

using SKV::GameManager;

void UIElementButton::Awake() {
  _rect = &rectTransform();
  _group = GetComponent<Platform::UI::CanvasGroup>();
  // The resting scale is read before any response has altered it; Sync builds each scale from it.
  if (_rectVisual) _baseVisualScale = _rectVisual->transform().localScale();
}

// Leaves out the base Load, so the sequences get no completion callback; Show and Hide here call
// their completions themselves.
void UIElementButton::Load() {
  SetInteractable(true);
  SetupSequences();
}

void UIElementButton::SetInteractable(bool value) {
  m_isInteractable = value;
  // Without a canvas group only the flag changes, since the group is what blocks the raycasts.
  if (Platform::UI::CanvasGroup* group = _group.Get()) {
    group->SetInteractable(value);
    group->SetBlocksRaycasts(value);
  }
}

void UIElementButton::Show(Completed completed) {
  SetInteractable(true);
  if (Platform::UI::CanvasGroup* group = _group.Get()) group->SetAlpha(1.0f);
  if (completed) completed();
}

void UIElementButton::Hide(Completed completed) {
  SetInteractable(false);
  if (Platform::UI::CanvasGroup* group = _group.Get()) group->SetAlpha(0.0f);
  if (completed) completed();
}

void UIElementButton::AttachVisualGroup(Platform::GameObject& object) {
  _groupVisual = object.GetComponent<Platform::UI::CanvasGroup>();
  _rectVisual = Platform::UI::RectTransform::Find(object);
}

void UIElementButton::Update() {
  if (!_visualConfig) return;
  const float dt = Platform::Time::deltaTime();
  const float primed = _primedProgress;
  const float clicked = _clickProgress;
  const bool idle = !m_isHovered && !m_isPressed;
  // Stays within 0 to 1: at an increment of 4 per second, a 0.05 second frame adds 0.2, so five
  // frames reach full. A button held down counts as primed even after the pointer has left it.
  _primedProgress = idle ? std::max(0.0f, _primedProgress - dt * _visualConfig->SpeedHoverDecrement)
                         : std::min(1.0f, _primedProgress + dt * _visualConfig->SpeedHoverIncrement);
  // Has no upper limit here, so what shows after the response ends is whatever ClickCurve gives
  // past its last key.
  _clickProgress += dt * _visualConfig->SpeedClickAnimate;
  if (primed != _primedProgress || clicked != _clickProgress) Sync();
}

void UIElementButton::Sync() {
  if (!_visualConfig || !_rectVisual) return;
  const UIElementButtonVisualConfig& config = *_visualConfig;
  // Starts from the resting scale, not the current one, so repeated calls do not add up: resting
  // 1, ScaleHovered 0.1 and a hover curve at 0.5 give 1.05 with no click part.
  _rectVisual->transform().SetLocalScale(_baseVisualScale +
                                         config.ScaleHovered * config.HoverCurve.Evaluate(_primedProgress) +
                                         config.ScaleClicked * config.ClickCurve.Evaluate(_clickProgress));
}

void UIElementButton::OnPointerDown(Platform::UI::PointerEventData&) { m_isPressed = true; }
void UIElementButton::OnPointerUp(Platform::UI::PointerEventData&) { m_isPressed = false; }
void UIElementButton::OnPointerEnter(Platform::UI::PointerEventData&) { m_isHovered = true; }
void UIElementButton::OnPointerExit(Platform::UI::PointerEventData&) { m_isHovered = false; }
void UIElementButton::OnPointerClick(Platform::UI::PointerEventData&) { Click(); }

void UIElementButton::Click() {
  // Back to zero even midway, so quick clicks each restart the response.
  _clickProgress = 0.0f;
  Feedback();
  if (OnClick) OnClick();
}

void UIElementButton::Feedback() {
  try {
    const auto* settings = GameManager::Get<SKV::Managers::SettingsManager>();
    // With no settings manager there is no pulse, while the sounds below do not depend on the
    // setting.
    if (settings &&
        settings->QuerySettingByFlag(SKV::Managers::SettingsManager::ESettingFlags::VibrationUserInterfaceEnabled))
      if (SKV::IMobileVibration* vibration = SKV::IMobileVibration::Find()) vibration->UIFeedback();
    // A sound that throws ends the loop, so the ones after it are not played for this click.
    if (auto* audio = GameManager::Get<SKV::Managers::IAudioManager>())
      for (SKV::ESoundName sound : _clickSounds) audio->PlaySound(sound, Platform::Vector3::zero);
  } catch (const std::exception& error) {
    Platform::Console::LogWarning(std::string("[UIElementButton] click feedback failed: ") + error.what(), this);
  } catch (...) {
    // Whatever a sound or a vibration throws, the click itself still goes through.
    Platform::Console::LogWarning("[UIElementButton] click feedback failed", this);
  }
}

}  // namespace UI::Components
