/*
 * Builds the simulated world that the voice tests run in and moves it forward by hand. AddDevice
 * wires a provider to the shared cloud and clock, Start signs it in and may add a voice system,
 * and the frame helpers then drive all devices together. Two kinds of time exist side by side:
 * frames move the clock that the cloud and providers read, while manual timers move when Wait
 * advances them. Teardown shuts the devices down while frames can still run, then destroys them
 * before the engine.
 */
#pragma once
// Devices of one chat-and-voice service in one engine: each a provider over its own SDK client,
// with its own session, encrypted storage and signed-in game account, and optionally its own
// voice chat system. Time is the fake clock's; frames drain the SDK's answers.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/device/Permissions.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "platform/tasks/ManualTimerService.hpp"
#include "platform/tasks/TimerService.hpp"
#include "platform/vendors/chatvoice/ChatVoiceCloud.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/root/StandInServices.hpp"
#include "quillarc/voice/provider/DiscordServiceProvider.hpp"
#include "quillarc/voice/service/DiscordVoiceChatService.hpp"
#include "quillarc/voice/session/DiscordAuthenticationService.hpp"
#include "quillarc/voice/system/VoiceChatSystem.hpp"

namespace VoiceTests {

namespace Discord = Quillarc::Providers::Discord;
namespace Storage = Quillarc::Framework::Services::Storage;

// Keeps records in a map under "namespace/key", which a test can read or change directly. Put
// replaces an existing record, while reading or removing an absent one gives NotFound.
class MemoryStorage final : public Storage::IStorageService {
 public:
  std::string Name() const override { return "MemoryStorage"; }
  Quillarc::Framework::Services::ServiceType Type() const override { return Quillarc::Framework::Services::ServiceType::Storage; }
  Quillarc::Framework::Services::ServiceStatus Status() const override { return Quillarc::Framework::Services::ServiceStatus::Available; }
  Quillarc::Framework::Services::IServiceProvider* Provider() const override { return nullptr; }
  bool Initialise() override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}
  Storage::StorageResult Put(std::string_view ns, std::string_view key, std::span<const std::uint8_t> data) override {
    records[std::string(ns) + "/" + std::string(key)] = std::vector<std::uint8_t>(data.begin(), data.end());
    return {};
  }
  Storage::StorageValueResult TryGet(std::string_view ns, std::string_view key) override {
    auto found = records.find(std::string(ns) + "/" + std::string(key));
    if (found == records.end()) return {Storage::StorageError::NotFound, std::string("Key not found.")};
    return Storage::StorageValueResult(found->second);
  }
  Storage::StorageResult Remove(std::string_view ns, std::string_view key) override {
    if (records.erase(std::string(ns) + "/" + std::string(key)) == 0) return {Storage::StorageError::NotFound, std::string("Key not found.")};
    return {};
  }
  std::map<std::string, std::vector<std::uint8_t>> records;
};

// Connectivity changes when a test calls Set; Start and Dispose do nothing. Writing the status
// field directly would change the answer without telling any subscriber.
struct Monitor final : Quillarc::Framework::INetworkConnectivityMonitor {
  Quillarc::Framework::NetworkConnectivityStatus status = Quillarc::Framework::NetworkConnectivityStatus::Online;
  Quillarc::Framework::NetworkConnectivityStatus CurrentStatus() const override { return status; }
  void Start() override {}
  void Dispose() override {}
  StatusChangedEvent& StatusChanged() override { return changed; }
  void Set(Quillarc::Framework::NetworkConnectivityStatus next) {
    // The new status is stored before the event fires, so a handler that asks for the current
    // status gets the new one. Setting the same value again still fires the event.
    const auto old = std::exchange(status, next);
    changed.Invoke(old, next);
  }
  StatusChangedEvent changed;
};

