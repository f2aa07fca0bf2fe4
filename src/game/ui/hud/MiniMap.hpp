#pragma once
// The track's minimap with one icon per racer, placed from the racers' world x and z over the
// rectangle the track's minimap covers (whole world units, so icons move in steps).

#include <memory>
#include <optional>
#include <vector>

#include "game/ui/hud/MinimapConfig.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace SKV {

class MiniMapIcon;

class MiniMap : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Image> miniMapImage;
  Platform::Template iconTemplate;

  struct PlayerIcon {
    Platform::Ref<MiniMapIcon> icon;
    int shipIndex = 0;
    bool initialised = false;  // placed at least once since it was last hidden
  };
  const std::vector<PlayerIcon>& PlayerIcons() const noexcept { return playerIcons; }
  bool UIInit() const noexcept { return uiInit; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SetUp();
  void BuildIcons();
  void PlaceRacers();

  Platform::Vector2 mapOrigin;
  Platform::Vector2 mapDimensions;
  std::vector<PlayerIcon> playerIcons;
  bool uiInit = false;
  bool m_pictured = true;
  const void* m_level = nullptr;  // the level whose minimap is read below
  std::optional<MinimapConfig> m_config;
  std::shared_ptr<Platform::Sprite> m_sprite;
};

}  // namespace SKV
