#pragma once
// A two-state button: a click flips it, shows the state's images, background and "On"/"Off"
// label, raises the state's event and then runs onClick (which sounds the click and pulses).

#include <functional>
#include <memory>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"

namespace Platform {
class Sprite;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Platform

namespace SKV {

class UIToggle : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Image> backgroundImage;
  Platform::Ref<Platform::UI::Text> text;
  Platform::Color onColor = Platform::Color::green;
  Platform::Color offColor = Platform::Color::red;
  Platform::Ref<Platform::UI::Image> m_onButtonImage;
  Platform::Ref<Platform::UI::Image> m_offButtonImage;
  std::shared_ptr<Platform::Sprite> m_onBackingSprite;
  std::shared_ptr<Platform::Sprite> m_offBackingSprite;

  Platform::Event<> onEnabled;
  Platform::Event<> onDisabled;
  Platform::Event<> onClick;

  bool On() const noexcept { return on; }
  void UpdateOn(bool value);
  void OnClickFeedback();

 protected:
  void Start() override;
  // For subclasses that react to a change.
  virtual void ValueChanged(bool newValue) {}

 private:
  Platform::Ref<Platform::UI::Button> button;
  bool on = true;
};

}  // namespace SKV
