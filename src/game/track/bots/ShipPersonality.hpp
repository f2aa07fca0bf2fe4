/*
 * Holds the tuning values of one bot style, with defaults that make a complete style on their own.
 * The bot driver reads them every frame: the swerve, avoid and random groups shape the steering
 * angle, and the boost group decides when a boost is pressed. Many values only matter while the
 * switch beside them is on.
 */
#pragma once
// A bot's driving style: the tuning values the bot driver drives with (it holds one record).
// The ship manager's configuration holds one record per personality value, at that value's
// index.

#include <cstdint>
#include <string>

#include "platform/engine/assets/AssetLoader.hpp"

namespace SKV {

struct ShipPersonality {
  // The numbers double as indices into the configured records, so reordering or renumbering them
  // would select another style's record.
  AERORIG_NESTED_ENUM(Personality, std::int32_t, (KORRO, 0), (PELLA, 1), (DUVIK, 2), (MIRRA, 3), (TOSKA, 4),
                      (ZENNO, 5));
  // Which field distance of RaceManager::BotGetRaceDistance the catch-up aims at.
  AERORIG_NESTED_ENUM(RubberbandType, std::int32_t, (FIRST, 0), (FIRSTBLEND, 1), (FIRSTAVG, 2), (AVG, 3),
                      (LASTBLEND, 4));

  Personality Tag = Personality::KORRO;
  std::string _name;
  bool takeBoostShortcuts = false;
  bool smartBoosting = true;
  // Cosine of the widest angle between the nose and the next path point at which a boost is
  // pressed; 0.5 is 60 degrees.
  float smartBoostAlignment = 0.5f;
  bool useBoostWhenFirst = false;
  bool avoidWalls = true;
  // Seconds a wish to boost must last before it is acted on; 0 means at once.
  float boostForgetfulTime = 0.0f;
  bool boostOnLastStretch = true;
  float finalBoostDistance = 25.0f;
  bool willDefendBoosting = true;
  bool willOvertakeWithBoost = true;
  bool boostOutOfZones = true;
  float smartBoostDelay = 0.5f;
  bool avoidShips = true;
  float avoidShipRange = 2.0f;
  float avoidShipStrength = 0.4f;
  // Not in degrees but the sideways share of the direction to the other ship, from 0 to 1. At 0.7
  // ships nearly ahead or behind are left out.
  float moveAwayAngle = 0.7f;
  float moveAwayDist = 0.8f;
  float moveAwayStrength = 0.5f;
  bool aggressivelyBoost = true;
  bool boostWhenFull = true;
  bool prefersBoostingWhenThrusting = false;
  float RubberbandScale = 1.0f;
  float RubberbandDist = 2.0f;
  RubberbandType RubberbandingType = RubberbandType::FIRST;
  bool swerveOnStraights = true;
  float swervePower = 20.0f;
  // Blend from straight ahead (0) to straight sideways (1) for the wall rays. 0.55 points them
  // about 51 degrees off the nose, while the 0.35 used outside a swerve gives about 28.
  float swerveavoidWallRadius = 0.55f;
  float swerveavoidWallDistance = 2.3f;
  float swerveavoidWallBaseStrength = 0.4f;
  float swerveavoidWallMaxStrength = 0.8f;
  float swerveavoidWallSharpness = 0.75f;
  float avoidWallRadius = 0.35f;
  float avoidWallDistance = 3.0f;
  float avoidWallBaseStrength = 0.15f;
  float avoidWallMaxStrength = 0.5f;
  float avoidWallSharpness = 0.5f;
  bool doRandomActions = true;
  // Speed of the random action timer, so a higher rate means more frequent kicks. 0 turns them
  // off.
  float randomActionRate = 0.4f;
  float randomActionRateVariance = 0.8f;
  float randomActionMinAngle = 10.0f;
  float randomActionMaxAngle = 45.0f;
  float randomActionRecoverRate = 2.0f;
  bool minimumBoostTime = true;
  float minBoostTime = 20.0f;
  bool aggressivelyDefend = false;
  bool avoidBoostingShips = true;
  int Rank = 3;

  // Back to a new record's values, keeping the label, the final stretch and the
  // rubber-band distance and type.
  void ResetValues();
};
// Lists every field in declaration order. A new field has to be named here too if it is to be part
// of the asset.
AERORIG_ASSET(ShipPersonality, Tag, _name, takeBoostShortcuts, smartBoosting, smartBoostAlignment, useBoostWhenFirst,
              avoidWalls, boostForgetfulTime, boostOnLastStretch, finalBoostDistance, willDefendBoosting,
              willOvertakeWithBoost, boostOutOfZones, smartBoostDelay, avoidShips, avoidShipRange, avoidShipStrength,
              moveAwayAngle, moveAwayDist, moveAwayStrength, aggressivelyBoost, boostWhenFull,
              prefersBoostingWhenThrusting, RubberbandScale, RubberbandDist, RubberbandingType, swerveOnStraights,
              swervePower, swerveavoidWallRadius, swerveavoidWallDistance, swerveavoidWallBaseStrength,
              swerveavoidWallMaxStrength, swerveavoidWallSharpness, avoidWallRadius, avoidWallDistance,
              avoidWallBaseStrength, avoidWallMaxStrength, avoidWallSharpness, doRandomActions, randomActionRate,
              randomActionRateVariance, randomActionMinAngle, randomActionMaxAngle, randomActionRecoverRate,
              minimumBoostTime, minBoostTime, aggressivelyDefend, avoidBoostingShips, Rank);

}  // namespace SKV
