/*
 * Checks the cameras of the menus, the race and the fly-through by calling them directly and
 * reading the state they leave behind. The camera manager is tested for ownership, stacking and
 * culling masks, the menu handler for which camera sets are active, and the minimap, old follow
 * and marketing cameras for where they are after a number of frames. The moving cameras depend on
 * engine ticks, while the manager and the menu handler answer within the call. Components that
 * need their fields when they wake are built on an inactive object, which is switched on once it
 * is wired.
 */
#include <gtest/gtest.h>

#include "game/core/GameCoreTestSupport.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/presentation/camera/CameraManager.hpp"
#include "game/presentation/camera/MainMenuCameraHandler.hpp"
#include "game/presentation/camera/MarketingCamera.hpp"
#include "game/presentation/camera/MarketingPathPoint.hpp"
#include "game/presentation/camera/MinimapCamera.hpp"
#include "game/presentation/camera/ThrustCamera_Old.hpp"
#include "game/presentation/PresentationTestSupport.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/physics/LayerMask.hpp"

namespace PresentationTests {
namespace {

using SKV::Managers::CameraManager;

// The base fixture is constructed first, so an engine exists by the time the manager makes its
// cameras. The manager is also destroyed before that engine is.
class CameraManagerTest : public GameCoreTests::EngineFixture {
 protected:
  CameraManagerTest() { manager.Initialise(SKV::GameManagerConfig{}); }
  CameraManager manager;
};

TEST_F(CameraManagerTest, MakesTheThreeCamerasUnderOnePersistentRoot) {
  ASSERT_NE(manager.GetMainCamera(), nullptr);
  ASSERT_NE(manager.GetUICamera(), nullptr);
  ASSERT_NE(manager.GetParticleCamera(), nullptr);
  EXPECT_EQ(Platform::Camera::main(), manager.GetMainCamera());
  EXPECT_EQ(manager.GetUICamera()->transform().parent(), manager.GetMainCamera()->transform().parent());
  EXPECT_EQ(manager.GetMainCamera()->transform().parent()->gameObject().GetName(), "Cameras");
  // Nothing is stacked until a state asks.
  EXPECT_TRUE(manager.GetCameraStack().empty());
}

TEST_F(CameraManagerTest, TheInterfaceCameraDrawsTheInterfaceLayerAlone) {
  // Stacked over the main camera it must not draw the world a second time.
  const int ui = Platform::LayerMask::NameToLayer("UI");
  // An unknown layer gives a negative number, and shifting by one is undefined, so the test has to
  // stop here.
  ASSERT_GE(ui, 0);
  // A culling mask has one bit for each layer. The interface camera has the single bit of its own
  // layer, while the main camera's -1 has all bits set.
  EXPECT_EQ(manager.GetUICamera()->cullingMask(), 1 << ui);
  EXPECT_EQ(manager.GetMainCamera()->cullingMask(), -1);
}

// The result tells whether the stack changed. Adding a camera twice or removing it twice returns
// false and leaves the stack as it was, so callers may repeat either call.
TEST_F(CameraManagerTest, TheInterfaceCameraIsStackedOnceAndRemovedOnce) {
  Platform::Camera* ui = manager.GetUICamera();
  EXPECT_TRUE(manager.AddToStack(ui));
  EXPECT_FALSE(manager.AddToStack(ui));
  ASSERT_EQ(manager.GetCameraStack().size(), 1u);
  EXPECT_EQ(manager.GetCameraStack()[0].Get(), ui);
  EXPECT_TRUE(manager.RemoveFromStack(ui));
  EXPECT_FALSE(manager.RemoveFromStack(ui));
  EXPECT_TRUE(manager.GetCameraStack().empty());
}

TEST_F(CameraManagerTest, CullingLayersGoInAndOutOfViewAndAnUnknownLayerIsReported) {
  // Layer 8 is bit 8 of the mask, or 256. The test names the layer itself so as not to depend on
  // the project's layers.
  Platform::LayerMask::SetLayerName(8, "Player");
  Platform::Camera* main = manager.GetMainCamera();
  EXPECT_TRUE(manager.ChangeCullingMaskFromCamera(main, "Player", false));
  EXPECT_EQ(main->cullingMask() & (1 << 8), 0);
  EXPECT_TRUE(manager.ChangeCullingMaskFromCamera(main, "Player", true));
  EXPECT_NE(main->cullingMask() & (1 << 8), 0);

  // A name that is not found must leave the mask alone as well as return false, so the mask is
  // compared with its value before the call.
  const int before = main->cullingMask();
  EXPECT_FALSE(manager.ChangeCullingMaskFromCamera(main, "Nowhere", false));
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "Layer 'Nowhere' does not exist."));
  EXPECT_EQ(main->cullingMask(), before);
  EXPECT_FALSE(manager.ChangeCullingMaskFromCamera(nullptr, "Player", true));
  // Layer names are set through static calls and not on an object of this test, so they are put
  // back for the tests that follow.
  Platform::LayerMask::ResetLayerNames();
}

