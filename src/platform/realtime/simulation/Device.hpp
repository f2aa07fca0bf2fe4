#pragma once
// Device: one simulated phone of a multi-device run. It owns its own engine (with an
// InProcessTransport onto the process's Network), its own fake timer service for Task::Delay,
// its own preferences file and data folder, and its own random source. DeviceScope enters
// it; Tick runs one frame of it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "platform/engine/math/RandomGenerator.hpp"
#include "platform/realtime/simulation/DeviceScope.hpp"
#include "platform/realtime/simulation/InProcessTransport.hpp"
#include "platform/realtime/simulation/Network.hpp"
#include "platform/tasks/ManualTimerService.hpp"

namespace Platform::Realtime {

class Device {
 public:
  // The network must outlive the device. The engine boots at once (inside the device, so the
  // load hooks capture its queue); whatever engine was current before stays current.
  Device(Network& network, std::string name, std::filesystem::path dataFolder, LinkConditions link = {},
         int randomSeed = 0);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  const std::string& name() const noexcept { return m_name; }
  DeviceId id() const noexcept { return m_id; }
  Engine& engine() noexcept { return *m_engine; }
  Quillarc::Framework::ManualTimerService& timers() noexcept { return m_timers; }
  PreferencesStore& preferences() noexcept { return m_preferences; }
  RandomGenerator& random() noexcept { return m_random; }
  const std::filesystem::path& dataFolder() const noexcept { return m_dataFolder; }
  InProcessTransport& transport() noexcept { return *m_transport; }

  // One frame of dt seconds inside the device: its timers move on by dt (to the millisecond,
  // without drift), then its engine ticks.
  void Tick(float dt);

  // Runs `work` inside the device and returns what it returns.
  template <typename F>
  decltype(auto) Run(F&& work) {
    DeviceScope scope(*this);
    return std::forward<F>(work)();
  }

  // A device that stops ticking is one whose application froze: DeviceGroup skips it.
  bool ticking() const noexcept { return m_ticking; }
  void SetTicking(bool ticking) noexcept { m_ticking = ticking; }

 private:
  std::string m_name;
  DeviceId m_id;
  std::filesystem::path m_dataFolder;
  PreferencesStore m_preferences;
  RandomGenerator m_random;
  Quillarc::Framework::ManualTimerService m_timers;
  std::unique_ptr<Engine> m_engine;
  InProcessTransport* m_transport = nullptr;
  double m_elapsed = 0.0;
  std::int64_t m_timerMilliseconds = 0;
  bool m_ticking = true;
};

}  // namespace Platform::Realtime
