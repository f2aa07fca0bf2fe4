#pragma once
// The recordings browser's timeline: it follows the playing video, and dragging it pauses
// the video, shows the dragged time and seeks at most every half second (the first seek at
// once); letting go seeks to where it stands and plays on unless the player had paused.

#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Slider.hpp"

namespace Platform {
class VideoPlayer;
}

namespace SKV::UI {

class RaceRecordingBrowser;

class RaceRecordingTimelineSlider final : public Platform::UI::Slider {
 public:
  // Takes the browser and its video player.
  void Init(RaceRecordingBrowser* browser);
  bool IsDragged() const noexcept { return m_isPointerDown; }

  void OnPointerDown(Platform::UI::PointerEventData& eventData) override;
  void OnPointerUp(Platform::UI::PointerEventData& eventData) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void SeekToValue(Platform::VideoPlayer& player) const;

  Platform::Ref<RaceRecordingBrowser> _raceRecordingBrowser;
  Platform::Ref<Platform::VideoPlayer> m_videoPlayer;
  bool m_isPointerDown = false;
  float m_videoPlayerLastPlayingTime = -1.0f;
  float m_skipVideoPlayerTimer = 0.0f;
  float m_skipVideoPlayerTime = 0.5f;
};

}  // namespace SKV::UI
