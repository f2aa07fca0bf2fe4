/*
 * Entering happens wholly in the initializer list, where every member is itself a scope over one
 * part of the device.
 */
#include "platform/realtime/simulation/DeviceScope.hpp"

#include "platform/realtime/simulation/Device.hpp"

namespace Platform::Realtime {

DeviceScope::DeviceScope(Device& device)
    : m_folder(device.dataFolder()),
      m_preferences(device.preferences()),
      m_random(device.random()),
      m_timers(device.timers()),
      m_engine(device.engine()) {}

}  // namespace Platform::Realtime
