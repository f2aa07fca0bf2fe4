#pragma once
// The engine's log switch: while off, console entries are dropped (neither echoed nor handed
// to subscribers). Code that plays sounds turns it off around a play and restores it.

namespace Platform {

class LogSwitch {
 public:
  static void SetEnabled(bool enabled);
  static bool Enabled();
};

}  // namespace Platform
