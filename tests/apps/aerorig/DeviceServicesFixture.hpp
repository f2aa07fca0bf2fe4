#pragma once
// Devices of one process (as many as a test boots), each with the services root the program composes for it, signed in
// against one embedded back-end in a folder of the test's own. The frames go at the wall
// clock's pace, the network let in between them as the main road does.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "services/DeviceAccounts.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/realtime/simulation/DeviceGroup.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "server/ServerOptions.hpp"

namespace AerorigTests {

class DeviceServices : public ::testing::Test {
 protected:
  // `kind` names the test's folder beside the others'; `backend` changes the back-end's settings.
  explicit DeviceServices(const std::string& kind, std::function<void(Server::ServerOptions&)> backend = {})
      : m_root(std::filesystem::temp_directory_path() /
               ("aerorig-" + kind + "-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        m_group({}, (std::filesystem::remove_all(m_root), m_root / "devices")),
        m_accounts(m_root) {
    m_accounts.AdjustBackendOptions(std::move(backend));
    std::string error;
    if (!m_accounts.StartBackend(0, error)) ADD_FAILURE() << error;
  }
  // A derived fixture lets go of what it found on its devices before this runs.
  ~DeviceServices() override {
    m_accounts.Shutdown();
    std::filesystem::remove_all(m_root);
  }

  // A device with the program's services root; `before` runs on it before the root is made,
  // `found` once it is there.
  Platform::Realtime::Device& Boot(const std::string& name, const std::function<void()>& found,
                                   const std::function<void()>& before = {}) {
    Platform::Realtime::Device& device = m_group.AddDevice(name);
    Aerorig::AccountServices& services = m_accounts.Add(device);
    device.Run([&] {
      Platform::SceneManager::RegisterScene("Boot", [](Platform::Scene&) {});
      Platform::SceneManager::LoadScene("Boot");
      if (before) before();
      Quillarc::ServiceCatalogue catalogue;
      services.AddTo(catalogue);
      Platform::GameObject::Create("QuillarcSdk").AddComponent<Quillarc::QuillarcSdk>(std::move(catalogue));
      found();
    });
    return device;
  }

  // Frames until `done` holds (a minute at most).
  bool Until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done() && std::chrono::steady_clock::now() < deadline) Frame();
    return done();
  }
  // A few more frames, for what should not arrive.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  std::filesystem::path m_root;
  Platform::Realtime::DeviceGroup m_group;
  Aerorig::DeviceAccounts m_accounts;

 private:
  void Frame() {
    m_accounts.Settle();
    m_group.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
};

}  // namespace AerorigTests