// A party whose size a test can set. The member list stays empty, so the handler can get the size
// only from the count.
class FakeParty : public SKV::IPartySystem {
 public:
  std::int32_t GetPartyMemberCount() const override { return members; }
  std::vector<SKV::PartyMember> PartyMembers() const override { return {}; }
  std::int32_t MaxMemberCount() const override { return 6; }
  int members = 1;
};

class MenuCamerasTest : public GameCoreTests::EngineFixture {
 protected:
  MenuCamerasTest() {
    Platform::GameObject& o = Platform::GameObject::Create("MenuCameras");
    // The object stays inactive until all six slots are filled, so the handler does not wake with
    // empty ones.
    o.SetActive(false);
    handler = &o.AddComponent<SKV::MainMenuCameraHandler>();
    for (auto* slot : {&handler->_hubCamerasContainer, &handler->_garageCamerasContainer, &handler->_hubSoloCamera,
                       &handler->_hubSmallPartyCamera, &handler->_hubLargePartyCamera, &handler->_garageCustomizeCamera})
      *slot = &Platform::GameObject::Create("Set");
    o.SetActive(true);
    Tick();
    // The fake goes in after the first tick, so nothing the handler does while starting can
    // replace it.
    handler->_partySystem = &party;
  }
  // Reads the object's own switch and ignores its parents, which is what the handler sets.
  static bool On(const Platform::Ref<Platform::GameObject>& o) { return o->activeSelf(); }

  FakeParty party;
  SKV::MainMenuCameraHandler* handler = nullptr;
};

// One member gets the solo camera, two and three the small party's, four and more the large one.
// The cases sit on both sides of each limit, and exactly one camera is on in each.
TEST_F(MenuCamerasTest, TheHubCameraFollowsThePartySize) {
  struct Case {
    int members;
    bool solo, small, large;
  };
  for (const Case& c : {Case{1, true, false, false}, Case{2, false, true, false}, Case{3, false, true, false},
                        Case{4, false, false, true}, Case{6, false, false, true}}) {
    party.members = c.members;
    // The event carries empty arguments. It only prompts the handler to read the party's count
    // again.
    handler->OnUserJoinedParty({}, {});
    EXPECT_EQ(On(handler->_hubSoloCamera), c.solo) << c.members;
    EXPECT_EQ(On(handler->_hubSmallPartyCamera), c.small) << c.members;
    EXPECT_EQ(On(handler->_hubLargePartyCamera), c.large) << c.members;
  }
}

