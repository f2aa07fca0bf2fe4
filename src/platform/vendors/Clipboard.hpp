#pragma once
// The device's clipboard (the platform's clipboard service). Per engine; the last clip
// stays readable for tests.

#include <string>

namespace Platform {

class Clipboard {
 public:
  static void SetText(std::string text, std::string label = "text");
  static std::string GetText();
  static std::string GetLabel();
};

}  // namespace Platform
