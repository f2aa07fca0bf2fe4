#pragma once
// The camera rig of the local player's ship as the game-flow states drive it: the lobby's
// pans over the track, the countdown's shots, the chase view once racing, and the
// spectator views after the finish. The rig itself lives with the race's presentation.

#include <cstdint>

namespace SKV {
class INetworkedShip;
}

namespace SKV::Managers {

class IRaceCamera {
 public:
  virtual ~IRaceCamera() = default;

  // Cuts to the track's next pan point and drifts from it (the first call starts panning).
  virtual void ChoosePanNode() = 0;
  // The start countdown's shots, by the seconds left; the chase view from the last second.
  virtual void PanStartingCamera(float secondsLeft) = 0;
  virtual void StopPanning() = 0;
  virtual bool Panning() const = 0;

  // Watches the racer; none leaves the camera holding still.
  virtual void Spectate(INetworkedShip* racer) = 0;
  virtual void StopSpectating() = 0;
  // With `switchTo`, watches the loaded racer at the index (none when it is out of range);
  // without, stops spectating.
  virtual void SwitchToSpectateCamera(std::int32_t index, bool switchTo) = 0;
  // Whether the view changes by itself every few seconds.
  virtual void SetAutoChangeSpectate(bool automatic) = 0;
  virtual bool IsSpectating() const = 0;
  // The racer watched; null when none or when it has gone.
  virtual INetworkedShip* SpectatedShip() const = 0;
  // Seconds of rumble left (0 stops it).
  virtual void SetRumble(float seconds) = 0;
  // Puts the chase view behind the watched ship, at once when `snap`.
  virtual void Update3PCamera(bool snap) {}
};

}  // namespace SKV::Managers
