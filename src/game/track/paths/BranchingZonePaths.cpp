/*
 * Switches each path to one live zone and moves it on by one zone per UpdateZone call. Start
 * settles the opening index, a random one where asked, and UpdateZone advances it. Both leave the
 * switching to ActivateNewZone, which checks the index before using it.
 */
#include "game/track/paths/BranchingZonePaths.hpp"

#include <string>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/math/Random.hpp"

namespace SKV {

void Branching_Path::ActivateNewZone() {
  // Every zone goes off first, so the chosen one is switched off and on again even if it was live.
  for (const auto& zone : zones)
    if (Platform::GameObject* object = zone.Get()) object->SetActive(false);
  if (startingZone < 0 || static_cast<std::size_t>(startingZone) >= zones.size()) {
    Platform::Console::LogWarning("[BranchingZonePaths] No zone at index " + std::to_string(startingZone));
    return;
  }
  if (Platform::GameObject* live = zones[static_cast<std::size_t>(startingZone)].Get()) live->SetActive(true);
}

void BranchingZonePaths::Start() {
  for (Branching_Path& path : paths) {
    if (path.isRandom && !path.zones.empty())
      path.startingZone = Platform::Random::Range(0, static_cast<int>(path.zones.size()));
    path.ActivateNewZone();
  }
}

void BranchingZonePaths::UpdateZone() {
  for (Branching_Path& path : paths) {
    Platform::Console::Log("Initial starting zone: " + std::to_string(path.startingZone) +
                               ", zones: " + std::to_string(path.zones.size()),
                           this);
    const int count = static_cast<int>(path.zones.size());
    // With three zones the index runs 0, 1, 2, 0; an empty list gives 0, which ActivateNewZone
    // then reports.
    path.startingZone = count > 0 && path.startingZone + 1 < count ? path.startingZone + 1 : 0;
    path.ActivateNewZone();
    Platform::Console::Log("Updated starting zone: " + std::to_string(path.startingZone), this);
  }
}

}  // namespace SKV
