/*
 * Runs an offline race until the asked moment, writes one frame of it as a PNG and turns the
 * outcome into an exit code. The output path is checked first, then a callback run after the
 * race's frames waits, draws and saves. It shares its outcome with RunSnapshot through captured
 * locals, which are read once the race returns.
 */
#include "race/SnapshotCommand.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "race/RaceCommand.hpp"
#include "race/RacePicture.hpp"
#include "race/RaceSetup.hpp"
#include "race/RaceSnapshots.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "platform/engine/core/Time.hpp"

namespace Aerorig {

namespace {

int Fail(const std::string& problem) {
  std::fprintf(stderr, "aerorig snapshot: %s\n", problem.c_str());
  return 1;
}

bool RaceStarted() {
  const auto* states = SKV::GameManager::StateManager();
  return states && states->IsInState(SKV::EGameplayState::Play);
}

}  // namespace

int RunSnapshot(const SnapshotArgs& args) {
  RaceOptions options;
  const std::string& track = args.track;
  const std::string& out = args.out;
  const float at = args.at;
  if (!RaceSetup::IsTrack(track)) return Fail("unknown track \"" + track + "\": one of oval, circuit, sbends, narrows");
  // The file's folder is checked before the race is run for it.
  const std::filesystem::path path(out);
  // A bare name such as "a.png" has an empty parent path, so the current folder is checked
  // instead.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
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
    // The small margin absorbs float rounding: with at = 2.0, a frame at 1.99995 s already counts.
    if (at >= 0.0f ? now + 1e-4f < at : !RaceStarted()) return true;
    const Platform::PictureImage* drawn = picture.Draw();
    if (!drawn) return true;  // nothing to see yet: the next frame
    taken = drawn->WritePng(path, &error);
    takenAt = now;
    return false;
  };
  const RaceResult result = RunOfflineRace(options, nullptr);
  if (!result.failure.empty()) return Fail(result.failure);
  // Checked before taken, so a failed write reports its own reason and not that the race ended
  // early.
  if (!error.empty()) return Fail(error);
  if (!taken) return Fail("the race was over before " + RaceSetup::Seconds(at) + " s");
  std::printf("picture: %s at %s s\n", out.c_str(), RaceSetup::Seconds(takenAt).c_str());
  return 0;
}

}  // namespace Aerorig
