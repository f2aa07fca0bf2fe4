// The race HUD: how places and speeds read, the HUD through the game flow, the warnings about
// ships closing in, the boost button's segments and the finish-line text.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/race/ZoneTestSupport.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/flow/GameFlowScreens.hpp"
#include "game/ui/flow/PlayStateScreens.hpp"
#include "game/ui/framework/FinishAnimation.hpp"
#include "game/ui/hud/BoostButton.hpp"
#include "game/ui/hud/FinishLineText.hpp"
#include "game/ui/hud/IncomingShipWarning.hpp"
#include "game/ui/hud/MiniMap.hpp"
#include "game/ui/hud/MiniMapIcon.hpp"
#include "game/ui/hud/TrackMinimap.hpp"
#include "game/ui/hud/NewSpeedo.hpp"
#include "game/ui/hud/PlaceText.hpp"
#include "game/ui/hud/PlayScreen.hpp"
#include "game/presentation/effects/Pictures.hpp"
#include "game/track/levels/LevelManager.hpp"
#include "game/ui/results/TrackBottomBar.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/pictures/PictureRenderer.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/RectTransformUtility.hpp"
#include "platform/engine/scenes/SceneManager.hpp"

namespace UITests {
namespace {

using SKV::LocalizationLookUp;
using SKV::UI::PlayScreen;
using Term = LocalizationLookUp::Term;

TEST(PlaceText, OrdinalSuffixesFollowTheLastTwoDigits) {
  const std::pair<int, Term> cases[] = {
      {1, Term::Skvgame_Placement_TERMINATION_ST},   {2, Term::Skvgame_Placement_TERMINATION_ND},
      {3, Term::Skvgame_Placement_TERMINATION_RD},   {4, Term::Skvgame_Placement_TERMINATION_TH},
      {11, Term::Skvgame_Placement_TERMINATION_TH},  {12, Term::Skvgame_Placement_TERMINATION_TH},
      {13, Term::Skvgame_Placement_TERMINATION_TH},  {21, Term::Skvgame_Placement_TERMINATION_ST},
      {22, Term::Skvgame_Placement_TERMINATION_ND},  {111, Term::Skvgame_Placement_TERMINATION_TH},
  };
  for (const auto& [place, term] : cases) EXPECT_EQ(SKV::UI::OrdinalSuffixTerm(place), term) << place;
}

TEST(NewSpeedo, TheReadOutRoundsHalfToEvenAndTopsOutAtMax) {
  const std::pair<float, const char*> cases[] = {
      {0.0f, "000"}, {7.0f, "007"}, {12.5f, "012"}, {13.5f, "014"}, {449.5f, "450"}, {450.0f, "MAX"}, {600.0f, "MAX"}};
  std::string text;
  for (const auto& [speed, shown] : cases) {
    SKV::NewSpeedo::FormatSpeed(speed, 450.0f, text);
    EXPECT_EQ(text, shown) << speed;
  }
}

class HudTest : public ZoneTests::ZoneFixture {
 protected:
  HudTest() : ZoneFixture(&RegisterHudManagers) {
    ui = SKV::GameManager::Get<SKV::Managers::UIManager>();
    player = MakePlayer("Player", {0.0f, 1.0f, 50.0f});
    rules = &MakeLapRace(player, 3);
  }
  static void RegisterHudManagers() {
    RegisterZoneManagers();
    SKV::UI::RegisterInterface();
    SKV::Managers::GameSystemFactory::Register(FakeLocalizationManager::kClassName,
                                               [] { return std::make_unique<FakeLocalizationManager>(); });
    SKV::Managers::GameSystemFactory::Register("SKV.Managers.LevelManager",
                                               [] { return std::make_unique<SKV::Managers::LevelManager>(); });
  }

  // Races a square track with a drawn minimap, as the current level.
  void RaceSquareTrack() {
    SKV::TrackAsset track;
    track.name = "square";
    for (const auto& [name, low, high] : {std::tuple{"Outer", -100.0f, 100.0f}, std::tuple{"Inner", -60.0f, 60.0f}}) {
      SKV::TrackWall& wall = track.walls.emplace_back();
      wall.name = name;
      wall.points = {{low, low}, {high, low}, {high, high}, {low, high}};
      wall.closed = true;
    }
    const auto minimap = SKV::TrackMinimap(track);
    ASSERT_TRUE(minimap);
    auto* levels = SKV::GameManager::Get<SKV::Managers::LevelManager>();
    ASSERT_NE(levels, nullptr);
    SKV::LevelConfig& level = levels->Config.Levels.emplace_back();
    level.DisplayName = level.Scene = track.name;
    level.Minimap = *minimap;
    Platform::SceneManager::RegisterScene(track.name, [](Platform::Scene&) {});
    levels->SetTargetLevel(&level);
    levels->SwitchToTargetLevel();
    ASSERT_TRUE(TickUntil([&] { return levels->CurrentLevel() == &level; }));
  }

