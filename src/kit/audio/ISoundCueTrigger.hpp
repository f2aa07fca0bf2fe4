#pragma once
// What the game asks of a sound cue trigger: a sound bound to an object, played and stopped
// on request (the track zones' looping sounds).

namespace Tessarine::Audio {

class ISoundCueTrigger {
 public:
  virtual ~ISoundCueTrigger() = default;

  // Plays the cue through the trigger.
  virtual void Play() = 0;
  // Stops what the trigger last started, if it still plays.
  virtual void Stop() = 0;
};

}  // namespace Tessarine::Audio
