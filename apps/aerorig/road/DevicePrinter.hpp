#pragma once
// The one printer of the races between devices: every line is stamped with the group's
// shared clock, so the devices' lines of one run read in order and alike run after run.

#include <cstdio>
#include <string>

#include "platform/realtime/simulation/DeviceGroup.hpp"

namespace Aerorig {

class DevicePrinter {
 public:
  // Null `out` prints nothing.
  DevicePrinter(std::FILE* out, const Platform::Realtime::DeviceGroup& group) : m_out(out), m_group(group) {}

  // A line of one device, after its name.
  void Say(const std::string& who, const std::string& line) const { Print(who + " " + line); }
  // A line of the whole run, in printf's form.
  [[gnu::format(printf, 2, 3)]] void Printf(const char* format, ...) const;

 private:
  void Print(const std::string& line) const;

  std::FILE* m_out;
  const Platform::Realtime::DeviceGroup& m_group;
};

}  // namespace Aerorig
