#include "platform/realtime/simulation/DeviceGroup.hpp"

#include <cmath>
#include <cstdint>

#include "platform/engine/device/DataFolder.hpp"

namespace Platform::Realtime {

DeviceGroup::DeviceGroup(NetworkSettings settings, std::filesystem::path dataRoot)
    : m_network(std::move(settings)), m_root(dataRoot.empty() ? DataFolder::Path() / "devices" : std::move(dataRoot)) {}

DeviceGroup::~DeviceGroup() {
  // The newest first, as engines nest.
  while (!m_devices.empty()) m_devices.pop_back();
}

Device& DeviceGroup::AddDevice(std::string name, LinkConditions link) {
  // Seeds come from the command line up to 10^9 and beyond: the mix wraps in unsigned 64 bits
  // and keeps the low 32, the same values as before for the seeds that never overflowed.
  const std::uint64_t groupSeed = static_cast<std::uint32_t>(m_network.Settings().seed);
  const std::uint64_t mixed = groupSeed * 7919u + m_devices.size() + 1u;
  const int seed = static_cast<int>(static_cast<std::uint32_t>(mixed));
  std::filesystem::path folder = m_root / name;
  m_devices.push_back(std::make_unique<Device>(m_network, std::move(name), std::move(folder), link, seed));
  return *m_devices.back();
}

Device* DeviceGroup::Find(std::string_view name) {
  for (auto& device : m_devices)
    if (device->name() == name) return device.get();
  return nullptr;
}

void DeviceGroup::Step(float dt) {
  if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
  m_network.Advance(dt);
  for (auto& device : m_devices)
    if (device->ticking()) device->Tick(dt);
}

void DeviceGroup::Run(float seconds, float dt) {
  if (!(dt > 0.0f)) return;
  const auto steps = static_cast<long>(std::ceil(seconds / dt - 1e-4));
  for (long i = 0; i < steps; ++i) Step(dt);
}

bool DeviceGroup::RunUntil(const std::function<bool()>& done, float seconds, float dt) {
  if (!(dt > 0.0f)) return done();
  const auto steps = static_cast<long>(std::ceil(seconds / dt - 1e-4));
  for (long i = 0; i < steps; ++i) {
    if (done()) return true;
    Step(dt);
  }
  return done();
}

}  // namespace Platform::Realtime
