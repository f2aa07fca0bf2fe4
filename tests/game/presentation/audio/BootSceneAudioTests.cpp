// The boot scene's sound and haptics objects: the pooled engine muted with the effects
// setting from the first frame the settings exist, the pulses found by the interface and the
// race, and one of each per simulated device.

#include <gtest/gtest.h>

#include "game/presentation/EffectsTestSupport.hpp"
#include "game/presentation/audio/BootSceneAudio.hpp"
#include "game/presentation/audio/ShipAudioListener.hpp"
#include "game/presentation/audio/TessarineAudioSync.hpp"
#include "game/presentation/haptics/MobileVibration.hpp"
#include "game/race/visuals/IMobileVibration.hpp"
#include "kit/audio/AudioManager.hpp"
#include "kit/audio/music/MusicPlayer.hpp"

namespace PresentationTests {
namespace {

using Flags = SKV::Managers::SettingsManager::ESettingFlags;

// The switch goes off before the sound object exists, so the test covers a saved setting that has
// to be picked up later. Creation alone does not apply it. The engine starts enabled, and the
// first tick reads the setting and subscribes the sync, after which a change takes effect without
// another tick.
TEST_F(AudioRootTest, EffectsSwitchedOffMuteThePooledEngineOnceTheSettingsExist) {
  Boot(std::make_shared<SKV::AudioManagerAssets>());
  settings->UpdateToggleSetting(Flags::SfxEnabled, false);
  Platform::GameObject& object = SKV::CreateBootSceneAudio();
  auto* engine = Tessarine::Audio::AudioManager::Instance();
  ASSERT_EQ(&engine->gameObject(), &object) << "the scene's own pool is kept";
  EXPECT_TRUE(engine->IsAudioEnabled()) << "enabled when the switch is made";
  Tick();
  EXPECT_FALSE(engine->IsAudioEnabled()) << "muted in the first frame with the settings";
  EXPECT_TRUE(object.GetComponent<SKV::TessarineAudioSync>()->IsSubscribed());
  settings->UpdateToggleSetting(Flags::SfxEnabled, true);
  EXPECT_TRUE(engine->IsAudioEnabled());
  // The pulses are there for the buttons and the ships to find, and only once.
  EXPECT_EQ(SKV::IMobileVibration::Find(), object.GetComponent<SKV::MobileVibration>());
  // A second call must find what the first one made. The count on the first object stays at one,
  // so entering the scene again adds no second set of pulses.
  SKV::CreateBootSceneAudio();
  EXPECT_EQ(object.GetComponents<SKV::MobileVibration>().size(), 1u);
}

// The Instance() lookups answer for the current engine rather than for the whole process, which
// lets three simulated devices run side by side in one test.
TEST_F(EngineTest, EachDeviceKeepsItsOwnPoolMusicPlayerAndListener) {
  struct Device {
    std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
    // These point at components living in this device's engine, so they are valid only until that
    // engine is reset.
    Tessarine::Audio::AudioManager* pool = nullptr;
    Tessarine::Audio::MusicPlayer* music = nullptr;
    SKV::ShipAudioListener* listener = nullptr;
  };
  std::vector<Device> devices(3);
  for (Device& device : devices) {
    Platform::EngineScope scope(*device.engine);
    device.engine->Boot();
    SKV::CreateBootSceneAudio();
    device.pool = Tessarine::Audio::AudioManager::Instance();
    device.music = &Platform::GameObject::Create("Music").AddComponent<Tessarine::Audio::MusicPlayer>();
    device.listener = &Platform::GameObject::Create("Listener").AddComponent<SKV::ShipAudioListener>();
    device.engine->Tick(kStep);
  }
  // The checks wait until all three devices exist. With one shared instance, the first device
  // would now get the third one's objects, or find its own marked for destruction as duplicates.
  for (Device& device : devices) {
    Platform::EngineScope scope(*device.engine);
    ASSERT_NE(device.pool, nullptr);
    EXPECT_EQ(Tessarine::Audio::AudioManager::Instance(), device.pool);
    EXPECT_FALSE(device.pool->gameObject().IsDestroyPending());
    EXPECT_EQ(device.pool->GetAllAudioSources().size(), 32u) << "a pool of its own, made when it woke";
    EXPECT_EQ(Tessarine::Audio::MusicPlayer::Instance(), device.music);
    EXPECT_FALSE(device.music->gameObject().IsDestroyPending());
    EXPECT_EQ(SKV::ShipAudioListener::Instance(), device.listener);
    EXPECT_FALSE(device.listener->gameObject().IsDestroyPending());
  }
  // The devices' engines go first, and then the fixture's own engine is made current again for
  // whatever runs after the test body.
  for (Device& device : devices) device.engine.reset();
  engine->MakeCurrent();
}

}  // namespace
}  // namespace PresentationTests
