#pragma once
// A component on a camera's object that works on the image the camera has drawn before it
// is shown (the interface drawn over the screen is not part of it). Effects run in the order
// of the object's components, each reading the image the one before it left.

namespace Platform {

class RenderTexture;

class IRenderImageEffect {
 public:
  virtual ~IRenderImageEffect() = default;
  // `source` holds the image; the effect leaves the result in `destination` (same size).
  virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
};

// Copies `source` into `destination`, scaled to its size by the nearest pixel.
void Blit(RenderTexture& source, RenderTexture& destination);

}  // namespace Platform