// The changes form one chain, and each check relies on the state that the previous change left
// behind.
TEST_F(MenuCamerasTest, MenuStatesSwitchTheirContainers) {
  using SKV::EMenusState;
  handler->OnStateChanged(EMenusState::None, EMenusState::Hub);
  EXPECT_TRUE(On(handler->_hubCamerasContainer));
  handler->OnStateChanged(EMenusState::Hub, EMenusState::Garage);
  EXPECT_FALSE(On(handler->_hubCamerasContainer));
  EXPECT_TRUE(On(handler->_garageCamerasContainer));
  EXPECT_TRUE(On(handler->_garageCustomizeCamera));
  // Garage to unlock: the customise camera goes, the container stays.
  handler->OnStateChanged(EMenusState::Garage, EMenusState::Unlock);
  EXPECT_FALSE(On(handler->_garageCustomizeCamera));
  EXPECT_TRUE(On(handler->_garageCamerasContainer));
  // A change from or to another kind of state changes nothing.
  handler->OnStateChanged(SKV::EGameplayState::Play, SKV::EGameplayState::Ready);
  EXPECT_TRUE(On(handler->_garageCamerasContainer));
}

class MinimapCameraTest : public PresentationTests::PresentationFixture {};

TEST_F(MinimapCameraTest, HoversOverThePlayersShipAtItsDepthWithAnOrthographicView) {
  RaceTests::RacerOptions options;
  options.player = true;
  options.start = false;
  RaceTests::Racer player = MakeRacer("Player", Vector3(3.0f, 4.0f, 5.0f), 0.0f, options);
  // The ship and its interpolation are disabled so that neither moves the player away from where
  // the test places it.
  player.ship->SetEnabled(false);
  player.object->GetComponent<SKV::PredictiveInterpolation>()->SetEnabled(false);
  Platform::GameObject& o = Platform::GameObject::Create("Minimap");
  auto& view = o.AddComponent<Platform::Camera>();
  o.AddComponent<SKV::MinimapCamera>();
  Tick();
  EXPECT_EQ(view.orthographicSize(), 1000.0f);
  Place(player, Vector3(-7.0f, 2.0f, 9.0f), Vector3::forward);
  Tick();
  // The view takes x and y from the ship but not z. The ship is at depth 9 and the camera stands
  // at 250.
  EXPECT_EQ(o.transform().position(), Vector3(-7.0f, 2.0f, 250.0f));
}

// The old follow camera: its eye moves with the target and backs off along z as it speeds up.
TEST_F(CameraManagerTest, TheOldFollowCameraMovesItsEyeWithTheTargetAndZoomsOutWithSpeed) {
  Platform::GameObject& target = Platform::GameObject::Create("Target");
  Platform::GameObject& o = Platform::GameObject::Create("OldCamera");
  o.SetActive(false);
  auto& old = o.AddComponent<SKV::ThrustCamera_Old>();
  old.m_target = &target.transform();
  // The eye sits behind the target on the negative z axis, so the larger zoom is the more negative
  // number. The camera starts at the minimum, -10.
  old.minZoom = -10.0f;
  old.maxZoom = -30.0f;
  old.zoomOutSpeed = 1.0f;
  old.zoomInSpeed = 1.0f;
  o.SetActive(true);
  EXPECT_EQ(old.GetFollowEntity(), &target.transform());
  EXPECT_EQ(old.m_eye.z, -10.0f);

  // One unit a frame: full speed, so the eye heads for -30 at a unit a frame; on the third
  // frame the camera follows its target afresh, which starts the zoom over from -10.
  for (int i = 1; i <= 5; ++i) {
    target.transform().SetPosition(Platform::Vector3(static_cast<float>(i), 0.0f, 0.0f));
    Tick();
  }
  EXPECT_NEAR(old.m_eye.x, 5.0f, 1e-4f);
  // The first two frames of zoom are lost when it starts over on the third. From -10, the fourth
  // frame gives -11 and the fifth -12.
  EXPECT_NEAR(old.m_eye.z, -12.0f, 1e-4f);

  // Idling lets go of the target altogether, so there is nothing to follow until one is set again.
  old.IdleCamera();
  EXPECT_EQ(old.GetFollowEntity(), nullptr);
}

