#pragma once
// The cosmetic catalogue's items: pilots, ships, trails and emotes. One record per item, made
// with the catalogue; its enumeration value is its key, which the equipped set stores, the
// network sends and the garage's tiles carry.

#include <cstdint>
#include <memory>
#include <string>

#include "game/core/managers/LocalizationLookUp.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace Platform {
class Sprite;
}

namespace SKV {

// What every item of the catalogue has, whatever its kind.
struct UnlockItemBase {
  AERORIG_NESTED_ENUM(ItemRarity, std::int32_t, (Common, 0), (Rare, 1), (Legendary, 2));
  // None: always owned; the others: owned only while the services inventory holds the item.
  AERORIG_NESTED_ENUM(UnlockRequirement, std::int32_t, (None, 0), (QLARC, 1), (PACK, 2), (REGISTER, 3));

  virtual ~UnlockItemBase() = default;

  // The record's own name, as the logs call it.
  std::string name;
  // The name of the display name's localisation term; shown as it stands when no table has
  // the term.
  std::string itemName;
  std::string description;
  // The item's id in the services inventory.
  std::string tessarineItemID;
  // An unused item takes no part in the bots' random picks or the locked-item count.
  bool isUsed = true;
  bool inBeta = false;
  bool inEditor = false;
  // Whether the player may use the item now; the unlock loading rewrites it.
  bool unlocked = true;
  UnlockRequirement unlockRequirement = UnlockRequirement::PACK;
  ItemRarity rarity = ItemRarity::Common;
  // What the item is reckoned to be worth, in tokens; the bots' made-up statistics count it.
  std::int32_t EstimateItemValue = 500;
  // The item's visual (the trail object for trails).
  Platform::Template model;
  // The item's picture on tiles, in the reward popup, the reveal and the emote feed.
  std::shared_ptr<Platform::Sprite> render;

  virtual bool ItemIsUnlocked() const { return unlocked; }
  // The display name in the player's language.
  virtual std::string GetName() const { return LocalizationLookUp::Find(itemName).value_or(itemName); }
  virtual const Platform::Template& GetMenuModel() const { return model; }
};

struct CharacterItem : UnlockItemBase {
  AERORIG_NESTED_ENUM(CHARACTER, std::int32_t, (PELLOW, 0), (ODILE, 1), (KORVATH, 2), (LINNET, 3), (MORWICK, 4),
                      (HOLLIS, 5), (ROBO_PELLOW, 6), (KING_VESPERO, 7), (GLASSES_HOLLIS, 8), (MASKED_HOLLIS, 9),
                      (SAFETY_HOLLIS, 10), (TOTAL_CHARACTERS, 11));

  CHARACTER type = CHARACTER::PELLOW;
  // The pilot figure seated on a racer's ship, and the one of the garage and menu displays.
  Platform::Template RaceTemplate;
  Platform::Template MenuTemplate;
  std::shared_ptr<Platform::Sprite> icon;

  const Platform::Template& GetMenuModel() const override { return MenuTemplate; }
};

struct ShipItem : UnlockItemBase {
  AERORIG_NESTED_ENUM(SHIP, std::int32_t, (AERORIG, 0), (BIRD, 1), (GRAVITY, 2), (TELEPORTER, 3), (UFO, 4),
                      (TRAMPLER, 5), (FLUFFTON, 6), (TURBINE, 7), (GRAPPLER, 8), (AERORIG_METAL, 9), (BIRD_METAL, 10),
                      (GRAVITY_METAL, 11), (TELEPORTER_METAL, 12), (UFO_METAL, 13), (TRAMPLER_METAL, 14),
                      (FLUFFTON_METAL, 15), (TURBINE_METAL, 16), (GRAPPLER_METAL, 17), (AERORIG_GOLD, 18),
                      (BIRD_GOLD, 19), (GRAVITY_GOLD, 20), (TELEPORTER_GOLD, 21), (UFO_GOLD, 22), (TRAMPLER_GOLD, 23),
                      (FLUFFTON_GOLD, 24), (TURBINE_GOLD, 25), (GRAPPLER_GOLD, 26), (TOTAL_SHIPS, 27));

  SHIP type = SHIP::AERORIG;
  // The menu ship of the garage and the hub.
  Platform::Template hiDefModel;
  bool IsGold = false;
  bool isMetal = false;
  // How strongly the model banks (x 30 degrees).
  float RotationFactor = 1.0f;
  float FlameScaleFactor = 1.0f;
  // The race model, built under a racer's visuals root.
  Platform::Template VisualTemplate;

  const Platform::Template& GetMenuModel() const override { return hiDefModel; }
};

struct TrailItem : UnlockItemBase {
  AERORIG_NESTED_ENUM(TRAIL, std::int32_t, (RED, 0), (PURPLE, 1), (BLUE_LT, 2), (BLUE_DK, 3), (ORANGE, 4),
                      (YELLOW, 5), (BRONZE, 6), (TEAL, 7), (RAINBOW, 8), (GALAXY, 9), (DARKRED, 10), (LAVA, 11),
                      (PRISMATIC, 12), (PINK, 13), (MAROON, 14), (GREEN, 15), (TOTAL_TRAILS, 16));

  TRAIL type = TRAIL::RED;
  // The trail object a ship visual puts behind each booster, in races and menus alike.
  Platform::Template VisualTemplate;

  const Platform::Template& GetMenuModel() const override { return VisualTemplate; }
};

struct EmoteItem : UnlockItemBase {
  AERORIG_NESTED_ENUM(EMOTE, std::int32_t, (None, -1), (PellowAngry, 0), (PellowCrying, 1), (PellowShocked, 2),
                      (PellowSunglasses, 3), (PellowWorried, 4), (RobotArgh, 5), (RobotChill, 6), (RobotCrazy, 7),
                      (RobotGG, 8), (RobotLike, 9), (RobotSorry, 10), (RobotWellPlayed, 11), (RobotWow, 12),
                      (EndOfEmotes, 13));
  AERORIG_NESTED_ENUM(CATEGORY, std::int32_t, (Anger, 0), (Sad, 1), (Surprise, 2), (Taunt, 3), (Happy, 4),
                      (Encourage, 5));

  EMOTE type = EMOTE::None;
  CATEGORY category = CATEGORY::Anger;
};

}  // namespace SKV
