/*
 * Keeps the slider and the video player in step in both directions. While the video plays, Update
 * copies its position to the slider; while the pointer is down, the slider's value drives
 * throttled seeks on the player. Init has to supply the browser first, since without a video
 * player Update and the pointer handlers stop early.
 */
#include "game/recording/ui/RaceRecordingTimelineSlider.hpp"

#include <cmath>

#include "game/recording/ui/RaceRecordingBrowser.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/video/VideoPlayer.hpp"

namespace SKV::UI {

void RaceRecordingTimelineSlider::Init(RaceRecordingBrowser* browser) {
  _raceRecordingBrowser = browser;
  m_videoPlayer = browser ? browser->_videoPlayer.Get() : nullptr;
}

void RaceRecordingTimelineSlider::Start() {
  Slider::Start();
  // A first press seeks at once.
  m_skipVideoPlayerTimer = m_skipVideoPlayerTime;
}

// The slider's value is a fraction of the length: 0.25 of a 40 second video seeks to 10 seconds.
void RaceRecordingTimelineSlider::SeekToValue(Platform::VideoPlayer& player) const {
  player.SetTime(player.length() * static_cast<double>(value()));
}

void RaceRecordingTimelineSlider::Update() {
  Platform::VideoPlayer* player = m_videoPlayer.Get();
  if (!player) return;
  const double length = player->length();
  if (player->isPlaying() && length > 0.0) {
    const float time = static_cast<float>(player->time());
    if (time != m_videoPlayerLastPlayingTime) {
      // Set without notifying, so following the video does not count as a change made by the user.
      SetValueWithoutNotify(static_cast<float>(player->time() / length));
      m_videoPlayerLastPlayingTime = time;
    }
  }
  if (!m_isPointerDown) {
    // A full timer while released makes the next press seek in its first Update.
    m_skipVideoPlayerTimer = m_skipVideoPlayerTime;
    return;
  }
  m_skipVideoPlayerTimer += Platform::Time::deltaTime();
  if (m_skipVideoPlayerTimer >= m_skipVideoPlayerTime) {
    SeekToValue(*player);
    m_skipVideoPlayerTimer = 0.0f;
  }
  if (RaceRecordingBrowser* browser = _raceRecordingBrowser.Get())
    browser->TimelineTimerUpdate(true, static_cast<int>(length * static_cast<double>(value())));
}

void RaceRecordingTimelineSlider::OnPointerDown(Platform::UI::PointerEventData& eventData) {
  Slider::OnPointerDown(eventData);
  Platform::VideoPlayer* player = m_videoPlayer.Get();
  if (!player) return;
  m_isPointerDown = true;
  if (!player->isPaused()) player->Pause();
}

void RaceRecordingTimelineSlider::OnPointerUp(Platform::UI::PointerEventData& eventData) {
  Slider::OnPointerUp(eventData);
  Platform::VideoPlayer* player = m_videoPlayer.Get();
  if (!player) return;
  m_isPointerDown = false;
  if (player->isPlaying()) return;
  SeekToValue(*player);
  // Recording the time right after the seek keeps Update from moving the handle until the player
  // reports another time.
  m_videoPlayerLastPlayingTime = static_cast<float>(player->time());
  const RaceRecordingBrowser* browser = _raceRecordingBrowser.Get();
  if (!browser || !browser->HasUserPausedVideo()) player->Play();
}

}  // namespace SKV::UI
