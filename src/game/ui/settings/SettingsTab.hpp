#pragma once
// One tab of the settings popup: its button, shown only in the main states it is meant for,
// and its content, shown while the tab is the current one.

#include <cstdint>
#include <memory>

#include "game/core/states/GameFlowStates.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV::Managers {
class StateManager;
}

namespace SKV::UI {

// Bit n stands for main state n.
struct GameMainStateFlags {
  static constexpr std::int32_t Menus = 1 << 1;
  static constexpr std::int32_t MatchMaking = 1 << 2;
  static constexpr std::int32_t Gameplay = 1 << 3;
};

class SettingsTab : public UIElement {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Button> TabButton;
  Platform::Ref<Platform::GameObject> Content;  // may be absent
  std::shared_ptr<Platform::Sprite> _sprActive;
  std::shared_ptr<Platform::Sprite> _sprNormal;
  std::int32_t _statesToShowIn = GameMainStateFlags::Menus | GameMainStateFlags::MatchMaking | GameMainStateFlags::Gameplay;

  bool CheckState(MainState mainState) const;

  void Load() override;
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;
  void Free() override;

 private:
  void SetButtonSprite(const std::shared_ptr<Platform::Sprite>& sprite);

  Managers::StateManager* _stateManager = nullptr;
};

}  // namespace SKV::UI
