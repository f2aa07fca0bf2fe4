#pragma once
// What the game flow asks of the highlight recorder: the race's recent-game video, which a
// new race forgets.

#include <optional>
#include <string>

#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

class IRecordingManager {
 public:
  static constexpr EManagers kManagerSlot = EManagers::RecordingManager;
  virtual ~IRecordingManager() = default;

  // Base name (no extension) of the current race's recent-game video; none until made.
  virtual const std::optional<std::string>& MostRecentHighlightFileName() const = 0;
  virtual void SetMostRecentHighlightFileName(std::optional<std::string> name) = 0;
};

}  // namespace SKV::Managers
