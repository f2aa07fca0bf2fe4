#include "platform/engine/video/VideoPlayer.hpp"

#include <cmath>
#include <utility>

#include "platform/engine/core/Time.hpp"

namespace Platform {

void VideoPlayer::SetClip(std::shared_ptr<const VideoClip> clip) {
  m_clip = std::move(clip);
  m_prepared = m_preparing = m_playing = false;
  m_frame = -1;
  m_time = 0.0;
}

void VideoPlayer::Prepare() {
  if (m_prepared || m_preparing) return;
  m_preparing = true;
  m_prepareFramesLeft = m_framesToPrepare;
  if (m_prepareFramesLeft == 0) Update();
}

void VideoPlayer::Play() {
  if (!m_prepared) {
    m_playWhenPrepared = true;
    Prepare();
    return;
  }
  m_playing = true;
  if (m_frame < 0) m_frame = 0;
}

void VideoPlayer::Stop() {
  m_playing = m_playWhenPrepared = false;
  m_time = 0.0;
  m_frame = -1;
}

void VideoPlayer::FailWith(std::string message) { m_pendingError = std::move(message); }

void VideoPlayer::Fail() {
  const std::string message = std::exchange(m_pendingError, std::string());
  m_preparing = m_playing = m_playWhenPrepared = false;
  m_errorReceived.Invoke(*this, message);
}

void VideoPlayer::Update() {
  if (m_preparing) {
    if (!m_pendingError.empty()) return Fail();
    if (m_prepareFramesLeft > 0 && --m_prepareFramesLeft > 0) return;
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
  if (m_frame < static_cast<std::int64_t>(m_clip->frameCount)) return;
  if (m_looping) {
    m_time = 0.0;
    m_frame = 0;
  } else {
    m_playing = false;
    m_frame = static_cast<std::int64_t>(m_clip->frameCount);
  }
  m_loopPointReached.Invoke(*this);
}

}  // namespace Platform
