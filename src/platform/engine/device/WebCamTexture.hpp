#pragma once
// The device camera as a picture that updates itself, as the original engine offers it. Here
// the device's cameras are stand-ins: each holds the pictures it shows, one frame after
// another, which the program and the tests hand it. A camera delivers nothing until it is
// played; before its first frame it reports a width of 16, as a real one does while it starts.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math/Color32.hpp"

namespace Platform {

class Texture2D;

struct WebCamDevice {
  std::string name;
  bool isFrontFacing = false;
};

// One camera of the device: its frames, and how its picture lies (degrees to turn it upright,
// mirrored top to bottom).
class CameraFeed {
 public:
  WebCamDevice device;
  int videoRotationAngle = 0;
  bool videoVerticallyMirrored = false;

  // The pictures shown in turn, one a frame, the last kept on screen.
  void Show(std::vector<std::shared_ptr<const Texture2D>> frames);
  const Texture2D* CurrentFrame() const;
  const std::shared_ptr<const Texture2D>& CurrentFrameTexture() const noexcept { return m_current; }
  void Advance();

 private:
  std::vector<std::shared_ptr<const Texture2D>> m_frames;
  std::size_t m_next = 0;
  std::shared_ptr<const Texture2D> m_current;
};

class WebCamTexture {
 public:
  static constexpr int kStartingWidth = 16;

  WebCamTexture(int requestedWidth, int requestedHeight) : m_requestedWidth(requestedWidth), m_requestedHeight(requestedHeight) {}
  ~WebCamTexture() { Stop(); }

  // The device's cameras; a device without cameras lists none.
  static std::vector<WebCamDevice> devices();
  // Adds a camera to the current engine's device and returns it.
  static CameraFeed& AddCamera(WebCamDevice device);
  static void RemoveCameras();

  // Starts the first camera: every call of Frame() then moves it on one frame.
  void Play();
  void Stop();
  bool isPlaying() const noexcept { return m_playing; }
  // The next frame arrives; called by whatever draws the picture, once per frame.
  void Frame();

  int width() const;
  int height() const;
  int videoRotationAngle() const;
  bool videoVerticallyMirrored() const;
  int requestedWidth() const noexcept { return m_requestedWidth; }
  int requestedHeight() const noexcept { return m_requestedHeight; }
  // The current frame as a picture to show (a raw image's, a GUI draw's); null before the
  // first frame.
  std::shared_ptr<const Texture2D> texture() const;
  // The current frame's pixels, row by row from the top; empty before the first frame.
  std::vector<Color32> GetPixels32() const;

 private:
  CameraFeed* Feed() const;

  int m_requestedWidth, m_requestedHeight;
  bool m_playing = false;
  bool m_hasFrame = false;
};

}  // namespace Platform
