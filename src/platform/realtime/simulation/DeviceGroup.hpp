#pragma once
// DeviceGroup: the driver of a multi-device run. It owns the Network and the devices, and
// advances them together on one thread: each Step moves the network on by dt (delivering
// what falls due, running the cloud's ticks), then ticks every device that is ticking, in the
// order they were added, one frame of dt each. With the same seed and the same steps a run
// replays exactly.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/realtime/simulation/Device.hpp"
#include "platform/realtime/simulation/Network.hpp"

namespace Platform::Realtime {

class DeviceGroup {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  // Devices keep their files in dataRoot/<device name>; by default the data folder's
  // "devices" folder.
  explicit DeviceGroup(NetworkSettings settings = {}, std::filesystem::path dataRoot = {});
  ~DeviceGroup();
  DeviceGroup(const DeviceGroup&) = delete;
  DeviceGroup& operator=(const DeviceGroup&) = delete;

  Network& network() noexcept { return m_network; }
  Device& AddDevice(std::string name, LinkConditions link = {});
  std::size_t size() const noexcept { return m_devices.size(); }
  Device& operator[](std::size_t index) { return *m_devices.at(index); }
  Device* Find(std::string_view name);

  void Step(float dt = kStep);
  void Run(float seconds, float dt = kStep);
  // Steps until `done` holds (checked before every step) or `seconds` have passed; returns
  // whether it held.
  bool RunUntil(const std::function<bool()>& done, float seconds, float dt = kStep);

  double time() const noexcept { return m_network.Now(); }

 private:
  Network m_network;  // first: it outlives the devices
  std::filesystem::path m_root;
  std::vector<std::unique_ptr<Device>> m_devices;
};

}  // namespace Platform::Realtime
