// The tutorial's pieces on their own: the goal panel's counter, tick and fades, the ring
// courses lighting up as they are passed, and the end dialogue's place endings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/tutorial/ObjectiveView.hpp"
#include "game/menus/tutorial/TutorialEndSequence.hpp"
#include "game/menus/tutorial/TutorialPartsRunner.hpp"
#include "game/menus/tutorial/TutorialPlayScreen.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "platform/engine/core/Object.hpp"
#include "game/menus/tutorial/TutorialRing.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/recording/RecordingShipTrail.hpp"
#include "game/ui/UITestSupport.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/rendering/MeshFilter.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"
#include "platform/engine/rendering/pictures/PictureRenderer.hpp"

namespace UITests {
namespace {

using SKV::States::TutorialEndSequence;
using SKV::States::TutorialRing;
using SKV::UI::Objective;
using SKV::UI::ObjectiveView;

TEST(TutorialEndSequence, PlacesTakeTheirEnglishEndings) {
  const struct {
    int place;
    const char* shown;
  } cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {11, "11th"},   {12, "12th"},
               {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"},   {101, "101st"}, {111, "111th"}};
  for (const auto& c : cases) EXPECT_EQ(TutorialEndSequence::PlaceWithSuffix(c.place), c.shown);
}

class ObjectiveViewTest : public EngineTest {
 protected:
  ObjectiveViewTest() {
    Platform::GameObject& panel = Platform::GameObject::Create("Objective");
    view = &panel.AddComponent<ObjectiveView>();
    view->_canvasGroup = &panel.AddComponent<Platform::UI::CanvasGroup>();
    view->_objectiveText = &Platform::GameObject::Create("Text", panel.transform()).AddComponent<Platform::UI::Text>();
    view->_progressText = &Platform::GameObject::Create("Progress", panel.transform()).AddComponent<Platform::UI::Text>();
    view->_tickImage = &Platform::GameObject::Create("Tick", panel.transform()).AddComponent<Platform::UI::Image>();
    Tick();
  }
  float Alpha() const { return view->_canvasGroup->alpha(); }

  ObjectiveView* view = nullptr;
  int ticked = 0, completed = 0;
};

TEST_F(ObjectiveViewTest, ACountingGoalTicksOnceAtItsTargetAndCompletesTwoSecondsLater) {
  int progress = 0;
  view->SetObjective("Fly through the rings", true, Objective::Create(4, [&] { return progress; }), [&] { ++ticked; },
                     [&] { ++completed; });
  view->Show();
  TickFor(0.6f);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  EXPECT_EQ(view->ProgressText(), "0 / 4");
  progress = 1;
  Tick();
  EXPECT_EQ(view->ProgressText(), "1 / 4");
  EXPECT_TRUE(view->Emphasising());
  progress = 0;  // going down: shown, neither emphasised again nor completing
  TickFor(0.6f);
  EXPECT_EQ(view->ProgressText(), "0 / 4");
  EXPECT_FALSE(view->Emphasising());
  progress = 9;  // past the target at once
  Tick();
  EXPECT_EQ(ticked, 1);
  EXPECT_TRUE(view->IsComplete());
  TickFor(1.9f);
  EXPECT_EQ(completed, 0);
  TickFor(0.2f);
  EXPECT_EQ(ticked, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(view->HasObjective());
}

// The emphasis is the new number's, character by character: the rest of the counter keeps
// its size and colour.
TEST_F(ObjectiveViewTest, TheNewNumbersCharactersSwellGreenAndTheRestStays) {
  int progress = 9;
  view->SetObjective("Fly through the rings", true, Objective::Create(20, [&] { return progress; }));
  view->Show();
  Tick();
  TickFor(0.6f);
  progress = 12;
  Tick();
  TickFor(ObjectiveView::EmphasisHalf - EngineTests::kStep);  // at the height of it
  const Platform::UI::Text& text = *view->_progressText;
  ASSERT_EQ(view->ProgressText(), "12 / 20");
  const auto& characters = text.parsedText().characters;
  ASSERT_EQ(characters.size(), 7u);
  const float base = text.fontSize();
  for (std::size_t i = 0; i < characters.size(); ++i) {
    SCOPED_TRACE(i);
    if (i < 2) {
      EXPECT_NEAR(characters[i].size, 1.5f * base, 0.05f * base);
      EXPECT_NEAR(characters[i].color.r, 0.0f, 0.1f);
      EXPECT_NEAR(characters[i].color.g, 1.0f, 1e-3f);
    } else {
      EXPECT_FLOAT_EQ(characters[i].size, base);
      EXPECT_EQ(characters[i].color, Platform::Color::white);
    }
  }
  EXPECT_EQ(text.transform().localScale(), Platform::Vector3::one) << "the text itself keeps its size";
  TickFor(ObjectiveView::EmphasisHalf + 0.05f);
  EXPECT_FALSE(view->Emphasising());
  for (const auto& character : text.parsedText().characters) {
    EXPECT_FLOAT_EQ(character.size, base);
    EXPECT_EQ(character.color, Platform::Color::white);
  }
}

TEST_F(ObjectiveViewTest, ATestGoalThatAlreadyHoldsTicksOnTheFirstFrame) {
  view->SetObjective("Avoid the walls", false, Objective::Create([] { return true; }), [&] { ++ticked; });
  EXPECT_EQ(ticked, 0);
  Tick();
  EXPECT_EQ(ticked, 1);
}

TEST_F(ObjectiveViewTest, ShowingDuringAFadeOutFinishesTheFadeOutFirst) {
  view->Show();
  TickFor(0.6f);
  int hidden = 0, shown = 0;
  view->Hide([&] { ++hidden; });
  TickFor(0.2f);
  view->Show([&] { ++shown; });
  EXPECT_EQ(hidden, 1) << "the fade-out's callback ran";
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  TickFor(0.6f);
  EXPECT_EQ(shown, 1);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

class TutorialRingTest : public EngineTest {
 protected:
  // A course of `count` rings, one of which may not count, each with a mesh drawn in one
  // shared material, as the tutorial level lays them out.
  std::vector<TutorialRing*> Course(int count, int notCounting = -1) {
    Platform::GameObject& container = Platform::GameObject::Create("Rings");
    std::vector<TutorialRing*> rings;
    for (int i = 0; i < count; ++i) {
      Platform::GameObject& object = Platform::GameObject::Create("Ring", container.transform());
      object.SetActive(false);
      object.transform().SetPosition({0.0f, 0.0f, 30.0f * static_cast<float>(i)});
      Platform::GameObject& mesh = Platform::GameObject::Create("Mesh", object.transform());
      mesh.AddComponent<Platform::MeshFilter>().SetSharedMesh(square);
      auto& drawn = mesh.AddComponent<Platform::MeshRenderer>();
      drawn.SetSharedMaterial(paint);
      auto& ring = object.AddComponent<TutorialRing>();
      ring.ringMeshRenderer = &drawn;
      ring.contributesToTotalRings = i != notCounting;
      object.SetActive(true);
      rings.push_back(&ring);
    }
    Tick();
    for (TutorialRing* ring : rings) ring->Init(nullptr);
    return rings;
  }
  Platform::Material& DrawnWith(const TutorialRing& ring) { return *ring.ringMeshRenderer->sharedMaterial(); }

  std::shared_ptr<Platform::Material> paint = std::make_shared<Platform::Material>(nullptr, "TutorialRing");
  // A flat square of 10 units about the ring's centre.
  std::shared_ptr<Platform::Mesh> square = [] {
    auto mesh = std::make_shared<Platform::Mesh>();
    mesh->SetVertices({{-5.0f, 0.0f, -5.0f}, {-5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, -5.0f}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
  }();
};

// Each ring draws with a material of its own, over the track, at the opacity its state gives
// it: an active ring shows, a hidden one and one marked invisible do not.
TEST_F(TutorialRingTest, EachRingDrawsInItsOwnMaterialAtTheOpacityOfItsState) {
  const std::vector<TutorialRing*> rings = Course(3);
  rings[2]->overrideAsInvisible = true;
  TickFor(1.0f);
  for (const TutorialRing* ring : rings) {
    EXPECT_NE(ring->ringMeshRenderer->sharedMaterial(), paint) << "a copy of its own";
    EXPECT_EQ(ring->ringMeshRenderer->sortingOrder(), 2);
  }
  EXPECT_NEAR(DrawnWith(*rings[0]).GetFloat("_Alpha"), 1.0f, 0.01f) << "active";
  EXPECT_EQ(DrawnWith(*rings[0]).color(), rings[0]->Colour());
  EXPECT_NEAR(DrawnWith(*rings[1]).GetFloat("_Alpha"), rings[1]->Colour().a, 1e-6f) << "shown, not yet active";
  EXPECT_FLOAT_EQ(DrawnWith(*rings[2]).GetFloat("_Alpha"), 0.0f) << "invisible";

  // Seen from above, the active ring is in the picture in its red; the hidden one is not.
  Platform::GameObject& eye = Platform::GameObject::Create("Eye");
  auto& camera = eye.AddComponent<Platform::Camera>();
  eye.transform().SetRotation(Platform::Quaternion::Euler(90.0f, 0.0f, 0.0f));
  Platform::PictureRenderer renderer(64, 64);
  const auto middle = [&](float z) {
    eye.transform().SetPosition({0.0f, 20.0f, z});
    return renderer.Render(camera).GetPixel32(32, 32);
  };
  const Platform::Color32 active = middle(0.0f), grey = middle(30.0f), hidden = middle(60.0f), track = middle(90.0f);
  EXPECT_GT(active.r, active.g + 60) << "the active ring's red";
  EXPECT_NE(grey.r, track.r) << "a shown ring is drawn";
  EXPECT_EQ(hidden.r, track.r) << "an invisible ring is not";
  EXPECT_EQ(hidden.g, track.g);
}

TEST_F(TutorialRingTest, PassingARingRevealsTheNextTwoAndActivatesTheFirstOfThem) {
  const std::vector<TutorialRing*> rings = Course(5);
  EXPECT_EQ(TutorialRing::TotalRings(), 5);
  EXPECT_TRUE(rings[0]->IsVisible() && rings[0]->IsActivated() && rings[0]->ColliderEnabled());
  EXPECT_TRUE(rings[1]->IsVisible() && !rings[1]->IsActivated());
  EXPECT_FALSE(rings[2]->IsVisible());
  rings[0]->Trigger();
  EXPECT_EQ(TutorialRing::RingsPassed(), 1);
  EXPECT_FALSE(rings[0]->ColliderEnabled());
  EXPECT_TRUE(rings[1]->IsActivated());
  EXPECT_TRUE(rings[2]->IsVisible() && !rings[2]->IsActivated());
  EXPECT_FALSE(rings[3]->IsVisible());
}

TEST_F(TutorialRingTest, TheCourseIsCompleteTheFrameAfterItsLastCountingRing) {
  const std::vector<TutorialRing*> rings = Course(3, 1);
  EXPECT_EQ(TutorialRing::TotalRings(), 2) << "a ring that does not count is not counted";
  for (TutorialRing* ring : rings) ring->Trigger();
  EXPECT_FALSE(TutorialRing::Complete());
  Tick();
  EXPECT_TRUE(TutorialRing::Complete());
  TickFor(1.1f);
  EXPECT_FLOAT_EQ(rings[2]->Colour().a, 0.0f) << "a passed ring fades out over a second";
}

// The lessons fade the race's HUD out and in; the goal's panel is not part of it, or the goal
// would show only while the HUD does.
TEST_F(InterfaceTest, TheGoalPanelShowsWhileTheRaceHudIsFadedOut) {
  Boot();
  SKV::States::TutorialPlayScreen::Register();
  Platform::GameObject* object = Platform::Object::Instantiate(*SKV::UI::UITemplates::Find(SKV::States::TutorialPlayScreen::kTemplateName),
                                                              &ui->GameCanvasRoot()->transform());
  auto* hud = object->GetComponent<SKV::States::TutorialPlayScreen>();
  ObjectiveView* view = hud->ObjectiveView();
  ASSERT_NE(view, nullptr);
  hud->_groupHUD->SetAlpha(0.0f);
  view->_canvasGroup->SetAlpha(1.0f);
  EXPECT_FLOAT_EQ(view->_objectiveText->inheritedAlpha(), 1.0f);
  view->_canvasGroup->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(view->_objectiveText->inheritedAlpha(), 0.5f);
}

// While a lesson turns the ship by hand in a stopped race, its flames must not freeze with the
// race's time; once the ship faces its target they follow the game speed again.
TEST_F(EngineTest, AShipTurnedByHandRunsItsFlamesOnRealTimeUntilItFacesItsTarget) {
  Tick();
  Platform::GameObject& racerObject = Platform::GameObject::Create("Racer");
  auto& racer = racerObject.AddComponent<SKV::NetworkedShip>();
  std::vector<SKV::RecordingShipTrail*> trails;
  for (const char* name : {"Left", "Right"}) {
    auto& trail = Platform::GameObject::Create(name, racerObject.transform()).AddComponent<SKV::RecordingShipTrail>();
    racer.trailList.emplace_back(&trail);
    trails.push_back(&trail);
  }
  Platform::GameObject& target = Platform::GameObject::Create("Target");
  target.transform().SetPosition({10.0f, 0.0f, 0.0f});
  using SKV::States::TutorialPartsRunner;
  EXPECT_FALSE(TutorialPartsRunner::AdjustPlayerDirection(racer, target, 1.0f, false));
  for (const auto* trail : trails) EXPECT_FALSE(trail->usesGameSpeed()) << "mid-turn";
  // A speed of one whole turn a frame faces it at once.
  EXPECT_TRUE(TutorialPartsRunner::AdjustPlayerDirection(racer, target, 1.0f / Platform::Time::deltaTime(), false));
  for (const auto* trail : trails) EXPECT_TRUE(trail->usesGameSpeed()) << "facing";
}

}  // namespace
}  // namespace UITests