  // Enters the race state and waits for its HUD.
  PlayScreen* EnterPlay() {
    states->ChangeState(SKV::EGameplayState::Play);
    auto* flow = ui->GameCanvasRoot()->GetComponent<SKV::UI::GameFlowScreens>();
    auto* play = flow ? flow->Screens<SKV::UI::PlayStateScreens>(SKV::EGameplayState::Play) : nullptr;
    EXPECT_NE(play, nullptr);
    if (!play) return nullptr;
    TickUntil([&] { return play->Screen() != nullptr; }, 30);
    return play->Screen();
  }

  void TickFor(float seconds) { Tick(static_cast<int>(seconds / RaceTests::kStep + 0.5f)); }

  // Where the player's icon on the HUD's minimap stands once a race on the square track has run
  // a moment, and again after the player has crossed the track.
  struct IconMove {
    Platform::Vector3 before, after;
    bool shown = false;
  };
  std::optional<IconMove> MinimapIconOverAMove() {
    RaceSquareTrack();
    PlayScreen* screen = EnterPlay();
    if (!screen) return std::nullopt;
    TickFor(0.5f);
    auto* minimap = screen->gameObject().GetComponentInChildren<SKV::MiniMap>(true);
    EXPECT_NE(minimap, nullptr);
    if (!minimap || minimap->PlayerIcons().size() != 1) return std::nullopt;
    const Platform::Ref<SKV::MiniMapIcon> icon = minimap->PlayerIcons()[0].icon;
    if (!icon) return std::nullopt;
    IconMove move;
    move.before = icon->transform().localPosition();
    player.object->transform().SetPosition({50.0f, 1.0f, 80.0f});
    TickFor(1.0f);
    if (!icon) return std::nullopt;
    move.after = icon->transform().localPosition();
    move.shown = icon->gameObject().activeInHierarchy();
    return move;
  }

  SKV::Managers::UIManager* ui = nullptr;
  RaceTests::Racer player;
  SKV::Multilap* rules = nullptr;
};

TEST_F(HudTest, TheRaceStateBringsItsHUDAndTakesItDownAgain) {
  PlayScreen* screen = EnterPlay();
  ASSERT_NE(screen, nullptr);
  const Platform::Ref<PlayScreen> shown(screen);
  EXPECT_TRUE(screen->IsVisible());
  auto* state = dynamic_cast<SKV::States::PlayState*>(states->GetCurrentStateImplementaiton());
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->PlayScreen(), screen);
  EXPECT_TRUE(screen->DisplayLaps());

  // The ship's lap count is -1 until it crosses the start line; after the finish the
  // counter shows the total, never more.
  Tick();
  EXPECT_EQ(screen->_txtLapCount->text(), "0/3");
  player.ship->myLapCount = 3;
  Tick();
  EXPECT_EQ(screen->_txtLapCount->text(), "3/3");

