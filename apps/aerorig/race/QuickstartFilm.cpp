/*
 * Drives a recorder component on an object of its own, which outlives scene changes, and polls it
 * once a frame by comparing its running counts with the last ones seen. A changed count leads
 * either to a failure or to reading the film back into the caller's QuickstartVideo, held by
 * reference and so needed as long as this object. m_video.recordings doubles as the number of
 * films already handled, which is how Pending() and Frame() agree on what is still open.
 */
#include "race/QuickstartFilm.hpp"

#include <cstdio>

#include "game/recording/ships/RecorderQuickstart.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/DataFolder.hpp"
#include "platform/vendors/screenrecorder/native/MediaFile.hpp"
#include "platform/vendors/screenrecorder/native/NativeScreenRecorder.hpp"

namespace Aerorig {

QuickstartFilm::QuickstartFilm(Say say, QuickstartVideo& video, int races)
    : m_say(std::move(say)), m_video(video), m_races(races) {
  Platform::GameObject& object = Platform::GameObject::Create("RecorderQuickstart");
  Platform::Object::DontDestroyOnLoad(object);
  m_quickstart = &object.AddComponent<SKV::RecorderQuickstart>();
}

// A film finished since the last Frame() keeps this true (1 > 0) until Frame() takes the count
// over, so a caller waiting on it must go on calling Frame(). Without the component it is false,
// and such a wait ends.
bool QuickstartFilm::Pending() const {
  const SKV::RecorderQuickstart* quickstart = m_quickstart.Get();
  return quickstart && (quickstart->IsFilming() || quickstart->recordingsFinished() > m_video.recordings);
}

void QuickstartFilm::Finish() {
  if (SKV::RecorderQuickstart* quickstart = m_quickstart.Get()) quickstart->SetEnabled(false);
}

// The first reason is the run's: a film that cannot be written fails again the same way.
void QuickstartFilm::Fail(const std::string& reason) {
  if (!m_video.failure.empty()) return;
  m_video.failure = reason;
  m_say("recorder quickstart: " + reason);
}

void QuickstartFilm::Frame() {
  const SKV::RecorderQuickstart* quickstart = m_quickstart.Get();
  if (!quickstart) return;
  // The encoder's reason is this thread's last: the try-out is the only thing filming here.
  const std::string reason = Tessarine::ScreenRecorder::Native::LastEncodeError();
  // No return here: a film that finished by the same frame is still handled below.
  if (quickstart->startsFailed() != m_startsFailed) {
    m_startsFailed = quickstart->startsFailed();
    Fail("the film cannot start: " + (reason.empty() ? std::string("no recorder could be made") : reason));
  }
  if (quickstart->recordingsFinished() == m_video.recordings) return;
  m_video.recordings = quickstart->recordingsFinished();
  if (m_video.recordings >= m_races) Finish();
  // Reached only when the finished count has moved, so a failed recording is noticed together with
  // the finish that counts it.
  if (quickstart->recordingsFailed() != m_recordingsFailed) {
    m_recordingsFailed = quickstart->recordingsFailed();
    Fail("the film was not written: " + (reason.empty() ? std::string("the encoder failed") : reason));
    return;
  }
  const std::string path = (Platform::DataFolder::Path() / SKV::RecorderQuickstart::kFileName).string();
  Tessarine::ScreenRecorder::Native::MediaFile file;
  std::string error;
  if (!Tessarine::ScreenRecorder::Native::ProbeMediaFile(path, file, error)) {
    Fail("the film cannot be read back: " + error);
    return;
  }
  const auto* video = file.First("video");
  if (!video) {
    Fail("the film holds no pictures");
    return;
  }
  // Written only after every check has passed; a film that fails leaves the details of the last
  // readable one in place.
  m_video.file = path;
  m_video.codec = video->codec;
  m_video.width = video->width;
  m_video.height = video->height;
  m_video.frameRate = video->frameRate;
  m_video.frames = video->packets;
  m_video.duration = file.duration;
  m_video.hasSound = file.First("audio") != nullptr;
  char line[160];
  // A longer line is cut to 159 characters and still terminated.
  std::snprintf(line, sizeof line, "recorder quickstart: %s holds %lld frames of %dx%d %s over %.1f s%s",
                SKV::RecorderQuickstart::kFileName, static_cast<long long>(video->packets), video->width, video->height,
                video->codec.c_str(), file.duration, m_video.hasSound ? " with sound" : "");
  m_say(line);
}

}  // namespace Aerorig
