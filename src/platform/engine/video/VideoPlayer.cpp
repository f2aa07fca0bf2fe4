/*
 * Drives a player through its states from Update: a countdown until prepared, then playback that
 * adds up unscaled time and derives the frame number from it. Play on an unprepared player only
 * notes the wish and starts Prepare; Update calls Play again once preparation is through. Errors
 * wait in m_pendingError until Update hands them to Fail, which raises the event. All players
 * share one installed decoder.
 */
#include "platform/engine/video/VideoPlayer.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/engine/core/Time.hpp"
#include "platform/engine/video/VideoFileDecoder.hpp"

namespace Platform {

namespace {

// The function-local static is built on first use, so Install works even during another file's
// static initialisation.
std::shared_ptr<IVideoFileDecoder>& InstalledDecoder() {
  static std::shared_ptr<IVideoFileDecoder> decoder;
  return decoder;
}

}  // namespace

void VideoFileDecoder::Install(std::shared_ptr<IVideoFileDecoder> decoder) { InstalledDecoder() = std::move(decoder); }

IVideoFileDecoder* VideoFileDecoder::Installed() { return InstalledDecoder().get(); }

void VideoPlayer::SetUrl(std::string url) {
  m_url = std::move(url);
  // Update decodes only while there is no clip, so dropping the old one is what makes the new url
  // take effect.
  SetClip(nullptr);
}

double VideoPlayer::length() const noexcept {
  // 90 frames at 30 per second last 3.0 seconds; the rate test avoids a division by zero.
  return m_clip && m_clip->frameRate > 0.0 ? static_cast<double>(m_clip->frameCount) / m_clip->frameRate : 0.0;
}

void VideoPlayer::SetTime(double seconds) {
  m_time = seconds < 0.0 ? 0.0 : std::min(seconds, length());
  // A frame of -1 means playback has not begun, and seeking keeps it so. Otherwise 1.5 seconds at
  // 30 frames per second gives frame 45.
  if (m_clip && m_frame >= 0) m_frame = static_cast<std::int64_t>(std::floor(m_time * m_clip->frameRate));
}

void VideoPlayer::Pause() {
  if (m_playing) m_paused = true;
  m_playing = false;
}

bool VideoPlayer::DecodeUrl() {
  constexpr std::string_view kScheme = "file://";
  std::string path = m_url;
  if (path.rfind(kScheme, 0) == 0) path.erase(0, kScheme.size());
  IVideoFileDecoder* decoder = VideoFileDecoder::Installed();
  if (!decoder) {
    m_pendingError = "no video decoder for " + path;
    return false;
  }
  DecodedVideo video;
  std::string error;
  if (!decoder->Decode(path, video, error)) {
    // Update calls Fail right after the false return, which reports this text and clears it.
    m_pendingError = error.empty() ? "cannot decode " + path : error;
    return false;
  }
  auto clip = std::make_shared<VideoClip>();
  clip->name = path;
  clip->frameCount = video.frameCount;
  clip->frameRate = video.frameRate;
  m_clip = std::move(clip);
  m_width = video.width;
  m_height = video.height;
  m_firstFrame = std::move(video.firstFrame);
  return true;
}

// The stand-in keeps one picture: the first frame stays in the texture while the clip plays.
void VideoPlayer::ShowFirstFrame() {
  if (!m_target || !m_target->IsCreated() || m_firstFrame.empty()) return;
  const int w = std::min(m_width, m_target->width());
  const int h = std::min(m_height, m_target->height());
  // Rows are m_width pixels long even when the target is narrower, so the index uses m_width, not
  // w: in a picture 4 wide, pixel (1, 2) is at 2 * 4 + 1 = 9.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) m_target->SetPixel(x, y, m_firstFrame[static_cast<std::size_t>(y) * m_width + x]);
}

void VideoPlayer::SetClip(std::shared_ptr<const VideoClip> clip) {
  m_clip = std::move(clip);
  m_prepared = m_preparing = m_playing = m_paused = false;
  m_frame = -1;
  m_time = 0.0;
}

void VideoPlayer::Prepare() {
  if (m_prepared || m_preparing) return;
  m_preparing = true;
  m_prepareFramesLeft = m_framesToPrepare;
  // With no frames to wait, preparation ends inside this call, so its event is raised before
  // Prepare returns.
  if (m_prepareFramesLeft == 0) Update();
}

void VideoPlayer::Play() {
  if (!m_prepared) {
    m_playWhenPrepared = true;
    Prepare();
    return;
  }
  m_playing = true;
  m_paused = false;
  // Only a fresh or stopped player is at -1; a paused one keeps its frame and goes on from there.
  if (m_frame < 0) m_frame = 0;
  ShowFirstFrame();
}

void VideoPlayer::Stop() {
  // m_prepared stays set, so the next Play starts without preparing again. A preparation under way
  // also goes on, but no longer leads to playback.
  m_playing = m_playWhenPrepared = m_paused = false;
  m_time = 0.0;
  m_frame = -1;
}

void VideoPlayer::FailWith(std::string message) { m_pendingError = std::move(message); }

void VideoPlayer::Fail() {
  // The error is taken out before the listeners run, so a handler that prepares again does not
  // meet it a second time.
  const std::string message = std::exchange(m_pendingError, std::string());
  m_preparing = m_playing = m_playWhenPrepared = false;
  m_errorReceived.Invoke(*this, message);
}

void VideoPlayer::Update() {
  if (m_preparing) {
    if (!m_pendingError.empty()) return Fail();
    // A count of 3 returns on two updates and completes on the third; a count of 1 completes on
    // the first.
    if (m_prepareFramesLeft > 0 && --m_prepareFramesLeft > 0) return;
    if (!m_url.empty() && !m_clip && !DecodeUrl()) return Fail();
    m_preparing = false;
    m_prepared = true;
    m_prepareCompleted.Invoke(*this);
    if (std::exchange(m_playWhenPrepared, false)) Play();
    return;
  }
  if (!m_playing || !m_clip) return;
  if (!m_pendingError.empty()) return Fail();
  m_time += Time::unscaledDeltaTime();
  m_frame = static_cast<std::int64_t>(std::floor(m_time * m_clip->frameRate));
  // Frames run from 0 to frameCount - 1, so reaching frameCount is the end.
  if (m_frame < static_cast<std::int64_t>(m_clip->frameCount)) return;
  if (m_looping) {
    // The overshoot is dropped: a 3.0 second clip that reaches 3.02 starts again at 0, not at
    // 0.02.
    m_time = 0.0;
    m_frame = 0;
  } else {
    m_playing = false;
    m_frame = static_cast<std::int64_t>(m_clip->frameCount);
  }
  // Raised after the state is settled, so a handler may set another clip or stop without being
  // overwritten here.
  m_loopPointReached.Invoke(*this);
}

}  // namespace Platform
