#pragma once
// `aerorig snapshot --track NAME [--at SECONDS] --out FILE.png`: one picture of an offline
// race on the track (RacePicture), the race run quietly up to that moment. SECONDS is the
// game time as `aerorig race` stamps its lines; without it the picture is taken as the
// race starts. Returns the exit code: 1 for an unknown track, a file that cannot be
// written or a race over before the moment.

#include <string>

namespace Aerorig {

struct SnapshotArgs {
  std::string track;
  std::string out;
  float at = -1.0f;  // below zero: as the race starts
};

int RunSnapshot(const SnapshotArgs& args);

}  // namespace Aerorig
