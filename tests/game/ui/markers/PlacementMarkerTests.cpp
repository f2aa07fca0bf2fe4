// The markers on other racers: the place over a ship, the edge-of-screen marker of a racer in
// the neighbouring place, and the icon of a racer holding a place well ahead of the player.

#include <gtest/gtest.h>

#include <deque>

#include "game/race/ZoneTestSupport.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/markers/PlacementIcon.hpp"
#include "game/ui/markers/PlacementIndicator.hpp"
#include "game/ui/markers/RacerMarkers.hpp"
#include "game/net/race/RacerTemplate.hpp"
#include "game/ui/setup/InterfaceSetup.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/realtime/objects/NetworkTemplates.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/TextMesh.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"

namespace {

using SKV::PlacementIcon;
using SKV::PlacementIndicator;

class PlacementIndicatorTest : public UITests::EngineTest {};

TEST_F(PlacementIndicatorTest, PlacesReadWithTheirEndingsAndMarkersShrinkWithTheGap) {
  const std::pair<int, const char*> places[] = {{1, "1<size=60%><voffset=0.5em>st"},
                                                {2, "2<size=60%><voffset=0.5em>nd"},
                                                {3, "3<size=60%><voffset=0.5em>rd"},
                                                {11, "11<size=60%><voffset=0.5em>th"},
                                                {21, "21<size=60%><voffset=0.5em>th"}};
  Platform::GameObject& object = Platform::GameObject::Create("Ship");
  auto& ship = object.AddComponent<SKV::NetworkedShip>();
  for (const auto& [place, text] : places) {
    ship.placement.m_place = place;
    EXPECT_EQ(PlacementIndicator::PlaceText(&ship), text);
  }
  EXPECT_EQ(PlacementIndicator::PlaceText(nullptr), "N/A");
  Platform::Object::DestroyImmediate(&object);

  struct Case {
    bool offScreen;
    float gap;
    bool behind;
    float distance;
    float size;
  };
  const Case sizes[] = {
      {true, 0.0f, false, 0.0f, 1.0f},        {true, 5000.0f, false, 0.0f, 0.6f},
      {true, 10000.0f, false, 0.0f, 0.0f},    {true, 1000.0f, true, 0.0f, 0.6f},
      {true, 2500.0f, true, 0.0f, 0.0f},      {false, 0.0f, false, 950.0f, 0.2f},
      {false, 0.0f, false, 3450.0f, 0.6f},    {false, 0.0f, false, 20000.0f, 1.0f},
  };
  for (const Case& c : sizes)
    EXPECT_NEAR(PlacementIndicator::MarkerSize(c.offScreen, c.gap, c.behind, c.distance, 1000.0f), c.size, 1e-5f)
        << c.gap << " " << c.distance;
}

class MarkerTest : public ZoneTests::ZoneFixture {
 protected:
  MarkerTest() {
    player = MakePlayer("Player", {0.0f, 1.0f, 50.0f});
    MakeLapRace(player, 3);
    states->ChangeState(SKV::EGameplayState::Play);
    Platform::GameObject& cameraObject = Platform::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    camera = &cameraObject.AddComponent<Platform::Camera>();
    cameraObject.transform().SetPosition({0.0f, 3.0f, 44.0f});
  }
  // Another racer on the player's path.
  RaceTests::Racer& Rival(RaceTests::Vector3 position, int place) {
    rivals.push_back(MakeRacer("Rival", position));
    RaceTests::Racer& rival = rivals.back();
    rival.racer->placement.SetPath(player.racer->placement.Path(), position);
    rival.racer->placement.node = player.racer->placement.node;
    rival.racer->placement.m_place = place;
    // Both on the same lap, so the lead is the gap along the track.
    rival.ship->myLapCount = player.ship->myLapCount;
    return rival;
  }
  void TickFor(float seconds) { Tick(static_cast<int>(seconds / RaceTests::kStep + 0.5f)); }
  float Lead(const RaceTests::Racer& rival) const {
    return rival.racer->placement.RaceDistance() - player.racer->placement.RaceDistance();
  }