  states->ChangeState(SKV::EGameplayState::LevelComplete);
  Tick();
  EXPECT_EQ(state->PlayScreen(), nullptr);
  EXPECT_FALSE(shown);
}

TEST_F(HudTest, TheParticleCameraRidesTheMainCamerasStackWhileTheHudIsLoaded) {
  Platform::GameObject& eye = Platform::GameObject::Create("Main Camera");
  eye.SetTag("MainCamera");
  Platform::Camera& main = eye.AddComponent<Platform::Camera>();
  PlayScreen* screen = EnterPlay();
  ASSERT_NE(screen, nullptr);
  const Platform::Camera* particles = screen->_particleCamera.Get();
  ASSERT_NE(particles, nullptr) << "the HUD template gives the screen its particle camera";
  EXPECT_EQ(particles->renderType(), Platform::CameraRenderType::Overlay);
  const auto stacked = [&] {
    return std::count_if(main.cameraStack().begin(), main.cameraStack().end(),
                         [&](const Platform::Ref<Platform::Camera>& camera) { return camera.Get() == particles; });
  };
  EXPECT_EQ(stacked(), 1);
  screen->Load();  // loading again does not stack it twice
  EXPECT_EQ(stacked(), 1);

  // The main camera's stack keeps its other cameras when the HUD goes.
  Platform::Camera& other = Platform::GameObject::Create("Other").AddComponent<Platform::Camera>();
  other.SetRenderType(Platform::CameraRenderType::Overlay);
  main.cameraStack().emplace_back(&other);
  states->ChangeState(SKV::EGameplayState::LevelComplete);
  Tick();
  EXPECT_EQ(stacked(), 0);
  ASSERT_EQ(main.cameraStack().size(), 1u);
  EXPECT_EQ(main.cameraStack()[0].Get(), &other);
}

// The gauges draw what they hold: the speedometer's bar up to its fill and no further, and
// the boost button's two charges side by side, each filled to its own amount.
TEST_F(HudTest, TheGaugesShowTheirFillsInThePicture) {
  Platform::Camera& eye = Platform::GameObject::Create("Main Camera").AddComponent<Platform::Camera>();
  PlayScreen* screen = EnterPlay();
  ASSERT_NE(screen, nullptr);
  TickFor(2.0f);
  auto* meter = screen->_groupSpeedo->gameObject().GetComponent<SKV::NewSpeedo>();
  ASSERT_NE(meter, nullptr);
  ASSERT_NE(screen->_boostButton.Get(), nullptr);
  const auto& masks = screen->_boostButton->boostSegmentMasks;
  ASSERT_EQ(masks.size(), 2u);
  meter->m_maskImage->SetFillAmount(0.5f);
  masks[0]->SetFillAmount(1.0f);
  masks[1]->SetFillAmount(0.0f);

  constexpr int kWidth = 960, kHeight = 540;
  Platform::PictureRenderer renderer(kWidth, kHeight);
  Platform::UI::Canvas::ForceUpdateCanvases();
  const auto& picture = renderer.Render(eye);
  // The green of the picture at (u, v) of the graphic's rectangle, from its bottom left.
  const auto green = [&](const Platform::UI::Graphic& graphic, float u, float v) {
    std::array<Platform::Vector3, 4> corners;  // bottom left, top left, top right, bottom right
    graphic.rectTransform().GetWorldCorners(corners);
    const Platform::Vector3 at = corners[0] + (corners[3] - corners[0]) * u + (corners[1] - corners[0]) * v;
    const Platform::Vector2 point = Platform::UI::RectTransformUtility::WorldToScreenPoint(nullptr, at);
    const int x = static_cast<int>(point.x * kWidth / static_cast<float>(eye.pixelWidth()));
    const int y = static_cast<int>(point.y * kHeight / static_cast<float>(eye.pixelHeight()));
    return static_cast<int>(picture.GetPixel32(x, y).g);
  };
  EXPECT_GT(green(*meter->m_maskImage, 0.25f, 0.5f), green(*meter->m_maskImage, 0.75f, 0.5f) + 30);
  EXPECT_GT(green(*masks[0], 0.5f, 0.5f), green(*masks[1], 0.5f, 0.5f) + 30);
}

// The lap banner sweeps across and out: once it has slid away nothing of it is left in the
// picture, however long its text.
TEST_F(HudTest, TheLapBannerLeavesThePictureOnceItHasSlidOut) {
  Platform::Camera& eye = Platform::GameObject::Create("Main Camera").AddComponent<Platform::Camera>();
  PlayScreen* screen = EnterPlay();
  ASSERT_NE(screen, nullptr);
  SKV::UI::FinishAnimation* banner = screen->_finishAnimation.Get();
  ASSERT_NE(banner, nullptr);
  constexpr int kWidth = 640, kHeight = 360;
  Platform::PictureRenderer renderer(kWidth, kHeight);
  for (const char* shown : {"Lap 2", "Final Lap!"}) {
    SCOPED_TRACE(shown);
    banner->Deactivate();
    banner->Activate(shown);
    TickFor(2.0f);
    ASSERT_EQ(banner->text->text(), shown);
    Platform::UI::Canvas::ForceUpdateCanvases();
    std::vector<Platform::Color32> with;
    const Platform::PictureImage& picture = renderer.Render(eye);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) with.push_back(picture.GetPixel32(x, y));
    banner->text->SetText("");
    Platform::UI::Canvas::ForceUpdateCanvases();
    const Platform::PictureImage& without = renderer.Render(eye);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Platform::Color32 a = with[static_cast<std::size_t>(y * kWidth + x)], b = without.GetPixel32(x, y);
        differing += a.r != b.r || a.g != b.g || a.b != b.b;
      }
    EXPECT_EQ(differing, 0);
  }
}

