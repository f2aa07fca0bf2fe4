// The menu scene as the main camera shows it: whichever place the last race left the camera,
// the hub's view has the player's ship in the middle of the picture and every place a party
// fills in sight, and the garage's view has the ship on its stand.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/core/managers/IPartySystem.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/menus/display/GarageVisualizer.hpp"
#include "game/menus/display/MainMenuPartyShips.hpp"
#include "game/menus/display/MenuCameras.hpp"
#include "game/menus/display/MenuTemplates.hpp"
#include "game/menus/display/SpinningModel.hpp"
#include "game/presentation/camera/MainMenuCameraHandler.hpp"
#include "game/ui/UITestSupport.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/CameraRig.hpp"
#include "platform/engine/rendering/pictures/PictureRenderer.hpp"

namespace UITests {
namespace {

// Renders the menu scene through one tagged main camera and checks what the menu camera handler
// makes it show. The fixture builds the garage stand, the hub's ships and the handler that serves
// both, then puts the camera at a position left over from elsewhere. One test compares pictures
// with and without a ship to see where it appears; the other projects the party's places onto the
// screen. In both, a frame has to run after the handler is told of a change, before the camera is
// read.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

using Pixels = std::vector<Platform::Color32>;

// Only the member count varies; the member list stays empty, so views are picked by number alone.
class CountedParty : public SKV::IPartySystem {
 public:
  std::int32_t GetPartyMemberCount() const override { return members; }
  std::vector<SKV::PartyMember> PartyMembers() const override { return {}; }
  std::int32_t MaxMemberCount() const override { return 4; }
  int members = 1;
};

// The stand and the hub are made before the handler, which takes references to both. The party is
// a member of the fixture, so a test can change its size while the handler keeps pointing at it.
class MenuViewsPictureTest : public EngineTest {
 protected:
  MenuViewsPictureTest() {
    stand = &SKV::CreateGarageStand();
    hub = &SKV::CreateHubPartyShips();
    handler = &SKV::CreateMenuCameras(*hub, *stand);
    // Where the tutorial's finish left the main camera.
    Platform::GameObject& object = Platform::GameObject::Create("MainCamera");
    object.SetTag("MainCamera");
    main = &object.AddComponent<Platform::Camera>();
    object.AddComponent<Platform::CameraRig>();
    object.transform().SetPosition({8.5f, 5.5f, 82.2f});
    Tick();
    handler->_partySystem = &party;
  }

  // Copies the pixels, since the renderer hands out a reference to its image and two frames have
  // to be held side by side. Rows are stored one after another, so pixel (x, y) sits at y * kWidth
  // + x.
  Pixels Frame() {
    const Platform::PictureImage& image = renderer.Render(*main);
    Pixels pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(image.GetPixel32(x, y));
    return pixels;
  }

  // Pixels a model under `place` changes, in the middle half of the picture and outside it.
  std::pair<int, int> ShownBy(Platform::Transform& place) {
    // Taken before the ship exists, so whatever differs in the second frame comes from the ship.
    const Pixels bare = Frame();
    Platform::GameObject* ship = Platform::Object::Instantiate(SKV::MakeMenuShipTemplate(), &place);
    Tick();
    const Pixels with = Frame();
    // Removed at once, so the ship cannot show up in the bare frame of the next case.
    Platform::Object::DestroyImmediate(ship);
    std::pair<int, int> changed;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * kWidth + x);
        const Platform::Color32 p = bare[i], q = with[i];
        // Small differences in shade are ignored: channel differences of 10, 8 and 6 add up to 24
        // and are skipped, while 10, 8 and 7 count.
        if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) <= 24) continue;
        // For 320 by 180 the middle is x from 81 to 239 and y from 46 to 134; a pixel on the
        // border, such as x = 80, counts as outside.
        const bool middle = x > kWidth / 4 && x < kWidth * 3 / 4 && y > kHeight / 4 && y < kHeight * 3 / 4;
        ++(middle ? changed.first : changed.second);
      }
    return changed;
  }

  SKV::GarageVisualizer* stand = nullptr;
  SKV::MainMenuPartyShips* hub = nullptr;
  SKV::MainMenuCameraHandler* handler = nullptr;
  Platform::Camera* main = nullptr;
  CountedParty party;
  Platform::PictureRenderer renderer{kWidth, kHeight};
};

TEST_F(MenuViewsPictureTest, EachMenuShowsItsShipInTheMiddleOfThePicture) {
  auto* turntable = stand->GetComponentInChildren<SKV::SpinningModel>();
  ASSERT_NE(turntable, nullptr);
  ASSERT_FALSE(hub->_positions.empty());
  struct Case {
    SKV::EMenusState from, to;
    Platform::Transform* place;
  };
  // The order matters, as one camera and one handler go through all the cases: into the hub from
  // the leftover position, on to the garage, and back to the hub from there.
  const Case cases[] = {{SKV::EMenusState::None, SKV::EMenusState::Hub, hub->_positions.front().Get()},
                        {SKV::EMenusState::Hub, SKV::EMenusState::Garage, &turntable->transform()},
                        {SKV::EMenusState::Garage, SKV::EMenusState::Hub, hub->_positions.front().Get()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Platform::EnumName(c.to));
    handler->OnStateChanged(c.from, c.to);
    Tick();
    const auto [middle, edges] = ShownBy(*c.place);
    // One percent of the picture, so more than 576 changed pixels are needed. The check on the
    // edges allows none, so a ship that reaches past the middle half fails.
    EXPECT_GT(middle, kWidth * kHeight / 100) << "the ship shows in the middle of the view";
    EXPECT_EQ(edges, 0) << "and all of it is in the view";
  }
}

TEST_F(MenuViewsPictureTest, TheHubsViewKeepsEveryPlaceOfThePartyInSight) {
  handler->OnStateChanged(SKV::EMenusState::None, SKV::EMenusState::Hub);
  for (int members = 1; members <= 4; ++members) {
    SCOPED_TRACE(std::to_string(members) + " in the party");
    party.members = members;
    // The menu state stays the same while the party grows, so the view has to be picked again for
    // each size.
    handler->PickHubCamera();
    Tick();
    for (int place = 0; place < members; ++place) {
      // Only places that are filled at this size are checked, and the hub must have at least four
      // positions for the largest party.
      Platform::Vector3 seen = main->WorldToScreenPoint(hub->_positions[static_cast<std::size_t>(place)]->position());
      // Turns pixels into a share of the picture, so the limits below hold for any picture size.
      seen.x /= static_cast<float>(main->pixelWidth());
      seen.y /= static_cast<float>(main->pixelHeight());
      // The depth is checked as well, because a point behind the camera can still project to
      // coordinates inside the picture.
      EXPECT_GT(seen.z, 0.0f) << "place " << place;
      // Leaves a margin of a tenth on every side: in a picture 320 wide, x must lie between 32 and
      // 288.
      EXPECT_TRUE(seen.x > 0.1f && seen.x < 0.9f && seen.y > 0.1f && seen.y < 0.9f)
          << "place " << place << " at " << seen.x << ", " << seen.y;
    }
  }
}

}  // namespace
}  // namespace UITests
