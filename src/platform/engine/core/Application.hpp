#pragma once
// Application: the settings and notices of the running program, for the current engine.

#include <string>

namespace Platform {

class Application {
 public:
  // Frames per second the program aims for; -1 (the default) lets the platform choose.
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // True while an engine is current and booted.
  static bool isPlaying();

  // A development build: true in builds without NDEBUG; tests may set it.
  static bool isDebugBuild();
  static void SetIsDebugBuild(bool debugBuild);

  static const std::string& version();
  static void SetVersion(std::string version);

  // Asks the program to end; see Engine::Quit.
  static void Quit();
};

}  // namespace Platform
