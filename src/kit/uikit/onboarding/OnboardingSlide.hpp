#pragma once
// OnboardingSlide: the component of the slide template, filled from one slide's data: title,
// description, picture, up to two action buttons and an optional custom piece.

#include <memory>
#include <string>

#include "kit/uikit/onboarding/OnboardingAction.hpp"
#include "kit/uikit/onboarding/OnboardingSlideData.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class Sprite;
}
namespace Platform::UI {
class Button;
class Image;
class Text;
}  // namespace Platform::UI

namespace Tessarine::UIKit::Onboarding {

class OnboardingSlide : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Text> _title;
  Platform::Ref<Platform::UI::Text> _description;
  Platform::Ref<Platform::UI::Image> _image;
  Platform::Ref<Platform::UI::Button> _primaryButton;
  Platform::Ref<Platform::UI::Button> _secondaryButton;
  Platform::Ref<Platform::Transform> _customSlotPosition;  // where the custom piece goes

  // Texts, picture and custom piece; the buttons are SetRuntimeActions'.
  void Initialise(const OnboardingSlideData* slide);
  void SetRuntimeText(const OnboardingSlideData& slide);
  void SetRuntimeActions(const OnboardingSlideData& slide);
  // An active action shows the button with its label (in textField, else the first text
  // under the button) and raises the action on every click; an inactive one hides it.
  void SetAction(Platform::UI::Button* button, const OnboardingAction* actionData,
                 Platform::UI::Text* textField = nullptr);
  void SetCustomSlot(const OnboardingSlideData& data);
  void SetImage(std::shared_ptr<Platform::Sprite> sprite);
  void SetTitle(std::string value);
  void SetDescription(std::string value);
};

}  // namespace Tessarine::UIKit::Onboarding
