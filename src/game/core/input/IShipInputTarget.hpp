#pragma once
// What ship input needs of the ship it steers. The race simulation's ship implements it on
// the same object as its ShipInput, which finds it with GetComponent; the core never sees
// the ship itself.

#include <cstdint>

namespace SKV {

// The flag bits of the two bytes the ship reads. They are fields of the ship constants
// asset, set in the editor; these are a new asset's values, which the game relies on.
struct ShipInputFlags {
  // Boost flags.
  std::uint8_t LEFT_BOOST = 1;
  std::uint8_t RIGHT_BOOST = 2;
  std::uint8_t BOTH_BOOST = 4;
  std::uint8_t ANALOGUE_BOOST = 32;
  // Input flags.
  std::uint8_t BOOST_DOWN = 1;
  std::uint8_t LEFT_DOWN = 2;
  std::uint8_t RIGHT_DOWN = 4;
  std::uint8_t LEFT_STICK = 8;
  std::uint8_t RIGHT_STICK = 16;
};

class IShipInputTarget {
 public:
  virtual ~IShipInputTarget() = default;

  // Input is ignored while set.
  virtual bool IsPaused() const = 0;
  // A bot drives the ship.
  virtual bool IsAIDriven() const = 0;
  // The analogue steering value from a gamepad stick (negative to the left).
  virtual void SetAnalogueValue(float value) = 0;
  // The bits in use; the ship passes those of its constants asset.
  virtual const ShipInputFlags& InputFlags() const {
    static const ShipInputFlags defaults;
    return defaults;
  }
};

}  // namespace SKV
