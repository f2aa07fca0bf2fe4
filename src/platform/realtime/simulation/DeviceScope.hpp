#pragma once
// DeviceScope: enters one simulated device for the scope's life, switching every static that
// is per device, then puts back what was there. Per device:
//   - the current engine (Engine::Current, and through it Time, Application, Screen,
//     SceneManager, Object::Find..., the runners of NetworkRunner::Instances) and the
//     thread's synchronisation context (its MainThreadQueue);
//   - the services framework's captured main context (MainThreadSynchronizationContext::Main,
//     moved by the engine's activation hook);
//   - the framework's timer service (TimerService::Current: the device's ManualTimerService);
//   - the preferences store (Preferences: the device's own SQLite file);
//   - the data folder (DataFolder::Path: the device's own folder);
//   - the Random statics (the device's own generator).
// Shared by all devices of the process: the console and its Written event, the services
// logger's handlers, the thread pool, the object registry and instance ids, the registered
// network templates, the asset folder (Resources) and the Network itself.
//
// Scopes nest; one is cheap (a few pointer swaps and the activation hooks) and allocates
// nothing.

#include "platform/engine/device/DataFolder.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/tasks/TimerService.hpp"

namespace Platform::Realtime {

class Device;

class DeviceScope {
 public:
  explicit DeviceScope(Device& device);
  DeviceScope(const DeviceScope&) = delete;
  DeviceScope& operator=(const DeviceScope&) = delete;

 private:
  // In this order: the engine comes last, so its activation hooks see the rest in place.
  DataFolderScope m_folder;
  PreferencesStoreScope m_preferences;
  RandomScope m_random;
  Quillarc::Framework::TimerServiceScope m_timers;
  EngineScope m_engine;
};

}  // namespace Platform::Realtime
