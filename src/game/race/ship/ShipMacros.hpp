#pragma once
// The constants asset shared by every ship: contact bits, bank and pitch limits, zone
// constants, the count-down timer and the input flag bits. Defaults are a new asset's.

#include <cstdint>
#include <string>

#include "game/core/input/IShipInputTarget.hpp"
#include "platform/engine/assets/AssetLoader.hpp"

namespace SKV {

struct ShipMacros : ShipInputFlags {
  static constexpr const char* kAssetName = "ships/ShipMacros";

  float BOOST_INCREASE_SEC = 0.5f;
  float BOOST_DECREASE_SEC = 0.25f;
  std::int32_t MIN_SPEED_FOR_CAMERA_ZOOM = 300000000;
  float MIN_WALL_THRUST_FOR_CAMERA_ZOOM = 1.1f;
  std::uint8_t HIT_BUFFER_MASK = 1;
  std::uint8_t HIT_WALL_MASK = 2;
  std::uint8_t HIT_WALL_PENALTY_MASK = 4;
  float TIME_PENALTY = 1.0f;
  float HIT_WALL_DELAY = 0.12f;
  float HIT_SHIP_DELAY = 1.0f;
  float BOOST_TIMER_SCALE = 0.25f;
  float BANK_CRASH_ANGLE = -60.0f;
  float BANK_MAX_ANGLE = 60.0f;
  float SWAP_SPEED_INCREASE = 6.0f;
  float BANK_GOING_UP_SPEED = 36.0f;
  float BANK_GOING_DOWN_SPEED = 36.0f;
  float BANK_GOING_HIGH_SPEED = 120.0f;
  float BANK_VAR2_SCALE = 90.0f;
  float BANK_TARGET_SNAP = 1.0f;
  float PITCH_CRASH_ANGLE = 60.0f;
  float PITCH_MAX_ANGLE = 45.0f;
  float PITCH_MAX_ACCEL = 12.0f;
  float PITCH_INCREASE = 1.5f;
  float PITCH_DECREASE = 1.5f;
  float PITCH_DECAY = 0.6f;
  float PITCH_VAR4_SCALE = 10.0f;
  float DECREMENT_PITCH_THRUST = 2.4f;
  float INCREMENT_PITCH_THRUST = 1.2f;
  float SPONGE_DAMPENING = 0.5f;
  float MAX_SPONGE_THRUST_BACK = 6.0f;
  float AI_COLLIDED_DELAY = 2.0f;
  float ALPHA_SPEED = 16.0f;
  std::int32_t MAX_NUM_THRUSTICLES = 50;
  std::int32_t MAX_NUM_TEXTINFO = 5;
  std::int32_t MAX_NUM_BOOSTERS = 8;
  float NUMBER_OF_PLAYER_COLOURS = 4.0f;
  float SHIP_COUNT_DOWN_TIMER = 2.99f;
  float SHIP_COUNT_DOWN_SCALE = 2.0f;

  // The flag bits as ship input reads them (the asset's own fields, held in the base).
  const ShipInputFlags& InputFlags() const noexcept { return *this; }

  // Takes the characters of text up to the first tab or comma (double quotes dropped),
  // removes them and their delimiter from text, and returns them.
  static std::string GET_FLOAT_DATA(std::string& text);
};
AERORIG_ASSET(ShipMacros, BOOST_INCREASE_SEC, BOOST_DECREASE_SEC, MIN_SPEED_FOR_CAMERA_ZOOM,
              MIN_WALL_THRUST_FOR_CAMERA_ZOOM, HIT_BUFFER_MASK, HIT_WALL_MASK, HIT_WALL_PENALTY_MASK,
              TIME_PENALTY, HIT_WALL_DELAY, HIT_SHIP_DELAY, BOOST_TIMER_SCALE, BANK_CRASH_ANGLE,
              BANK_MAX_ANGLE, SWAP_SPEED_INCREASE, BANK_GOING_UP_SPEED, BANK_GOING_DOWN_SPEED,
              BANK_GOING_HIGH_SPEED, BANK_VAR2_SCALE, BANK_TARGET_SNAP, PITCH_CRASH_ANGLE, PITCH_MAX_ANGLE,
              PITCH_MAX_ACCEL, PITCH_INCREASE, PITCH_DECREASE, PITCH_DECAY, PITCH_VAR4_SCALE,
              DECREMENT_PITCH_THRUST, INCREMENT_PITCH_THRUST, SPONGE_DAMPENING, MAX_SPONGE_THRUST_BACK,
              AI_COLLIDED_DELAY, ALPHA_SPEED, MAX_NUM_THRUSTICLES, MAX_NUM_TEXTINFO, MAX_NUM_BOOSTERS,
              NUMBER_OF_PLAYER_COLOURS, SHIP_COUNT_DOWN_TIMER, SHIP_COUNT_DOWN_SCALE, LEFT_BOOST, RIGHT_BOOST,
              BOTH_BOOST, ANALOGUE_BOOST, BOOST_DOWN, LEFT_DOWN, RIGHT_DOWN, LEFT_STICK, RIGHT_STICK);

}  // namespace SKV
