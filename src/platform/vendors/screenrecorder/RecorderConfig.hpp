#pragma once
// The screen recorder's settings and results: what a caller asks a recording or a snapshot
// to be, and what it became. Value records, each with its Default.

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/assets/AssetLoader.hpp"
#include "platform/engine/core/EnumNames.hpp"

namespace Platform {
class Texture2D;
}

namespace Tessarine::ScreenRecorder {

// Output height in pixels; Screen keeps the camera's own size.
AERORIG_ENUM(ResolutionPreset, int, (Screen, 0), (P480, 480), (P720, 720), (P1080, 1080));
// Frames per second; Native follows the application.
AERORIG_ENUM(FrameRatePreset, int, (Native, 0), (Fps30, 30), (Fps60, 60));
AERORIG_ENUM(WatermarkHorizontalAlignment, int, (Left, 0), (Center, 1), (Right, 2));
AERORIG_ENUM(WatermarkVerticalAlignment, int, (Top, 0), (Center, 1), (Bottom, 2));

// Two whole numbers: a size or a margin in pixels of the output frame.
struct Int2 {
  int x = 0;
  int y = 0;
  friend bool operator==(const Int2&, const Int2&) = default;
};
AERORIG_ASSET(Int2, x, y);

struct WatermarkConfig {
  std::shared_ptr<Platform::Texture2D> WatermarkTexture;
  Int2 WatermarkSize;
  Int2 WatermarkMargin;
  WatermarkHorizontalAlignment WatermarkAlignmentH = WatermarkHorizontalAlignment::Left;
  WatermarkVerticalAlignment WatermarkAlignmentV = WatermarkVerticalAlignment::Bottom;

  static WatermarkConfig Default() { return {}; }
  // Drawn only with a picture and a size of at least one pixel each way.
  bool Draws() const noexcept { return WatermarkTexture && WatermarkSize.x >= 1 && WatermarkSize.y >= 1; }
};
// The picture is the editor's; an asset sets the rest.
AERORIG_ASSET(WatermarkConfig, WatermarkSize, WatermarkMargin, WatermarkAlignmentH, WatermarkAlignmentV);

struct RecorderConfig {
  ResolutionPreset Resolution = ResolutionPreset::P720;
  FrameRatePreset FrameRate = FrameRatePreset::Fps30;
  Tessarine::ScreenRecorder::WatermarkConfig WatermarkConfig;
  // Whole frames per second when not zero, in place of the preset: a headless program films
  // at a low rate to keep its cost down.
  int FrameRateOverride = 0;
  // Output height in pixels when not zero, in place of the preset.
  int HeightOverride = 0;

  static RecorderConfig Default() { return {}; }
};
AERORIG_ASSET(RecorderConfig, Resolution, FrameRate, WatermarkConfig, FrameRateOverride, HeightOverride);

struct SnapshotConfig {
  ResolutionPreset Resolution = ResolutionPreset::Screen;
  Tessarine::ScreenRecorder::WatermarkConfig WatermarkConfig;

  static SnapshotConfig Default() { return {}; }
};

struct RecorderResult {
  bool Success = false;
  RecorderConfig Config;
  int WidthEffective = 0;
  int HeightEffective = 0;
  int FrameRateEffective = 0;
  int AudioSampleRate = 0;
  std::optional<std::string> OutputPath;
};

struct SnapshotResult {
  bool Success = false;
  SnapshotConfig Config;
  int WidthEffective = 0;
  int HeightEffective = 0;
  std::optional<std::string> OutputPath;
};

}  // namespace Tessarine::ScreenRecorder
