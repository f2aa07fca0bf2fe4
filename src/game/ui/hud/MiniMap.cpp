/*
 * Keeps the minimap picture and its racer icons in step with the current level and the loaded
 * ships. Update notices a level change, reads that level's configuration and waits for the race
 * rules before SetUp shows the picture and builds the icons. From the next frame on, PlaceRacers
 * runs while the picture is enabled, rebuilding the icons if the ship count changed. Each icon
 * finds its ship by index in the ship manager's list, so icons hold no ship of their own.
 */
#include "game/ui/hud/MiniMap.hpp"

#include <cmath>
#include <string>

#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/track/levels/LevelManager.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/presentation/effects/Pictures.hpp"
#include "game/ui/hud/MiniMapIcon.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/core/Time.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV {

using Platform::Mathf;

// Read once here; when false, icons are still shown, hidden and sized, but their positions are not
// worked out.
void MiniMap::Awake() { m_pictured = Pictures::Taken(); }

void MiniMap::Update() {
  const auto* levels = GameManager::Get<Managers::LevelManager>();
  const LevelConfig* level = levels ? levels->CurrentLevel() : nullptr;
  if (!level) return;
  // The pointer serves only to tell levels apart. Clearing uiInit makes the picture and icons be
  // set up again for the new level.
  if (level != m_level) {
    m_level = level;
    m_config = MinimapConfig::Of(*level);
    m_sprite = m_config ? MinimapConfig::SpriteOf(m_config->Sprite) : nullptr;
    uiInit = false;
  }
  if (!m_config) return;
  const auto* races = GameManager::Get<Managers::RaceManager>();
  const bool hasRules = races && races->Rules();
  Platform::UI::Image* picture = miniMapImage.Get();
  // A picture showing some other sprite also triggers a new set-up, but only once the rules exist.
  if (picture && picture->sprite() != m_sprite && hasRules) uiInit = false;
  if (!uiInit) {
    if (hasRules) SetUp();
    return;
  }
  if (picture && picture->enabled()) PlaceRacers();
}

void MiniMap::SetUp() {
  Platform::UI::Image* picture = miniMapImage.Get();
  if (picture) {
    picture->SetEnabled(true);
    picture->SetSprite(m_sprite);
  }
  if (!picture || !m_sprite) {
    // Without a sprite the picture stays disabled, which keeps Update from calling PlaceRacers,
    // where the sprite is used unchecked. uiInit is still set, so this is not retried every frame.
    if (picture) picture->SetEnabled(false);
  } else {
    picture->SetPreserveAspect(true);
    BuildIcons();
  }
  uiInit = true;
}

void MiniMap::BuildIcons() {
  // Every child of this transform is removed, so nothing but icons should be parented here.
  // Counting down keeps the remaining indices valid whether or not a child leaves at once.
  for (int i = transform().childCount() - 1; i >= 0; --i) Platform::Object::Destroy(transform().GetChild(i).gameObject());
  playerIcons.clear();
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  if (!ships || !iconTemplate) return;
  // Entries are stored from the last ship to the first: three ships give 2, 1, 0. PlaceRacers
  // walks them in reverse and so meets ship 0 first.
  for (int i = static_cast<int>(ships->LoadedShips.size()) - 1; i >= 0; --i) {
    Platform::GameObject* object = Platform::Object::Instantiate(iconTemplate, &transform(), false);
    if (!object) continue;
    object->SetName("MiniMap_Icon_" + std::to_string(i));
    object->transform().SetLocalScale(Platform::Vector3::one);
    playerIcons.push_back({object->GetComponent<MiniMapIcon>(), i, false});
  }
}

