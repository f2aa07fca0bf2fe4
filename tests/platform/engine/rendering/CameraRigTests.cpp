// The virtual-camera rig: which virtual camera wins, and how the real camera takes its pose.

#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/CameraRig.hpp"
#include "platform/engine/rendering/VirtualCamera.hpp"

namespace EngineTests {
namespace {

using Platform::Vector3;

// The rig and the real camera sit on one game object, so the pose the rig works out can be read
// straight from the camera's transform. No virtual camera exists until a test makes one, which the
// last test relies on.
class CameraRigTest : public EngineTest {
 protected:
  CameraRigTest() {
    Platform::GameObject& main = Platform::GameObject::Create("Main");
    camera = &main.AddComponent<Platform::Camera>();
    rig = &main.AddComponent<Platform::CameraRig>();
  }
  Platform::VirtualCamera& Virtual(Vector3 at, int priority) {
    Platform::GameObject& o = Platform::GameObject::Create("Virtual");
    o.transform().SetPosition(at);
    auto& v = o.AddComponent<Platform::VirtualCamera>();
    v.SetPriority(priority);
    return v;
  }
  // Both pointers are borrowed from the components added in the constructor, and the fixture never
  // deletes them.
  Platform::Camera* camera = nullptr;
  Platform::CameraRig* rig = nullptr;
};

TEST_F(CameraRigTest, TheLiveVirtualCameraOfHighestPriorityWinsAndTheLastSwitchedOnBreaksTies) {
  auto& low = Virtual({1.0f, 0.0f, 0.0f}, 5);
  auto& high = Virtual({2.0f, 0.0f, 0.0f}, 10);
  Tick();
  EXPECT_EQ(rig->ActiveVirtualCamera(), &high);
  EXPECT_EQ(camera->transform().position(), Vector3(2.0f, 0.0f, 0.0f));

  // This switches off the whole object rather than the component. The camera of priority 10 drops
  // out on the next tick, and the one of priority 5 takes over along with its position.
  high.gameObject().SetActive(false);
  Tick();
  EXPECT_EQ(rig->ActiveVirtualCamera(), &low);
  EXPECT_EQ(camera->transform().position(), Vector3(1.0f, 0.0f, 0.0f));

  auto& tie = Virtual({3.0f, 0.0f, 0.0f}, 5);
  Tick();
  EXPECT_EQ(rig->ActiveVirtualCamera(), &tie);
  // With both at priority 5, the newer one won above. Switching the older one off and on, with no
  // tick between, makes it the latest switched on, so ties follow the order of enabling and not of
  // creation.
  low.SetEnabled(false);
  low.SetEnabled(true);
  Tick();
  EXPECT_EQ(rig->ActiveVirtualCamera(), &low);
}

TEST_F(CameraRigTest, FollowAndLookAtTargetsSetThePoseAndTheLensSetsTheFieldOfView) {
  auto& v = Virtual(Vector3::zero, 10);
  Platform::GameObject& ship = Platform::GameObject::Create("Ship");
  ship.transform().SetPosition({0.0f, 0.0f, 10.0f});
  v.SetFollow(&ship.transform());
  v.SetFollowOffset({0.0f, 2.0f, -5.0f});
  v.SetLookAt(&ship.transform());
  v.SetFieldOfView(40.0f);
  Tick();
  // The ship's position (0, 0, 10) plus the offset (0, 2, -5) gives (0, 2, 5). The ship is never
  // turned, so this does not tell a world-space offset from one that rotates with the target.
  EXPECT_EQ(camera->transform().position(), Vector3(0.0f, 2.0f, 5.0f));
  const Vector3 toShip = Vector3::Normalize(ship.transform().position() - camera->transform().position());
  // For two unit vectors a dot product of 1 means the same direction; the tolerance absorbs
  // rounding from the normalizing and the rotation.
  EXPECT_NEAR(Vector3::Dot(camera->transform().forward(), toShip), 1.0f, 1e-5f);
  EXPECT_EQ(camera->fieldOfView(), 40.0f);
}

TEST_F(CameraRigTest, WithoutALiveVirtualCameraTheCameraStaysPut) {
  // A position away from the origin makes a rig that resets the pose fail here.
  camera->transform().SetPosition({7.0f, 7.0f, 7.0f});
  Tick();
  EXPECT_EQ(rig->ActiveVirtualCamera(), nullptr);
  EXPECT_EQ(camera->transform().position(), Vector3(7.0f, 7.0f, 7.0f));
}

}  // namespace
}  // namespace EngineTests
