#pragma once
// What the race reads of and asks of the bot driving a racer's ship: the rubber-band values
// its catch-up assists scale by, and how much it wants each booster cut.

#include <cstdint>

namespace SKV {

class IBotDriver {
 public:
  virtual ~IBotDriver() = default;
  // Which field distance of the race manager the catch-up aims at (a rubber-band type).
  virtual std::int32_t RubberbandTarget() const = 0;
  // The span of race distance the catch-up is spread over, in race distance scales.
  virtual float RubberbandSpan() const = 0;
  virtual float RubberbandStrength() const = 0;
  // 0 to 1: how much the driver wants each side's booster cut.
  virtual float LeftBoosterCut() const = 0;
  virtual float RightBoosterCut() const = 0;

  // Starts from the defaults and applies the personality's configured record.
  virtual void ChoosePersonality(std::int32_t personality) = 0;
  // Clamped to the track's AI paths; nothing without them.
  virtual void SetPath(std::int32_t index) = 0;
};

}  // namespace SKV
