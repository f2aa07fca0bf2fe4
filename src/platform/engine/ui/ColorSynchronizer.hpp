#pragma once
// ColorSynchronizer: the colour palette's binding of a graphic to one palette entry. The
// entry is named by its id (what components store); the graphic on the same object takes
// the entry's colour from the active palette when the entry is set and whenever the
// synchroniser is enabled. An entry the palette does not know is logged as a warning and
// leaves the colour as it is.

#include <string>
#include <string_view>

#include "platform/engine/ui/UIBehaviour.hpp"

namespace Platform::UI {

class ColorSynchronizer final : public UIBehaviour {
 public:
  const std::string& colorEntryId() const noexcept { return m_entryId; }
  void SetColorEntry(std::string_view entryId);
  // Gives the graphic the entry's current colour.
  void Apply();

 protected:
  void OnEnable() override { Apply(); }

 private:
  std::string m_entryId;
};

}  // namespace Platform::UI