void MiniMap::PlaceRacers() {
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  if (!ships) return;
  int liveChildren = 0;
  // Icons awaiting destruction still count as children, so they are left out; otherwise a rebuild
  // could look like a wrong count and set off another.
  for (int i = 0; i < transform().childCount(); ++i)
    if (!transform().GetChild(i).IsDestroyPending()) ++liveChildren;
  if (liveChildren != static_cast<int>(ships->LoadedShips.size())) BuildIcons();
  mapOrigin = m_config->Origin;
  mapDimensions = m_config->Dimensions;

  const auto* network = GameManager::Get<Managers::INetworkManager>();
  const bool offline = !network || !network->IsNetworked();
  const auto* states = GameManager::StateManager();
  const bool ready = states && states->InReadyState();
  Platform::UI::Image* picture = miniMapImage.Get();
  // The picture is used without a null check because Update calls this only for an existing,
  // enabled picture.
  const Platform::Rect rect = picture->rectTransform().rect();
  const Platform::Vector2 spriteSize{m_sprite->rect().width, m_sprite->rect().height};
  const Quillarc::QuillarcSdk* services = Quillarc::QuillarcSdk::Instance();
  const NetworkedShip* player = ships->m_playerShip.Get();
  const float dt = Platform::Time::deltaTime();

  for (auto entry = playerIcons.rbegin(); entry != playerIcons.rend(); ++entry) {
    MiniMapIcon* icon = entry->icon.Get();
    const auto index = static_cast<std::size_t>(entry->shipIndex);
    const NetworkedShip* ship = index < ships->LoadedShips.size() ? ships->LoadedShips[index].Get() : nullptr;
    if (!icon || !ship) continue;
    Platform::GameObject& object = icon->gameObject();
    // Offline, every ship is shown. In a networked game a ship must have spawned, be racing or in
    // the ready state, and be neither finished nor spectating.
    const bool shown = offline || ((ship->LevelStarted || ready) && !ship->localInSpectatorMode &&
                                   !ship->LevelIsFinished && !ship->SpectatorDidntRace && ship->HasSpawned);
    if (!shown) {
      if (object.activeSelf()) object.SetActive(false);
      // Makes the icon jump to its ship's place when it reappears rather than glide from where it
      // was hidden.
      entry->initialised = false;
    } else if (!object.activeSelf()) {
      object.SetActive(true);
    }
    // Where an icon stands on the map is only seen.
    if (shown && m_pictured) {
      float w, h;
      // Works out the drawn size of the picture, whose aspect is preserved: a long map fills the
      // width, others the height. A rectangle 200 wide with a 100 by 50 sprite gives 200 by 100.
      if (m_config->IsLong) {
        w = rect.width;
        h = spriteSize.x > 0.0f ? w * spriteSize.y / spriteSize.x : 0.0f;
      } else {
        h = rect.height;
        w = spriteSize.y > 0.0f ? h * spriteSize.x / spriteSize.y : 0.0f;
      }
      const Platform::Vector3 position = ship->transform().position();
      // With w = 200, an origin of 100 and a dimension of 400, a ship at 250.7 is 150 whole units
      // away, so x = 200 * 0.375 = 75. A zero dimension gives 0 instead of dividing by it.
      const float x = mapDimensions.x != 0.0f
                          ? w * Mathf::Clamp01(std::floor(std::abs(position.x - mapOrigin.x)) / mapDimensions.x)
                          : 0.0f;
      // The map's y axis follows world z, so the origin's y is compared with the ship's z.
      const float y = mapDimensions.y != 0.0f
                          ? h * Mathf::Clamp01(std::floor(std::abs(position.z - mapOrigin.y)) / mapDimensions.y)
                          : 0.0f;
      const Platform::Vector3 target{x, y, 0.0f};
      Platform::Transform& t = object.transform();
      if (!entry->initialised) {
        t.SetLocalPosition(target);
        entry->initialised = true;
      } else {
        const Platform::Vector3 current = t.localPosition();
        // Covers only a dt-sized share of the remaining way each frame, which smooths out the
        // whole-unit steps.
        t.SetLocalPosition(current + (target - current) * Mathf::Clamp01(dt));
      }
    }
    icon->SetConfiguration(ship == player ? MiniMapIcon::Configuration::Big : MiniMapIcon::Configuration::Small);
    if (services && icon->m_iconImage && icon->m_iconImage->sprite() != ship->QlarcAvatar)
      icon->SetIconImageSprite(std::const_pointer_cast<Platform::Sprite>(ship->QlarcAvatar));
  }
}

}  // namespace SKV
