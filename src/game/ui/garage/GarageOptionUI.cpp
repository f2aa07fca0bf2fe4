#include "game/ui/garage/GarageOptionUI.hpp"

namespace SKV::UI {

void GarageOptionUI::InitOption() {
  CheckLocked();
  SetBackgroundColours();
}

void GarageOptionUI::SetBackgroundColours() { Paint(lockedPrimaryColour, lockedAccentColour); }

void GarageOptionUI::Paint(Platform::Color primary, Platform::Color accent) {
  if (Platform::UI::Image* image = background.Get()) image->SetColor(primary);
  if (Platform::UI::Image* image = vignette.Get()) image->SetColor(accent);
}

}  // namespace SKV::UI
