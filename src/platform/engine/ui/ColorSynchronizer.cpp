/*
 * Copies a palette entry's colour into the Graphic on the same object each time Apply() runs;
 * nothing here listens for palette changes.
 */
#include "platform/engine/ui/ColorSynchronizer.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/engine/ui/Graphic.hpp"
#include "platform/engine/ui/Palette.hpp"

namespace Platform::UI {

void ColorSynchronizer::SetColorEntry(std::string_view entryId) {
  m_entryId = entryId;
  Apply();
}

void ColorSynchronizer::Apply() {
  if (m_entryId.empty()) return;
  Graphic* graphic = GetComponent<Graphic>();
  if (!graphic) return;
  const Palette* palette = Palette::Active();
  // No active palette and an unknown id end alike: an empty optional, one warning, the colour
  // untouched.
  std::optional<Color> color = palette ? palette->GetActiveColor(m_entryId) : std::nullopt;
  if (!color) {
    Console::LogWarning("[ColorSynchronizer] The palette has no colour entry \"" + m_entryId + "\"", this);
    return;
  }
  graphic->SetColor(*color);
}

}  // namespace Platform::UI
