#pragma once
// The developer overlay's pieces that do something: titles and buttons of its panels, tags
// and popups floating in the scene, a slider's reset button and the character scaling test.
// Nothing in the game shows them; whatever does is wired by hand.

#include <functional>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class GameObject;
class TextMesh;
namespace UI {
class Button;
class LayoutElement;
class Slider;
class Text;
}  // namespace UI
}  // namespace Platform

namespace SKV::UI {

class DebugTitle : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::UI::Text> _nameText;
  void Initialise(const std::string& name);
};

}  // namespace SKV::UI

namespace SKV::Debugging {

class DebugButton : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::UI::Text> _nameText;
  Platform::Ref<Platform::UI::Button> _button;
  void Initialise(const std::string& name, std::function<void()> onClick);
};

}  // namespace SKV::Debugging

namespace SKV {

// A text that follows a point in the scene and shows what it is asked to, every frame.
class DebugTag : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::TextMesh> tagText;
  void Init(std::function<Platform::Vector3()> getPosition, std::function<std::string()> getTag, Platform::Color color);

 protected:
  void Update() override;

 private:
  std::function<Platform::Vector3()> m_getPosition;
  std::function<std::string()> m_getTag;
};

// A note that rises for 2.5 s and goes.
class DebugPopup : public Platform::Behaviour {
 public:
  static constexpr float kLifetime = 2.5f;
  static constexpr float kRiseSpeed = 20.0f;

  Platform::Ref<Platform::TextMesh> popupText;
  void Init(const std::string& text, Platform::Color color);

 protected:
  void Start() override;
  void Update() override;
};

// Shows a way back to the slider's starting value while it differs, unless it is being held.
class DebugSliderResetButton : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::GameObject> resetSpace;
  Platform::Ref<Platform::UI::LayoutElement> sliderSpaceLayoutElement;
  Platform::Ref<Platform::UI::Slider> slider;

  void ResetSlider();
  void SetIsPressed(bool value) noexcept { isPressed = value; }
  float StartValue() const noexcept { return startValue; }

 protected:
  void Start() override;
  void Update() override;

 private:
  float startValue = 0.0f;
  bool isPressed = false;
};

class DebugCharacterScalingTest : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::GameObject> character;

 protected:
  void Update() override;
};

}  // namespace SKV
