#pragma once
// VideoPlayer: plays a video clip headless. Preparing takes a settable number of frames,
// playback moves on with the unscaled frame time at the clip's frame rate, and the end of a
// clip that does not loop raises loopPointReached once and stops. A clip is its frame count
// and rate; a player given a url instead decodes that file when it prepares (through the
// installed VideoFileDecoder), which gives its clip, its size and its first picture, shown
// in the target texture. Tests make a prepare or a playback fail with an error.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/math/Color32.hpp"
#include "platform/engine/rendering/RenderTexture.hpp"

namespace Platform {

struct VideoClip {
  std::string name;
  std::uint64_t frameCount = 0;
  double frameRate = 30.0;
};

class VideoPlayer final : public Behaviour {
 public:
  const std::shared_ptr<const VideoClip>& clip() const noexcept { return m_clip; }
  void SetClip(std::shared_ptr<const VideoClip> clip);
  bool isLooping() const noexcept { return m_looping; }
  void SetLooping(bool looping) noexcept { m_looping = looping; }

  // A file to play ("file://" in front or not); replaces the clip when prepared.
  const std::string& url() const noexcept { return m_url; }
  void SetUrl(std::string url);

  // Where the picture goes; the player draws into it once prepared, when it is created.
  const std::shared_ptr<RenderTexture>& targetTexture() const noexcept { return m_target; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_target = std::move(texture); }
  // The decoded file's size in pixels; 0 without one.
  int width() const noexcept { return m_width; }
  int height() const noexcept { return m_height; }
  // Seconds the clip lasts, and the playback position.
  double length() const noexcept;
  double time() const noexcept { return m_time; }
  void SetTime(double seconds);

  void Prepare();
  bool isPrepared() const noexcept { return m_prepared; }
  // Prepares first when needed.
  void Play();
  void Stop();
  // Holds the position; Play goes on from it.
  void Pause();
  bool isPlaying() const noexcept { return m_playing; }
  bool isPaused() const noexcept { return m_paused; }
  // The frame shown, -1 before playback; frameCount of the clip.
  std::int64_t frame() const noexcept { return m_frame; }
  std::uint64_t frameCount() const noexcept { return m_clip ? m_clip->frameCount : 0; }

  Event<VideoPlayer&>& prepareCompleted() noexcept { return m_prepareCompleted; }
  Event<VideoPlayer&>& loopPointReached() noexcept { return m_loopPointReached; }
  Event<VideoPlayer&, const std::string&>& errorReceived() noexcept { return m_errorReceived; }

  // --- the stand-in's controls --------------------------------------------------------------
  void SetFramesToPrepare(int frames) noexcept { m_framesToPrepare = frames < 0 ? 0 : frames; }
  // The next prepare (or the running playback) fails with the message.
  void FailWith(std::string message);

 protected:
  void Update() override;

 private:
  void Fail();
  bool DecodeUrl();
  void ShowFirstFrame();

  std::shared_ptr<const VideoClip> m_clip;
  std::string m_url;
  std::shared_ptr<RenderTexture> m_target;
  std::vector<Color32> m_firstFrame;
  int m_width = 0;
  int m_height = 0;
  bool m_paused = false;
  bool m_looping = false;
  bool m_preparing = false;
  bool m_prepared = false;
  bool m_playing = false;
  bool m_playWhenPrepared = false;
  int m_framesToPrepare = 1;
  int m_prepareFramesLeft = 0;
  double m_time = 0.0;
  std::int64_t m_frame = -1;
  std::string m_pendingError;
  Event<VideoPlayer&> m_prepareCompleted;
  Event<VideoPlayer&> m_loopPointReached;
  Event<VideoPlayer&, const std::string&> m_errorReceived;
};

}  // namespace Platform
