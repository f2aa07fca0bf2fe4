/*
 * Runs an offline race and saves one picture of it as a PNG. Arguments and the output path are
 * checked first; then a callback, run after each frame, waits for the wanted moment, draws, writes
 * and ends the race. The callback leaves its outcome in local variables, which RunSnapshot reads
 * once RunOfflineRace has returned.
 */
#include "SnapshotCommand.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "RaceCommand.hpp"
#include "RacePicture.hpp"
#include "RaceSetup.hpp"
#include "RaceSnapshots.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "platform/engine/core/Time.hpp"

namespace Aerorig {

namespace {

constexpr const char* kUsage = "usage: aerorig snapshot --track NAME [--at SECONDS] --out FILE.png\n";

int Usage(const char* problem) {
  if (problem) std::fprintf(stderr, "aerorig snapshot: %s\n", problem);
  std::fputs(kUsage, stderr);
  return 2;
}

int Fail(const std::string& problem) {
  std::fprintf(stderr, "aerorig snapshot: %s\n", problem.c_str());
  return 1;
}

// With no state manager yet the race counts as not started, so early frames can ask freely.
bool RaceStarted() {
  const auto* states = SKV::GameManager::StateManager();
  return states && states->IsInState(SKV::EGameplayState::Play);
}

}  // namespace

int RunSnapshot(int argc, char** argv) {
  RaceOptions options;
  std::string track, out;
  float at = -1.0f;  // below zero: as the race starts
  for (int i = 0; i < argc; ++i) {
    const char* arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!value) return Usage((std::string(arg) + " needs a value").c_str());
    if (std::strcmp(arg, "--track") == 0) {
      track = value;
    } else if (std::strcmp(arg, "--at") == 0) {
      if (!RaceSnapshots::ParseSeconds(value, 0.0f, 900.0f, at)) return Usage("--at takes seconds from 0 to 900");
    } else if (std::strcmp(arg, "--out") == 0) {
      out = value;
    } else {
      return Usage(("unknown option " + std::string(arg)).c_str());
    }
    ++i;
  }
  if (track.empty() || out.empty()) return Usage("--track and --out are needed");
  // The names in the message are written by hand, so a track added to kTracks has to be added here
  // as well.
  if (!RaceSetup::IsTrack(track)) return Fail("unknown track \"" + track + "\": one of oval, circuit, sbends, narrows");
  // The file's folder is checked before the race is run for it.
  const std::filesystem::path path(out);
  // A bare "shot.png" has no parent path, so the current folder is checked instead.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  // Creating a file needs both write and search permission on its folder; a folder that does not
  // exist fails here too, with errno giving the reason.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return Fail("cannot write " + out + ": " + std::strerror(errno));
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return Fail("cannot write " + out + ": it is a folder");

  options.track = track;
  RacePicture picture;
  bool taken = false;
  std::string error;
  float takenAt = 0.0f;
  options.afterFrame = [&] {
    const float now = Platform::Time::time();
    // The small margin absorbs rounding in the summed frame times: for 2 s, a frame at 1.99995 is
    // taken instead of the one after it.
    if (at >= 0.0f ? now + 1e-4f < at : !RaceStarted()) return true;
    const Platform::PictureImage* drawn = picture.Draw();
    if (!drawn) return true;  // nothing to see yet: the next frame
    // A failed write also ends the race; its reason stays in error and is reported below.
    taken = drawn->WritePng(path, &error);
    takenAt = now;
    return false;
  };
  const RaceResult result = RunOfflineRace(options, nullptr);
  // A failed race is reported first, then a failed write, and only then a moment that never came.
  if (!result.failure.empty()) return Fail(result.failure);
  if (!error.empty()) return Fail(error);
  if (!taken) return Fail("the race was over before " + RaceSetup::Seconds(at) + " s");
  std::printf("picture: %s at %s s\n", out.c_str(), RaceSetup::Seconds(takenAt).c_str());
  return 0;
}

}  // namespace Aerorig