  RaceTests::Racer player;
  std::deque<RaceTests::Racer> rivals;  // references to earlier rivals stay good
  Platform::Camera* camera = nullptr;
};

TEST_F(MarkerTest, AnIconFollowsAPlaceOnlyOnceItLastsAndFadesInWithTheLead) {
  player.racer->placement.m_place = 3;
  // The lap runs towards -z: 12 units further down the track.
  RaceTests::Racer& rival = Rival({0.0f, 1.0f, 38.0f}, 1);
  Platform::GameObject& iconObject = Platform::GameObject::Create("Icon");
  iconObject.transform().SetParent(&rival.object->transform(), false);
  auto& label = iconObject.AddComponent<Platform::TextMesh>();
  auto& icon = iconObject.AddComponent<PlacementIcon>();
  icon.text = &label;
  Tick();
  ASSERT_GE(Lead(rival), 10.0f);

  // Swapping places back and forth inside the transfer time changes nothing.
  for (int swap = 0; swap < 4; ++swap) {
    rival.racer->placement.m_place = swap % 2 == 0 ? 1 : 2;
    TickFor(0.4f);
    EXPECT_FALSE(icon.IsShowingPlace()) << swap;
  }
  rival.racer->placement.m_place = 1;
  TickFor(1.1f);
  EXPECT_TRUE(icon.IsShowingPlace());
  EXPECT_TRUE(label.rendererEnabled);
  TickFor(5.0f);
  EXPECT_NEAR(icon.Opacity(), 1.0f, 0.01f);

  // Losing the place fades it out and switches the text off.
  rival.racer->placement.m_place = 2;
  TickFor(4.0f);
  EXPECT_FALSE(label.rendererEnabled);
}

TEST_F(MarkerTest, AMarkerShowsOnlyForANeighbourOffScreenAndMirrorsOneBehindTheCamera) {
  player.racer->placement.m_place = 2;
  // Behind the camera and a little to its left: off screen.
  RaceTests::Racer& behind = Rival({-5.0f, 1.0f, 20.0f}, 3);
  RaceTests::Racer& farAway = Rival({-30.0f, 1.0f, 21.0f}, 4);
  const auto makeMarker = [&](RaceTests::Racer& racer) -> PlacementIndicator& {
    Platform::GameObject& object = Platform::GameObject::Create("Marker");
    object.SetActive(false);
    auto& group = object.AddComponent<Platform::UI::CanvasGroup>();
    group.SetAlpha(0.0f);
    object.AddComponent<Platform::UI::Image>();
    Platform::GameObject& text = Platform::GameObject::Create("Distance");
    text.transform().SetParent(&object.transform(), false);
    text.AddComponent<Platform::UI::Text>();
    auto& marker = object.AddComponent<PlacementIndicator>();
    marker.isUI = true;
    marker.ship = racer.racer;
    object.SetActive(true);
    return marker;
  };
  PlacementIndicator& neighbour = makeMarker(behind);
  PlacementIndicator& twoAway = makeMarker(farAway);
  // The places hold while the markers settle, whatever the race makes of the racers.
  for (int frame = 0; frame < 60; ++frame) {
    player.racer->placement.m_place = 2;
    behind.racer->placement.m_place = 3;
    farAway.racer->placement.m_place = 4;
    behind.object->transform().SetPosition({-5.0f, 1.0f, 20.0f});
    farAway.object->transform().SetPosition({-30.0f, 1.0f, 21.0f});
    Tick();
  }

  EXPECT_FLOAT_EQ(twoAway.GetComponent<Platform::UI::CanvasGroup>()->alpha(), 0.0f);
  EXPECT_GT(neighbour.GetComponent<Platform::UI::CanvasGroup>()->alpha(), 0.9f);
  // Behind the camera the projection turns round: the marker is mirrored back across, so a
  // racer on the left is marked on the left, pinned to the bottom edge.
  const float width = static_cast<float>(camera->pixelWidth());
  const float projected = camera->WorldToScreenPoint({-5.0f, 1.0f, 20.0f}).x / width;
  ASSERT_GT(projected, 0.5f);
  ASSERT_LT(projected, 1.0f);
  const Platform::Vector3 at = neighbour.transform().position();
  EXPECT_NEAR(at.y, 0.1f * camera->pixelHeight(), 1.0f);
  EXPECT_NEAR(at.x, (0.25f + 0.5f * (1.0f - projected)) * width, 0.05f * width);
  EXPECT_LT(at.x, 0.5f * width);
  EXPECT_NE(neighbour.GetComponentInChildren<Platform::UI::Text>()->text().find("m"), std::string::npos);

  // The racer leaving the session takes its marker with it.
  const Platform::Ref<PlacementIndicator> gone(neighbour);
  SKV::NetworkedShip::onPlayerDespawned().Invoke(behind.racer->NetID());
  Tick();
  EXPECT_FALSE(gone);
}

// A racer's own markers: the place over its ship, kept current while its edge marker has
// nothing to point at, and the edge marker bound to it.
TEST_F(MarkerTest, ARacerCarriesItsPlaceOverItsShipAndItsEdgeMarker) {
  player.racer->placement.m_place = 2;
  RaceTests::Racer& rival = Rival({0.0f, 1.0f, 60.0f}, 1);  // in plain view of the camera
  SKV::UI::AddRacerMarkers(*rival.object);
  auto* over = dynamic_cast<PlacementIndicator*>(rival.racer->PlacementIndicator());
  ASSERT_NE(over, nullptr) << "the place text registers with its racer";
  EXPECT_FALSE(over->isUI);
  // The edge marker's canvas is its own, unturned by the racer, and goes with the racer.
  auto* owner = rival.object->GetComponent<SKV::UI::RacerMarkerCanvas>();
  ASSERT_NE(owner, nullptr);
  ASSERT_NE(owner->canvas.Get(), nullptr);
  EXPECT_EQ(owner->canvas->transform().parent(), nullptr);
  PlacementIndicator* edge = owner->canvas->GetComponentInChildren<PlacementIndicator>(true);
  ASSERT_NE(edge, nullptr);
  EXPECT_TRUE(edge->isUI);
  EXPECT_EQ(edge->ship.Get(), rival.racer);
  const Platform::Ref<Platform::GameObject> canvas(owner->canvas.Get());
  const Platform::TextMesh* text = over->GetComponentInChildren<Platform::TextMesh>(true);
  ASSERT_NE(text, nullptr);
  TickFor(0.5f);
  EXPECT_EQ(text->text, PlacementIndicator::PlaceText(rival.racer));
  EXPECT_NE(text->text, "N/A");
  SKV::UI::AddRacerMarkers(*rival.object);
  EXPECT_EQ(rival.object->GetComponentsInChildren<PlacementIndicator>(true).size(), 1u) << "made once";
  Platform::Object::Destroy(rival.object);
  Tick();
  EXPECT_FALSE(canvas) << "the racer takes its edge marker along";
}

// The edge marker belongs to the race being played: the lobby, placement and results screens
// lie where it would point, and the picture draws only canvases that are on.
TEST_F(MarkerTest, TheEdgeMarkerIsDrawnOnlyWhileTheRaceIsPlayed) {
  player.racer->placement.m_place = 2;
  RaceTests::Racer& rival = Rival({-5.0f, 1.0f, 20.0f}, 3);
  SKV::UI::AddRacerMarkers(*rival.object);
  const auto* owner = rival.object->GetComponent<SKV::UI::RacerMarkerCanvas>();
  ASSERT_NE(owner, nullptr);
  const auto* canvas = owner->canvas->GetComponent<Platform::UI::Canvas>();
  ASSERT_NE(canvas, nullptr);
  struct Case {
    SKV::EGameplayState state;
    bool drawn;
  };
  const Case cases[] = {{SKV::EGameplayState::NotStarted, false}, {SKV::EGameplayState::Ready, false},
                        {SKV::EGameplayState::Play, true},        {SKV::EGameplayState::Placement, false},
                        {SKV::EGameplayState::LevelComplete, false}, {SKV::EGameplayState::TutorialPlay, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Platform::EnumName(c.state));
    states->ChangeState(c.state);
    Tick();
    EXPECT_EQ(canvas->isActiveAndEnabled(), c.drawn);
  }
}

// The interface hands the markers to the racer template: every racer the game makes has them.
TEST(RacerMarkers, TheInterfaceGivesEveryRacerOfTheTemplateItsMarkers) {
  auto engine = std::make_unique<Platform::Engine>();
  SKV::UI::RegisterInterface();
  std::string error;
  ASSERT_TRUE(SKV::RacerTemplate::Register(error)) << error;
  const Platform::Template* racer = Platform::Realtime::NetworkTemplates::Find(SKV::RacerTemplate::kName);
  ASSERT_NE(racer, nullptr);
  Platform::GameObject* made = Platform::Object::Instantiate(*racer);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetComponentsInChildren<PlacementIndicator>(true).size(), 1u);
  const auto* owner = made->GetComponent<SKV::UI::RacerMarkerCanvas>();
  ASSERT_NE(owner, nullptr);
  EXPECT_NE(owner->canvas.Get(), nullptr);
  SKV::RacerTemplate::SetInterfaceParts({});
}

}  // namespace
