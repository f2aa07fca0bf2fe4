/*
 * Builds, ticks and tears down one simulated device while its own state is switched in. The id
 * from the network comes first, since the transport is made with it.
 */
#include "platform/realtime/simulation/Device.hpp"

#include <chrono>
#include <cmath>

namespace Platform::Realtime {

Device::Device(Network& network, std::string name, std::filesystem::path dataFolder, LinkConditions link,
               int randomSeed)
    : m_name(std::move(name)),
      m_id(network.AddDevice(m_name, link)),
      m_dataFolder(std::move(dataFolder)),
      m_preferences(m_dataFolder / "preferences.sqlite3"),
      m_random(randomSeed) {
  EngineScope outside(Engine::Current());  // the engine made here would otherwise stay current
  m_engine = std::make_unique<Engine>();
  m_transport = &m_engine->AddService<InProcessTransport>(network, m_id);
  DeviceScope inside(*this);
  m_engine->Boot();
}

Device::~Device() {
  // The engine's teardown (objects' OnDestroy, runners leaving) runs inside the device.
  DataFolderScope folder(m_dataFolder);
  // These scopes are set one by one because a whole DeviceScope would still refer to the engine
  // when reset destroys it.
  PreferencesStoreScope preferences(m_preferences);
  RandomScope random(m_random);
  Quillarc::Framework::TimerServiceScope timers(m_timers);
  m_engine.reset();
}

void Device::Tick(float dt) {
  DeviceScope scope(*this);
  if (std::isfinite(dt) && dt > 0.0f) m_elapsed += dt;
  // Rounding the running total keeps errors from adding up: frames of 1/60 s reach 17, 33 and 50
  // ms, so the timers advance by 17, 16 and 17.
  const auto target = static_cast<std::int64_t>(std::llround(m_elapsed * 1000.0));
  if (target > m_timerMilliseconds) {
    m_timers.Advance(std::chrono::milliseconds(target - m_timerMilliseconds));
    m_timerMilliseconds = target;
  }
  m_engine->Tick(dt);
}

}  // namespace Platform::Realtime