// Members are destroyed in reverse order, so the voice system goes before the registries and the
// provider declared above it. The voice pointer stays null until Start creates the system, which
// is why the frame loop and teardown test it.
struct Device {
  std::string accountId;
  std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>();
  std::shared_ptr<Monitor> monitor = std::make_shared<Monitor>();
  std::shared_ptr<Discord::DiscordServiceProvider> provider;
  Quillarc::Framework::Services::ServiceProviderRegistry providers;
  Quillarc::Framework::Systems::SystemRegistry systems;
  std::shared_ptr<RootTests::StandInAuthenticationSystem> auth = std::make_shared<RootTests::StandInAuthenticationSystem>();
  std::shared_ptr<Quillarc::Framework::Systems::VoiceChat::VoiceChatSystem> voice;
  // The identity layer: a current ID token each time it is asked, while the player is signed in.
  bool identitySignedIn = true;
  // Counts the tokens handed out and becomes part of their text, so two renewals never give the
  // same token.
  int identityRenewals = 0;

  // The temporary shared pointer ends with this call, so the reference is good just as long as the
  // provider keeps the service. Start initialises the provider before using it.
  Discord::DiscordAuthenticationService& Session() const {
    return *std::dynamic_pointer_cast<Discord::DiscordAuthenticationService>(
        provider->GetService(Quillarc::Framework::Services::ServiceType::AuthenticationSession));
  }
  Discord::DiscordVoiceChatService& VoiceService() const {
    return *std::dynamic_pointer_cast<Discord::DiscordVoiceChatService>(
        provider->GetService(Quillarc::Framework::Services::ServiceType::VoiceChat));
  }
  Platform::ChatVoice::ChatVoiceClient& Client() const { return *provider->Client(); }
};

class VoiceFixture : public ::testing::Test {
 protected:
  // Preferences and permission answers are static and shared by all tests in the process, so they
  // are reset here: a microphone denial stored by one test must not decide the next.
  VoiceFixture() : m_timers(timers) {
    Platform::Console::SetEcho(false);
    engine->Boot();
    Platform::Preferences::DeleteAll();
    Platform::Permissions::SetAnswer("android.permission.RECORD_AUDIO", Platform::Permissions::Answer::Granted);
    cloud->SetClock([this] { return now; });
    // Every ID token of one player names the same player, however often it was renewed.
    cloud->SetExternalSubject([this](const std::string& token) {
      std::lock_guard lock(m_identityLock);
      identityTokensSeen.push_back(token);
      // Cuts the renewal number off: "identity-of-acc-a#2" becomes "identity-of-acc-a". A token
      // without '#', as Start passes it, stays whole because find returns npos, so both name the
      // same player.
      return token.substr(0, token.find('#'));
    });
  }
  ~VoiceFixture() override {
    for (auto& device : devices) {
      // The voice system is shut down before the provider whose services it uses.
      if (device->voice) device->voice->Shutdown();
      if (device->provider) device->provider->Shutdown();
    }
    // Lets outstanding answers arrive while devices, engine and timers still exist. The engine has
    // to be released after this, since each frame ticks it.
    Frames(5);
    devices.clear();
    engine.reset();
  }

  Device& AddDevice(const std::string& accountId, bool withConfig = true) {
    auto device = std::make_unique<Device>();
    device->accountId = accountId;
    Discord::DiscordProviderOptions options;
    // The configuration is copied here, so a test that wants other values has to change the config
    // member before adding the device.
    if (withConfig) options.config = std::make_shared<const Quillarc::DiscordConfig>(config);
    options.networkMonitor = device->monitor;
    options.cloud = cloud;
    options.storage = device->storage;
    options.clock = [this] { return now; };
    Device* raw = device.get();
    // Reads the account id when asked, so a test can switch accounts later, or sign out by
    // emptying the id. The raw pointer stays valid because the device lives on the heap and does
    // not move when the vector grows.
    options.activeAccount = [raw]() -> std::optional<std::string> {
      if (raw->accountId.empty()) return std::nullopt;
      return raw->accountId;
    };
    options.identityToken = [raw](Quillarc::Framework::CancellationToken) -> Quillarc::Framework::Task<std::optional<std::string>> {
      // The counter rises only for a token that is really given: the first is
      // "identity-of-acc-a#1", the next ends in "#2". A signed-out identity gives no token and
      // leaves the count alone.
      return Quillarc::Framework::Task<std::optional<std::string>>::FromResult(
          raw->identitySignedIn ? std::optional<std::string>("identity-of-" + raw->accountId + "#" + std::to_string(++raw->identityRenewals))
                                : std::nullopt);
    };
    device->provider = std::make_shared<Discord::DiscordServiceProvider>(std::move(options));
    device->providers.RegisterProvider(device->provider);
    device->systems.RegisterSystem(device->auth);
    devices.push_back(std::move(device));
    return *devices.back();
  }

