#pragma once
// What the race asks of the race HUD screen.

#include <string>

namespace SKV::UI {

class IPlayScreen {
 public:
  virtual ~IPlayScreen() = default;

  // Plays the finish animation with the text (lap and final-lap messages), when the screen
  // has one.
  virtual void ShowFinishText(const std::string& text) = 0;
  // Shows or hides the HUD's pieces.
  virtual void SetVisible(bool isVisible) {}
};

}  // namespace SKV::UI
