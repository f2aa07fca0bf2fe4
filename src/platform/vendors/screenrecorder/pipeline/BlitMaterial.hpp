#pragma once
// The capture shader's material: the properties the recorder sets ("_FlipY",
// "_WatermarkTex", "_WatermarkOffset") and the shader itself, which runs on the CPU here:
// it draws the watermark into the rendered picture and converts the picture into an
// encoder frame (CaptureBlit's passes).

#include <array>
#include <memory>
#include <string>

#include "platform/vendors/screenrecorder/native/CaptureBlit.hpp"

namespace Platform {
class PictureImage;
class Texture2D;
}  // namespace Platform

namespace Tessarine::ScreenRecorder::Plugins::Pipeline {

class BlitMaterial {
 public:
  explicit BlitMaterial(std::string name) : m_name(std::move(name)) {}

  const std::string& name() const noexcept { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

  float FlipY = 0.0f;
  std::shared_ptr<Platform::Texture2D> WatermarkTex;
  // x, y, width, height as fractions of the output, y from the bottom.
  std::array<float, 4> WatermarkOffset{};

  // Draws the watermark into `picture` and converts it into `frame` with the pass.
  bool Blit(Platform::PictureImage& picture, std::uint8_t* frame, int frameWidth, int frameHeight, int pass);
  // Only the watermark (for snapshots, which keep the picture).
  void DrawWatermark(Platform::PictureImage& picture) const;

 private:
  std::string m_name;
  Native::CaptureBlit m_blit;
};

}  // namespace Tessarine::ScreenRecorder::Plugins::Pipeline
