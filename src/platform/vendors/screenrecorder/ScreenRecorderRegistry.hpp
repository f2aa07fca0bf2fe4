#pragma once
// The recorder's start-up registration: once, after the first scene has loaded, the
// encoder factory, the share-sheet factory and the pipeline recorder factory register with
// ScreenRecorderManager, in that order, and every engine's renderer gets the recorder
// feature (the current one at once, later ones as they boot). The video player learns to
// decode the files the recorder makes.

namespace Tessarine::ScreenRecorder {

class ScreenRecorderRegistry {
 public:
  // Safe to call again: the factories register once per process.
  static void RegisterPlugins();
};

}  // namespace Tessarine::ScreenRecorder