class MarketingCameraTest : public GameCoreTests::EngineFixture {
 protected:
  using Vector3 = Platform::Vector3;
  SKV::MarketingPathPoint* Point(Vector3 at) {
    Platform::GameObject& o = Platform::GameObject::Create("Point");
    o.transform().SetPosition(at);
    return &o.AddComponent<SKV::MarketingPathPoint>();
  }
};

// A leg needs a start and an end. With a single point the component warns and disables itself, so
// it does not run with no leg to fly.
TEST_F(MarketingCameraTest, FewerThanTwoPointsDisableTheFlyThrough) {
  auto& camera = Platform::GameObject::Create("Fly").AddComponent<SKV::MarketingCamera>();
  camera.Init({Point({0.0f, 0.0f, 0.0f})});
  EXPECT_FALSE(camera.enabled());
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "[Marketing Camera] Not enough points assigned"));
}

// The point of interest belongs to b, the end of the leg, yet it steers the view from the start.
// The leg itself runs along z at yaw 0, while the statue lies at about 76 degrees from a and 81
// from b, so a camera looking along its path would fail at once.
TEST_F(MarketingCameraTest, APointOfInterestHoldsTheViewForTheWholeLegAndTheTourLoops) {
  Platform::GameObject& poi = Platform::GameObject::Create("Statue");
  poi.transform().SetPosition({20.0f, 0.0f, 5.0f});
  auto* a = Point({0.0f, 0.0f, 0.0f});
  auto* b = Point({0.0f, 0.0f, 2.0f});
  b->poi = &poi.transform();
  auto& camera = Platform::GameObject::Create("Fly").AddComponent<SKV::MarketingCamera>();
  camera.m_rotateSpeed = 1000.0f;  // turn at once, so the aim is readable every frame
  camera.Init({a, b});
  for (int i = 0; i < 55; ++i) {
    Tick();
    const Vector3 toPoi = poi.transform().position() - camera.transform().position();
    const float yaw = Platform::Quaternion::LookRotation(toPoi).eulerAngles().y;
    EXPECT_NEAR(camera.transform().eulerAngles().y, yaw, 0.5f) << i;
    // The pitch stays at 35 degrees and does not follow the aim. The statue and both points are at
    // height 0.
    EXPECT_NEAR(camera.transform().eulerAngles().x, 35.0f, 0.5f) << i;
  }
  // After 65 frames in all the camera has passed b. Index 1 is now the current point, and the next
  // one wraps round to 0 instead of running past the end of the list.
  Tick(10);
  EXPECT_EQ(camera.m_currentIndex, 1);
  EXPECT_EQ(camera.m_nextIndex, 0);
}

// Losing a point in mid-flight must stop the camera without moving it or skipping ahead. The next
// index still names the destroyed point.
TEST_F(MarketingCameraTest, ADestroyedPointHoldsTheCameraWhereItIs) {
  auto* a = Point({0.0f, 0.0f, 0.0f});
  auto* b = Point({0.0f, 0.0f, 10.0f});
  auto& camera = Platform::GameObject::Create("Fly").AddComponent<SKV::MarketingCamera>();
  camera.Init({a, b});
  Tick(10);
  // The camera has to be under way first, or holding still afterwards would prove nothing.
  ASSERT_GT(camera.transform().position().z, 0.0f);
  Platform::Object::Destroy(b->gameObject());
  Tick();  // the point goes at the end of this frame
  // The position is taken after the frame in which the point goes, because the camera may still
  // move during that one.
  const Vector3 held = camera.transform().position();
  Tick(10);
  EXPECT_EQ(camera.transform().position(), held);
  EXPECT_EQ(camera.m_nextIndex, 1);
}

}  // namespace
}  // namespace PresentationTests
