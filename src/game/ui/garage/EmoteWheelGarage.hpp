#pragma once
// The garage's emote tab: the six emotes of the race wheel as the wheel's own slot pieces.
// Tapping a slot with nothing picked selects it (the others dim); tapping it again lets it go;
// tapping a slot with an emote picked in the list equips that emote into it and saves the set.

#include <memory>
#include <vector>

#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/rendering/Sprite.hpp"

namespace SKV::UI {

class EmoteRadialPiece;
class IGarageScreen;

class EmoteWheelGarage final : public UIElement {
 public:
  static constexpr float ColorDuration = 0.5f;

  std::vector<Platform::Ref<EmoteRadialPiece>> _emoteRadialPieces;
  std::shared_ptr<Platform::Sprite> _emptySprite;
  Platform::Color _notSelectedColor{0.0f, 0.0f, 0.0f, 1.0f};
  Platform::Color _selectedColor{1.0f, 1.0f, 1.0f, 1.0f};

  int SelectedIndex() const noexcept { return m_selectedIndex; }
  bool IsSelected() const noexcept { return m_selectedIndex >= 0; }
  // No slot waits for an emote (the garage leaves its emote tab).
  void ClearSelection() noexcept { m_selectedIndex = -1; }

  void Load() override;
  void SetGarageScreen(IGarageScreen* screen) { _garageScreen = screen; }
  void Sync() override;
  void Free() override;
  void OnEmoteSelected(EmoteRadialPiece& piece);
  // Every frame while the garage screen shows: the slots pulse while an emote is picked.
  void PlayEmotesScaleAnimation();

 private:
  bool EmotePicked() const;
  void RemoveHandlers();
  void Tint(std::size_t slot, Platform::Color colour);

  IGarageScreen* _garageScreen = nullptr;
  int m_selectedIndex = -1;
  bool m_pulsing = false;
  std::vector<std::pair<Platform::Ref<EmoteRadialPiece>, Platform::EventHandle>> m_pressHandlers;
};

}  // namespace SKV::UI