// The level's own rules are empty, and would read as a new rules asset's four laps.
TEST_F(HudTest, TheResultsBarShowsTheLapsOfTheTrackRaced) {
  SKV::LevelConfig level{.Scene = "oval"};
  level.DefaultGameRules = nlohmann::json::object();
  Platform::GameObject& object = Platform::GameObject::Create("BottomBar");
  auto& bar = object.AddComponent<SKV::UI::TrackBottomBar>();
  bar._txtLaps = &Platform::GameObject::Create("Laps", object.transform()).AddComponent<Platform::UI::Text>();
  bar.SetData(nullptr, &level, nullptr, {});
  bar.Sync();
  const std::string text = bar._txtLaps->text();
  ASSERT_GE(text.size(), 9u) << text;
  EXPECT_EQ(text.substr(text.size() - 9), "</color>3") << text;
}

// The racer's icon follows it over the track's picture. Where no picture is ever taken the icon
// is made and shown all the same, and stays where it was put.
TEST_F(HudTest, TheMinimapsIconFollowsItsRacerOverThePicture) {
  const auto move = MinimapIconOverAMove();
  ASSERT_TRUE(move);
  EXPECT_TRUE(move->shown);
  EXPECT_GT(move->after.x, move->before.x);
  EXPECT_GT(move->after.y, move->before.y);
}

TEST_F(HudTest, TheMinimapsIconStaysPutWhereNoPictureIsTaken) {
  SKV::Pictures::NoneTaken(*engine);
  const auto move = MinimapIconOverAMove();
  ASSERT_TRUE(move);
  EXPECT_TRUE(move->shown);
  EXPECT_EQ(move->after, move->before);
}

TEST_F(HudTest, ThePlaceReadsWithItsSuffixAndColours) {
  ships->PlacementGradients();
  PlayScreen* screen = EnterPlay();
  ASSERT_NE(screen, nullptr);
  TickFor(0.4f);
  EXPECT_EQ(screen->_txtPlace->text(), "1");
  EXPECT_EQ(screen->_txtPlaceSuffix->text(), "st");
  EXPECT_EQ(screen->CurrentPlacement(), 1);
}

class WarningTest : public HudTest {
 protected:
  void SetUp() override {
    screen = EnterPlay();
    ASSERT_NE(screen, nullptr);
    m_reversed = PathTests::MakeLap({RaceTests::Vector3(0, 0, 100), RaceTests::Vector3(0, 0, 0)}, false, "Reversed");
    Place(player, 50.0f);
    // The chase view: behind the player, looking the way it races (+z).
    Platform::GameObject& cameraObject = Platform::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Platform::Camera>();
    cameraObject.transform().SetPosition({0.0f, 3.0f, 44.0f});
  }
  // A racer flying up the track behind the player.
  RaceTests::Racer& Chaser(RaceTests::Vector3 position) {
    chasers.push_back(MakeRacer("Chaser", position));
    Place(chasers.back(), 0.0f);
    return chasers.back();
  }
  // Racing up +z: the lap's last stretch runs from z = 0 back to its start at z = 100.
  void Place(RaceTests::Racer& racer, float) {
    racer.racer->placement.SetPath(m_reversed.path, racer.object->transform().position());
    racer.racer->placement.node = m_reversed.nodes[1];
  }
  PlayScreen* screen = nullptr;
  std::vector<RaceTests::Racer> chasers;
  PathTests::BuiltPath m_reversed;
};

TEST_F(WarningTest, OnlyShipsInReachAndOutOfSightAreWarnedAbout) {
  Chaser({-2.0f, 1.0f, 20.0f});  // 30 behind: out of reach
  Chaser({0.0f, 3.0f, 47.0f});   // close, but in front of the camera
  Tick(2);
  EXPECT_EQ(screen->LeftWarned(), nullptr);
  EXPECT_EQ(screen->RightWarned(), nullptr);

  RaceTests::Racer& close = Chaser({-2.0f, 1.0f, 40.0f});  // 10 behind, behind the camera, on the left
  Tick(2);
  EXPECT_EQ(screen->LeftWarned(), close.racer);
  EXPECT_EQ(screen->RightWarned(), nullptr);
}

