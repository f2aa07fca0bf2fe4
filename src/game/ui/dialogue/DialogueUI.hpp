#pragma once
// The tutorial's speech box as its template lays it out: the box that slides in, the text
// holder and its label, the pulsing tap icon and the speaker's picture.

#include "game/ui/framework/UIElement.hpp"

namespace Platform::UI {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI

namespace SKV::UI {

class DialogueUI : public UIElement {
 public:
  Platform::UI::CanvasGroup* _group = nullptr;
  Platform::UI::RectTransform* _dialogueHolder = nullptr;
  Platform::UI::Text* _dialogueText = nullptr;
  Platform::UI::Image* _tapIcon = nullptr;
  Platform::UI::RectTransform* _characterHolder = nullptr;
  // The dark panel behind the box that keeps taps off the game while it shows.
  Platform::UI::CanvasGroup* _backPanel = nullptr;
};

}  // namespace SKV::UI
