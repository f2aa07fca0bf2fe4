#pragma once
// The stand-in for the recorder's Java sharing class: instead of opening the system share
// sheet it records what it would have shared. A file that is not there is not shared.

#include <mutex>
#include <string>
#include <vector>

namespace Tessarine::ScreenRecorder::Native {

class MediaShareSheet {
 public:
  struct Shared {
    std::string activity;
    std::string filePath;
    std::string message;
  };

  // The engine's current activity, as the Java bridge names it.
  static std::string CurrentActivity() { return "AerorigActivity"; }
  // True when the sheet opened for the file; throws when a test asked it to.
  static bool shareMedia(const std::string& activity, const std::string& filePath, const std::string& message);

  // Everything shared so far, in order.
  static std::vector<Shared> SharedSoFar();
  static void ClearForTests();
  static void ThrowNextForTests(std::string message);
};

}  // namespace Tessarine::ScreenRecorder::Native
