#pragma once
// `aerorig snapshot --track NAME [--at SECONDS] --out FILE.png`: one picture of an offline
// race on the track (RacePicture), the race run quietly up to that moment. SECONDS is the
// game time as `aerorig race` stamps its lines; without it the picture is taken as the
// race starts. Returns the exit code: 1 for an unknown track, a file that cannot be
// written or a race over before the moment; 2 for a malformed command.

namespace Aerorig {

int RunSnapshot(int argc, char** argv);

}  // namespace Aerorig
