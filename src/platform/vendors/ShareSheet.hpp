#pragma once
// The device's share sheet: the system dialog that hands a text to another app. The game
// opens it with a text and a subject and hears back, once the dialog closes, whether the
// text was shared and to which app.
//
// ShareSheet::Current() is the sheet in use: by default the in-process RecordingShareSheet,
// which keeps every request open until a test (or the program) answers it.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/core/EnumNames.hpp"

namespace Platform {

AERORIG_ENUM(ShareResult, int, (Unknown, 0), (Shared, 1), (NotShared, 2));

class IShareSheet {
 public:
  // The result and the app the user picked ("" when none).
  using Callback = std::function<void(ShareResult result, const std::string& target)>;

  virtual ~IShareSheet() = default;
  // Opens the sheet; onClosed is called once, on the main thread, when it closes.
  virtual void Share(const std::string& text, const std::string& subject, Callback onClosed) = 0;
};

class ShareSheet {
 public:
  static IShareSheet& Current();
  // Null goes back to a fresh recording sheet.
  static void SetCurrent(std::shared_ptr<IShareSheet> sheet);
};

}  // namespace Platform
