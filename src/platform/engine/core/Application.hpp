#pragma once
// Application: the settings and notices of the running program, for the current engine.

#include <string>
#include <vector>

#include "platform/engine/core/Event.hpp"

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
  // The bundle id and the product name the build was made with.
  static std::string identifier();
  static void SetIdentifier(std::string identifier);
  static std::string productName();
  static void SetProductName(std::string name);
  // Asks the platform to open the address (browser, store, mail). Headless the current
  // engine only keeps what was asked, in order, and raises urlOpened.
  static void OpenURL(const std::string& url);
  static std::vector<std::string> openedUrls();
  static Event<const std::string&>& urlOpened();

  // The link the program was started with; empty when none.
  static const std::string& absoluteURL();
  // Raised when the platform hands the running program a link (a tap on a link of the game).
  static Event<const std::string&>& deepLinkActivated();
  // What the platform does for a link meant for this program: it becomes the current link
  // and is announced. Tests and the program's commands call it.
  static void ActivateDeepLink(const std::string& url);
};

}  // namespace Platform
