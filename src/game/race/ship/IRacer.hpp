#pragma once
// What the race reads of a racer; the networked racer implements it, so the race needs
// nothing of the networked race's own classes.

namespace SKV {

class IBotDriver;

class IRacer {
 public:
  virtual ~IRacer() = default;
  // The bot driver on the racer's object, null without one. A player's ship has one too: it
  // drives once the player has finished.
  virtual IBotDriver* RacerBotDriver() const = 0;
};

}  // namespace SKV