  // Initialises the provider, signs its account in and, when asked, starts its voice system.
  void Start(Device& device, bool withVoiceSystem = true) {
    ASSERT_TRUE(device.provider->Initialise());
    auto signIn = device.Session().SignIn(device.accountId, "identity-of-" + device.accountId);
    ASSERT_TRUE(Settle(signIn)) << "the sign-in did not end";
    ASSERT_TRUE(signIn->Result()->IsSuccess()) << signIn->Result()->ErrorMessage().value_or("");
    if (!withVoiceSystem) return;
    device.auth->SignInNow(device.accountId);
    // The voice settings are copied at this point, so changes to voiceConfig have to come before
    // Start.
    device.voice = std::make_shared<Quillarc::Framework::Systems::VoiceChat::VoiceChatSystem>(
        std::make_shared<const Quillarc::VoiceChatConfig>(voiceConfig));
    ASSERT_TRUE(device.voice->Initialise(device.providers, device.systems));
    Frames(2);
  }

  // Runs whole frames in a fixed order: provider and voice updates for each device, the engine's
  // tick, the clock, and last the providers' PostUpdate, which therefore sees the advanced time.
  // Manual timers do not move here.
  void Frames(int count = 1, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) {
      for (auto& device : devices) {
        if (device->provider) device->provider->Update();
        if (device->voice) device->voice->Update();
      }
      engine->Tick(seconds);
      now += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<float>(seconds));
      for (auto& device : devices)
        if (device->provider) device->provider->PostUpdate();
    }
  }

  // Frames until the operation has ended, at most `limit`.
  template <typename Op>
  bool Settle(const std::shared_ptr<Op>& operation, int limit = 60) {
    // An operation that has already ended costs no frame. The default limit of 60 frames is about
    // one second.
    for (int i = 0; i < limit && !operation->GetTask().IsCompleted(); ++i) Frames();
    return operation->GetTask().IsCompleted();
  }

  // The condition is tested before each frame and once more at the end, so a limit of 6 allows six
  // frames and a last look after the sixth. It can run twice after turning true and should have no
  // side effects.
  template <typename F>
  bool FramesUntil(F&& done, int limit = 120) {
    for (int i = 0; i < limit && !done(); ++i) Frames();
    return done();
  }

  // Jumps the manual timers by the whole time, then runs three frames for the results to arrive.
  // The clock in now moves by those frames alone: after Wait(5 s) it is about 50 ms further.
  void Wait(std::chrono::milliseconds time) {
    timers.Advance(time);
    Frames(3);
  }

  Quillarc::DiscordConfig config = [] {
    Quillarc::DiscordConfig c;
    c.ApplicationID = 42;
    return c;
  }();
  Quillarc::VoiceChatConfig voiceConfig;
  // The connection manager's clock: it moves with the frames.
  std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
  Quillarc::Framework::ManualTimerService timers;
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  std::shared_ptr<Platform::ChatVoice::ChatVoiceCloud> cloud = std::make_shared<Platform::ChatVoice::ChatVoiceCloud>();
  std::vector<std::unique_ptr<Device>> devices;
  // The identity tokens the service was given for provisional tokens, in order.
  std::vector<std::string> identityTokensSeen;

 private:
  std::mutex m_identityLock;
  // Declared after the timer service it refers to, so it is built later and destroyed earlier. The
  // destructor's body runs before either goes, so teardown frames still have the manual timers.
  Quillarc::Framework::TimerServiceScope m_timers;
};

}  // namespace VoiceTests
