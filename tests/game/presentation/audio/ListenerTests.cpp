// The run's audio listener between the player's ship and its camera, and the sources that
// switch off beyond their reach of it.

#include <gtest/gtest.h>

#include "game/presentation/PresentationRaceSupport.hpp"
#include "game/presentation/audio/ShipAudio.hpp"
#include "game/presentation/audio/ShipAudioListener.hpp"
#include "game/presentation/recording/RecordingThrustsCamera.hpp"
#include "platform/engine/audio/AudioSource.hpp"

namespace PresentationTests {
namespace {

// The camera is pitched by 20 degrees and turned by 90, so a test can tell a listener that copies
// the whole rotation from one that takes the heading alone.
class ListenerTest : public PresentationRaceFixture {
 protected:
  ListenerTest() {
    // The audio manager already owns a listener. The tests use that one, because another made here
    // would be the duplicate that gives way.
    listener = audio->ShipAudioListener();
    camera = &Platform::GameObject::Create("Rig").AddComponent<SKV::RecordingThrustsCamera>();
    Platform::GameObject& cameraObject = Platform::GameObject::Create("Camera");
    cameraObject.transform().SetPosition({0.0f, 5.0f, -10.0f});
    cameraObject.transform().SetEulerAngles({20.0f, 90.0f, 0.0f});
    camera->_cameraObject = &cameraObject;
    player = MakeRacer("Player", {0.0f, 1.0f, 0.0f});
  }
  SKV::ShipAudioListener* listener = nullptr;
  SKV::RecordingThrustsCamera* camera = nullptr;
  RaceTests::Racer player;
};

TEST_F(ListenerTest, SitsAtTheTetherPointTurnedWithTheCamerasHeadingOnly) {
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(SKV::ShipAudioListener::Instance(), listener);
  listener->Init(player.ship, camera);
  const Platform::Vector3 ship = player.ship->transform().position();
  Tick();
  // The tether point lies halfway between ship and camera. With the ship near (0, 1, 0) and the
  // camera at (0, 5, -10) that is about (0, 3, -5). The ship's position was read before the tick,
  // so the tolerance leaves room for a small move during it.
  const Platform::Vector3 expected = ship + (Platform::Vector3(0.0f, 5.0f, -10.0f) - ship) * 0.5f;
  EXPECT_NEAR((listener->transform().position() - expected).magnitude(), 0.0f, 0.05f);
  const Platform::Vector3 euler = listener->transform().eulerAngles();
  EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
  EXPECT_NEAR(euler.y, 90.0f, 1e-3f);
  EXPECT_NEAR(euler.z, 0.0f, 1e-3f);

  // A second listener gives way to the first.
  Platform::GameObject& second = Platform::GameObject::Create("Second");
  second.AddComponent<SKV::ShipAudioListener>();
  Tick();
  EXPECT_EQ(SKV::ShipAudioListener::Instance(), listener);
}

// The reach is the source's own maximum distance, here 20 units, so 19.5 is still on and 25 is
// off. The last case comes back to 0 after the source went off, which proves that the switch keeps
// measuring while its source is disabled.
TEST_F(ListenerTest, ASourceIsOnOnlyWithinItsReachOfTheListener) {
  Platform::GameObject& emitter = Platform::GameObject::Create("Emitter");
  auto& source = emitter.AddComponent<Platform::AudioSource>();
  source.SetMaxDistance(20.0f);
  auto& distanceSwitch = emitter.AddComponent<SKV::AudioSourceDistanceSwitch>();
  distanceSwitch.m_audioSource = &source;
  const Platform::Vector3 at = listener->transform().position();
  struct Case {
    float away;
    bool on;
  } cases[] = {{5.0f, true}, {19.5f, true}, {25.0f, false}, {0.0f, true}};
  for (const Case& c : cases) {
    // The offset runs along one axis from the listener's position, so the case's number is the
    // distance itself.
    emitter.transform().SetPosition(at + Platform::Vector3(c.away, 0.0f, 0.0f));
    Tick();
    EXPECT_EQ(source.enabled(), c.on) << c.away;
  }
}

}  // namespace
}  // namespace PresentationTests