TEST_F(WarningTest, AWarnedShipThatLeavesReadsAsNoneOnceItIsTornDown) {
  RaceTests::Racer& close = Chaser({-2.0f, 1.0f, 40.0f});
  Tick(2);
  ASSERT_EQ(screen->LeftWarned(), close.racer);

  // A device that quits mid-race takes its racer with it: the frame still warns about the
  // ship, whose object goes at the frame's end; what the HUD tells afterwards is no ship.
  Platform::Object::Destroy(close.object);
  Tick();
  const SKV::NetworkedShip* warned = screen->LeftWarned();
  EXPECT_EQ(warned, nullptr);
  if (warned) EXPECT_FALSE(warned->MyName.empty());  // the read a narrator makes
  Tick();
  EXPECT_EQ(screen->LeftWarned(), nullptr);
}

TEST_F(WarningTest, AWarningFadesOverItsHideDelayOnceTheShipIsOutOfReach) {
  // A camera looking across the track sees neither ship.
  Platform::Camera::main()->transform().SetPosition({100.0f, 3.0f, 40.0f});
  Platform::Camera::main()->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  // The player, ahead and started first, draws away from it.
  Chaser({-2.0f, 1.0f, 40.0f});
  const auto warned = [&] { return screen->LeftWarned() || screen->RightWarned(); };
  ASSERT_TRUE(TickUntil(warned, 10));
  const SKV::IncomingShipWarning* warning = screen->LeftWarned() ? screen->LeftWarning() : screen->RightWarning();
  ASSERT_TRUE(TickUntil([&] { return !warned(); }, 300));
  const float alpha = warning->arrowImage->color().a;
  int frames = 0;
  while (warning->arrowImage->enabled() && frames < 60) {
    Tick();
    ++frames;
  }
  EXPECT_NEAR(frames, 0.4f / RaceTests::kStep, 2.0f);
  EXPECT_GT(alpha, 0.0f);
  EXPECT_FLOAT_EQ(warning->DrawAlpha(), 0.0f);
}

TEST_F(HudTest, TheFinishLineTextStaysOnFinishPastTheLastLap) {
  auto& label = Platform::GameObject::Create("FinishLine").AddComponent<Platform::TextMesh>();
  auto& finish = label.gameObject().AddComponent<SKV::FinishLineText>();
  finish.text = &label;
  Tick();
  EXPECT_EQ(label.text, "START");
  const std::pair<int, const char*> laps[] = {{0, "LAP 1/3"}, {1, "FINAL LAP"}, {2, "FINISH"}};
  for (const auto& [lap, shown] : laps) {
    player.ship->myLapCount = lap;
    TickFor(9.5f);
    EXPECT_NE(label.text, shown) << lap;
    TickFor(0.6f);
    EXPECT_EQ(label.text, shown) << lap;
  }
  // Crossing the line once more does not bring back a lap count past the total.
  player.ship->myLapCount = 3;
  TickFor(10.1f);
  EXPECT_EQ(label.text, "FINISH");
}

class BoostButtonTest : public HudTest {
 protected:
  void SetUp() override {
    screen = EnterPlay();
    ASSERT_NE(screen, nullptr);
    button = screen->_boostButton.Get();
    boost = player.boost;
    ASSERT_NE(button, nullptr);
    boost->SetCanChargeBoost(false);
  }
  void Charge(float amount) {
    boost->SetBoostCharge(amount);
    Tick();
  }
  PlayScreen* screen = nullptr;
  SKV::BoostButton* button = nullptr;
  SKV::BoostAbility_PlayerAssist* boost = nullptr;
};

TEST_F(BoostButtonTest, TheSegmentSpentDrainsAndIsTheOneThatFillsNext) {
  const float size = boost->BoostAmount();
  Charge(size);
  Charge(2.0f * size);
  ASSERT_EQ(button->TotalCharges(), 2);
  EXPECT_EQ(button->FullBars(), (std::vector<bool>{true, true}));
  EXPECT_EQ(button->CurrentEmpty(), 1);

  // The segment completed last drains as the boost is used up.
  boost->BoostPressed();
  ASSERT_TRUE(boost->BoostActive());
  TickFor(1.0f);
  EXPECT_NEAR(button->boostSegmentMasks[1]->fillAmount(), 1.0f - boost->BoostUsePercent(), 1e-5f);
  EXPECT_LT(button->boostSegmentMasks[1]->fillAmount(), 0.9f);
  ASSERT_TRUE(TickUntil([&] { return !boost->BoostActive(); }, 300));
  Tick();
  EXPECT_EQ(button->TotalCharges(), 1);
  EXPECT_EQ(button->CurrentFill(), 1);
  EXPECT_EQ(button->CurrentEmpty(), 0);
  EXPECT_EQ(button->FullBars(), (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace UITests
