#pragma once
// `aerorig race ... --snapshots DIR [--every SECONDS]`: numbered pictures of the race
// (RacePicture) written into DIR while it runs: one every SECONDS of game time once there
// is something to see, and one more at the moment the placement screen shows the place
// and the results screen its table (the race between devices has both; offline the race
// goes straight to its results). Files are DIR/frame-0001.png, frame-0002.png, ...; the screens' own
// carry their name too (frame-0042-placement.png, frame-0043-results.png). The podium is
// pictured through the interface camera once its ships stand on it (frame-0044-podium.png), and
// the garage from the place its stand is seen from once it shows its tiles and a ship on the
// stand (frame-0005-garage.png), the sharing popup once its QR code shows at full size
// (frame-0006-qrcode.png), and the voice chat overlay once it shows whole with someone
// else in the call (frame-0007-voice.png). Each opening of the season pass screen is pictured once its
// track has filled and its bar has played what its queued triggers had (frame-0012-seasonpass.png),
// each post-race experience toast once its banner rests (frame-0031-toast.png), the results'
// highlight once its panel has slid in and plays the race's video (frame-0030-highlight.png),
// and the inbox once a post shows in its view beside the list (frame-0036-inbox.png).

#include <filesystem>
#include <memory>
#include <string>

#include "race/RacePicture.hpp"

namespace Aerorig {

// What `--snapshots DIR [--every SECONDS]` asked for; no folder: no pictures.
struct SnapshotsRequest {
  static constexpr float kDefaultEvery = 1.0f;
  std::filesystem::path folder;
  float every = kDefaultEvery;
};

class RaceSnapshots {
 public:
  static constexpr float kDefaultEvery = SnapshotsRequest::kDefaultEvery;

  // Makes the folder when missing, but not the folders above it: a mistyped path makes no
  // tree. Null, with the reason, when it cannot be written into.
  static std::unique_ptr<RaceSnapshots> Open(const std::filesystem::path& folder, float every, std::string& error);
  // The request's pictures, or null when it asks for none. A folder that cannot be written
  // into is told on standard error after `command: ` and sets `failed`.
  static std::unique_ptr<RaceSnapshots> Open(const SnapshotsRequest& request, const char* command, bool& failed);

  // Once a frame, after the engine ran. False once a picture could not be written; the
  // reason is error().
  bool AfterFrame();

  int written() const noexcept { return m_count; }
  const std::string& error() const noexcept { return m_error; }
  const std::filesystem::path& folder() const noexcept { return m_folder; }

 private:
  RaceSnapshots(std::filesystem::path folder, float every) : m_folder(std::move(folder)), m_every(every) {}
  bool Write(const char* moment);
  bool Write(const Platform::PictureImage& picture, const char* moment);

  std::filesystem::path m_folder;
  float m_every;
  float m_next = 0.0f;  // game time of the next timed picture
  int m_count = 0;
  bool m_placementSeen = false;
  bool m_resultsSeen = false;
  bool m_podiumSeen = false;
  bool m_garageSeen = false;
  bool m_qrCodeSeen = false;
  bool m_voiceSeen = false;
  bool m_seasonPassSeen = false;
  bool m_toastSeen = false;
  bool m_highlightSeen = false;
  bool m_inboxSeen = false;
  std::string m_error;
  RacePicture m_picture;
};

// After the race: how many pictures went where (standard output), or why they stopped
// (standard error, after `command: `). False for the latter.
bool ReportSnapshots(const RaceSnapshots& snapshots, const char* command);

}  // namespace Aerorig
