#pragma once
// The cosmetic catalogue's item values: pilots, ships, trails and emotes.

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace SKV {

struct CharacterItem {
  AERORIG_NESTED_ENUM(CHARACTER, std::int32_t, (PELLOW, 0), (ODILE, 1), (KORVATH, 2), (LINNET, 3), (MORWICK, 4),
                      (HOLLIS, 5), (ROBO_PELLOW, 6), (KING_VESPERO, 7), (GLASSES_HOLLIS, 8), (MASKED_HOLLIS, 9),
                      (SAFETY_HOLLIS, 10), (TOTAL_CHARACTERS, 11));

  int EstimateItemValue = 0;
  // The pilot figure seated on a racer's ship, and the one of the garage and menu displays.
  Platform::Template RaceTemplate;
  Platform::Template MenuTemplate;
};

struct ShipItem {
  AERORIG_NESTED_ENUM(SHIP, std::int32_t, (AERORIG, 0), (BIRD, 1), (GRAVITY, 2), (TELEPORTER, 3), (UFO, 4),
                      (TRAMPLER, 5), (FLUFFTON, 6), (TURBINE, 7), (GRAPPLER, 8), (AERORIG_METAL, 9), (BIRD_METAL, 10),
                      (GRAVITY_METAL, 11), (TELEPORTER_METAL, 12), (UFO_METAL, 13), (TRAMPLER_METAL, 14),
                      (FLUFFTON_METAL, 15), (TURBINE_METAL, 16), (GRAPPLER_METAL, 17), (AERORIG_GOLD, 18),
                      (BIRD_GOLD, 19), (GRAVITY_GOLD, 20), (TELEPORTER_GOLD, 21), (UFO_GOLD, 22), (TRAMPLER_GOLD, 23),
                      (FLUFFTON_GOLD, 24), (TURBINE_GOLD, 25), (GRAPPLER_GOLD, 26), (TOTAL_SHIPS, 27));

  // A model's catalogue record as the race reads it: how strongly the model banks (x 30
  // degrees).
  float RotationFactor = 1.0f;
  // What the item is reckoned to be worth, in tokens.
  int EstimateItemValue = 0;
  // The race model, built under a racer's visuals root.
  Platform::Template VisualTemplate;
};

struct TrailItem {
  AERORIG_NESTED_ENUM(TRAIL, std::int32_t, (RED, 0), (PURPLE, 1), (BLUE_LT, 2), (BLUE_DK, 3), (ORANGE, 4),
                      (YELLOW, 5), (BRONZE, 6), (TEAL, 7), (RAINBOW, 8), (GALAXY, 9), (DARKRED, 10), (LAVA, 11),
                      (PRISMATIC, 12), (PINK, 13), (MAROON, 14), (GREEN, 15), (TOTAL_TRAILS, 16));

  // The trail object a ship visual puts behind each booster.
  Platform::Template VisualTemplate;
  int EstimateItemValue = 0;
};

struct EmoteItem {
  AERORIG_NESTED_ENUM(EMOTE, std::int32_t, (None, -1), (PellowAngry, 0), (PellowCrying, 1), (PellowShocked, 2),
                      (PellowSunglasses, 3), (PellowWorried, 4), (RobotArgh, 5), (RobotChill, 6), (RobotCrazy, 7),
                      (RobotGG, 8), (RobotLike, 9), (RobotSorry, 10), (RobotWellPlayed, 11), (RobotWow, 12),
                      (EndOfEmotes, 13));
  AERORIG_NESTED_ENUM(CATEGORY, std::int32_t, (Anger, 0), (Sad, 1), (Surprise, 2), (Taunt, 3), (Happy, 4),
                      (Encourage, 5));
};

}  // namespace SKV
