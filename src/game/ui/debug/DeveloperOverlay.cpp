/*
 * Fills debug labels and buttons, keeps a tag on a moving point, lets a popup rise and expire, and
 * offers a slider's starting value back. Init and Initialise store callbacks or write text when
 * called, and the per-frame updates do the moving and refreshing. Each wired part is tested before
 * use, so an object with some parts unset still does the rest.
 */
#include "game/ui/debug/DeveloperOverlay.hpp"

#include <utility>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/rendering/TextMesh.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/Slider.hpp"
#include "platform/engine/ui/layout/LayoutElement.hpp"

namespace SKV::UI {

void DebugTitle::Initialise(const std::string& name) {
  if (_nameText) _nameText->SetText(name);
}

}  // namespace SKV::UI

namespace SKV::Debugging {

void DebugButton::Initialise(const std::string& name, std::function<void()> onClick) {
  if (_nameText) _nameText->SetText(name);
  // An empty callback is left out, since calling an empty std::function throws.
  if (_button && onClick) _button->onClick().Add(std::move(onClick));
}

}  // namespace SKV::Debugging

namespace SKV {

void DebugTag::Init(std::function<Platform::Vector3()> getPosition, std::function<std::string()> getTag,
                    Platform::Color color) {
  m_getPosition = std::move(getPosition);
  m_getTag = std::move(getTag);
  if (tagText) tagText->color = color;
}

void DebugTag::Update() {
  if (m_getPosition) transform().SetPosition(m_getPosition());
  if (tagText && m_getTag) tagText->text = m_getTag();
}

void DebugPopup::Init(const std::string& text, Platform::Color color) {
  if (!popupText) return;
  popupText->text = text;
  popupText->color = color;
}

void DebugPopup::Start() { Platform::Object::Destroy(&gameObject(), kLifetime); }

void DebugPopup::Update() {
  Platform::Vector3 position = transform().position();
  // Scaled by frame time, the climb is about 20 * 2.5 = 50 units over the popup's life at any
  // frame rate.
  position.y += Platform::Time::deltaTime() * kRiseSpeed;
  transform().SetPosition(position);
}

void DebugSliderResetButton::Start() {
  if (slider) startValue = slider->value();
}

void DebugSliderResetButton::Update() {
  // While held, the reset space keeps its visibility even if the value returns to the start.
  if (isPressed || !slider) return;
  if (resetSpace) {
    const bool differs = slider->value() != startValue;
    if (resetSpace->activeSelf() != differs) resetSpace->SetActive(differs);
  }
  if (sliderSpaceLayoutElement) sliderSpaceLayoutElement->SetFlexibleWidth(2.0f);
}

void DebugSliderResetButton::ResetSlider() {
  if (slider) slider->SetValue(startValue);
}

void DebugCharacterScalingTest::Update() {
  transform().SetLocalScale(Platform::Vector3::one);
  if (character) character->transform().SetLocalScale({0.7f, 0.7f, 0.7f});
}

}  // namespace SKV
