/*
 * Runs SKV::ShipCharacterLogic on a test racer frame by frame and checks the pilot figure it
 * creates: its animator triggers, face expression and look target. The fixture fills a small
 * catalogue with templates; AssignCharacter builds a figure from one, and each test then changes
 * the racer's velocity, flags or places and calls Tick so that the logic can react. The numbers of
 * frames assume sixty a second, so Tick(30) is half a second. A figure must be assigned before
 * Figure or Animator is used, and triggers stay readable until Triggered clears them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <memory>

#include "game/core/managers/ICosmeticManager.hpp"
#include "game/presentation/PresentationTestSupport.hpp"
#include "game/presentation/characters/PlayerCharacter.hpp"
#include "game/presentation/characters/ShipCharacterLogic.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/rendering/Renderer.hpp"
#include "platform/engine/rendering/Shader.hpp"

namespace PresentationTests {
namespace {

using SKV::CharacterFaces;
using SKV::CharacterItem;
using SKV::PlayerCharacter;
using Expressions = CharacterFaces::Expressions;

// Doubles as a game system, so GameManager can create and find it, and as the cosmetic manager
// that maps a character to its item.
class Catalogue : public SKV::Managers::GameSystem<RaceTests::INoListener>, public SKV::Managers::ICosmeticManager {
 public:
  std::string GetRandomAvatarId() override { return {}; }
  // An unknown id gives null rather than an exception; the first test relies on this for a
  // character that has no entry.
  std::shared_ptr<const CharacterItem> GetItemDefinition(CharacterItem::CHARACTER id) const override {
    auto found = characters.find(id);
    return found == characters.end() ? nullptr : found->second;
  }
  std::map<CharacterItem::CHARACTER, std::shared_ptr<const CharacterItem>> characters;
};

// The factory keeps a lambda, so each system it makes starts with an empty map. That is why SetUp
// fills the catalogue anew for every test.
void RegisterCatalogue() {
  RegisterFlow();
  SKV::Managers::GameSystemFactory::Register("CosmeticManager", [] { return std::make_unique<Catalogue>(); });
}

// A figure as its template builds it: animator, neck, body with a face material.
void BuildFigure(Platform::GameObject& root, CharacterItem::CHARACTER character) {
  auto& animator = root.AddComponent<Platform::Animator>();
  animator.AddState({"Idle", 1.0f});
  auto& figure = root.AddComponent<PlayerCharacter>();
  figure.Character = character;
  figure.m_animationController = &animator;
  // The neck is a child of the root, so it goes away together with the figure that points to it.
  figure.m_neckBone = &Platform::GameObject::Create("Neck", root.transform()).transform();
  auto& body = root.AddComponent<Platform::SkinnedMeshRenderer>();
  // The shader declares _UVOffset because the expression is written there; the slow zone test
  // reads it back from the face material.
  auto shader = Platform::Shader::Create("Pilot", {"_UVOffset", "_Alpha"});
  body.SetSharedMaterials({std::make_shared<Platform::Material>(shader, "Body"),
                           std::make_shared<Platform::Material>(shader, "Face")});
  figure.mesh = &body;
}

class PilotTest : public PresentationFixture {
 protected:
  PilotTest() : PresentationFixture(&RegisterCatalogue) {}
  void SetUp() override {
    auto* catalogue = SKV::GameManager::Get<Catalogue>();
    if (catalogue) {
      // KORVATH gets no entry, which makes it the character without a definition in the first
      // test.
      for (auto id : {CharacterItem::CHARACTER::PELLOW, CharacterItem::CHARACTER::ODILE}) {
        auto item = std::make_shared<CharacterItem>();
        // The id is captured by value because the template runs later, when a figure is built and
        // the loop variable no longer exists.
        item->RaceTemplate = Platform::Template("Pilot", [id](Platform::GameObject& root) { BuildFigure(root, id); });
        catalogue->characters[id] = item;
      }
    }
    RaceTests::RacerOptions options;
    options.start = false;
    racer = MakeRacer("Racer", Vector3::zero, 0.0f, options);
    // With the ship and driver switched off, the tests set position and velocity themselves
    // through Place.
    racer.ship->SetEnabled(false);
    racer.driver->SetEnabled(false);
    logic = &racer.object->AddComponent<SKV::ShipCharacterLogic>();
    Tick();
  }

  // Null when no figure exists, as after a failed assignment. Animator() dereferences it
  // unchecked, so tests assert that AssignCharacter succeeded first.
  PlayerCharacter* Figure() { return logic->GetCharacter(); }
  Platform::Animator& Animator() { return *Figure()->m_animationController; }

  RaceTests::Racer racer;
  SKV::ShipCharacterLogic* logic = nullptr;
};

// Reads and clears in one go: a second call gives false unless the trigger was set again in
// between.
bool Triggered(Platform::Animator& animator, const char* name) {
  const bool set = animator.IsTriggerSet(name);
  animator.ResetTrigger(name);
  return set;
}

TEST_F(PilotTest, AssigningKeepsAFigureOfTheSameCharacterAndReplacesAnother) {
  Platform::GameObject* first = logic->AssignCharacter(CharacterItem::CHARACTER::PELLOW);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(logic->Initialised());
  EXPECT_EQ(logic->CreatedCharacter(), CharacterItem::CHARACTER::PELLOW);
  EXPECT_EQ(logic->AssignCharacter(CharacterItem::CHARACTER::PELLOW), first);

  // The Ref notices when the object is destroyed, whereas the raw pointer would go on holding the
  // old address. It is checked after a Tick, which gives the removal a frame to complete.
  Platform::Ref<Platform::GameObject> old = first;
  Platform::GameObject* second = logic->AssignCharacter(CharacterItem::CHARACTER::ODILE);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  Tick();
  EXPECT_FALSE(old);

  // A character without a definition: the old figure goes and none comes.
  EXPECT_EQ(logic->AssignCharacter(CharacterItem::CHARACTER::KORVATH), nullptr);
  EXPECT_EQ(logic->GetCharacter(), nullptr);
}

// The logic compares the velocity of one frame with that of the frame before, so each case needs a
// frame at rest followed by a frame with the jump.
TEST_F(PilotTest, AVelocityJumpOfATenthPlaysTheImpactOnTheSideThatWasHit) {
  ASSERT_NE(logic->AssignCharacter(CharacterItem::CHARACTER::PELLOW), nullptr);
  struct Case {
    Vector3 jump;
    const char* trigger;  // null: no impact
  };
  const Case cases[] = {
      {{0.1f, 0.0f, 0.0f}, "impact_left"},    // pushed to the right, hit on the left
      {{0.0999f, 0.0f, 0.0f}, nullptr},
      {{-0.2f, 0.0f, 0.0f}, "impact_right"},
      {{0.0f, 0.0f, 0.2f}, "impact_back"},
      {{0.0f, 0.0f, -0.2f}, "impact_front"},
  };
  const char* all[] = {"impact_left", "impact_right", "impact_back", "impact_front"};
  for (const Case& c : cases) {
    // Going back to rest is itself a jump: after the case of -0.2 the velocity changes by +0.2. It
    // may set a trigger and start the cooldown, so both are cleared before the real jump.
    Place(racer, Vector3::zero, Vector3::forward, Vector3::zero);
    Tick();
    logic->m_collidecooldown = 0.0f;
    for (const char* t : all) Animator().ResetTrigger(t);
    Place(racer, Vector3::zero, Vector3::forward, c.jump);
    Tick();
    // Exactly the expected trigger may be set, and none in the null case. The null test comes
    // first so that no std::string is built from a null pointer.
    for (const char* t : all) EXPECT_EQ(Triggered(Animator(), t), c.trigger && std::string(t) == c.trigger) << t;
    if (c.trigger) EXPECT_EQ(Figure()->m_expression, Expressions::IMPACT);
  }
}

TEST_F(PilotTest, ASecondJumpWithinHalfASecondIsIgnored) {
  ASSERT_NE(logic->AssignCharacter(CharacterItem::CHARACTER::PELLOW), nullptr);
  Place(racer, Vector3::zero, Vector3::forward, Vector3::zero);
  Tick();
  Place(racer, Vector3::zero, Vector3::forward, {0.3f, 0.0f, 0.0f});
  Tick();
  ASSERT_TRUE(Triggered(Animator(), "impact_left"));
  // Dropping from 0.3 to rest is a jump to the left that would set impact_right, but it falls
  // inside the cooldown.
  Place(racer, Vector3::zero, Vector3::forward, Vector3::zero);
  Tick(20);
  EXPECT_FALSE(Triggered(Animator(), "impact_left"));
  EXPECT_FALSE(Triggered(Animator(), "impact_right"));
  // Twenty frames plus these fifteen make about 0.58 s since the impact, just past the half
  // second, so the next jump counts again.
  Tick(15);
  Place(racer, Vector3::zero, Vector3::forward, {-0.3f, 0.0f, 0.0f});
  Tick();
  EXPECT_TRUE(Triggered(Animator(), "impact_right"));
}

TEST_F(PilotTest, ASlowZoneWhileBoostingShowsNoAngerAndLeavingOneShowsNothing) {
  ASSERT_NE(logic->AssignCharacter(CharacterItem::CHARACTER::PELLOW), nullptr);
  Tick();
  PlayerCharacter& figure = *Figure();
  figure.IsBoosting(true);
  EXPECT_EQ(figure.m_expression, Expressions::HAPPY);
  // The boost wins: entering the zone now leaves the happy face. After the boost ends, the same
  // call makes the face angry.
  figure.InSlowZone(true);
  EXPECT_EQ(figure.m_expression, Expressions::HAPPY);
  figure.IsBoosting(false);
  figure.InSlowZone(true);
  EXPECT_EQ(figure.m_expression, Expressions::ANGRY);
  ASSERT_NE(figure.m_faceMaterial, nullptr);
  EXPECT_EQ(figure.m_faceMaterial->GetVector("_UVOffset"), Platform::Vector4(0.25f, 0.5f, 0.0f, 0.0f));
  // Puts the face back to normal, since an angry face left over would hide whether leaving the
  // zone changes anything.
  figure.UpdateExpression(Expressions::NORMAL, 0.0f);
  figure.InSlowZone(false);
  EXPECT_EQ(figure.m_expression, Expressions::NORMAL);
}

TEST_F(PilotTest, AtTheFinishThePilotHoldsItsJoyAndACelebrationUntilTheRacerIsReset) {
  ASSERT_NE(logic->AssignCharacter(CharacterItem::CHARACTER::PELLOW), nullptr);
  racer.ship->HasFinishedLevel = true;
  Tick();
  // The celebration is one of 3 to 8, so its value is kept and compared later instead of being
  // expected outright.
  const int celebration = Animator().GetInteger("celebrate");
  EXPECT_GE(celebration, 3);
  EXPECT_LE(celebration, 8);
  // Five seconds are enough to show that the expression does not lapse and that no other
  // celebration is picked.
  Tick(300);
  EXPECT_EQ(Figure()->m_expression, Expressions::HAPPY);
  EXPECT_EQ(Animator().GetInteger("celebrate"), celebration);
  racer.ship->HasFinishedLevel = false;
  Tick();
  EXPECT_EQ(Animator().GetInteger("celebrate"), 0);
  EXPECT_EQ(Figure()->m_expression, Expressions::NORMAL);
}

TEST_F(PilotTest, ARacerThatDidNotFinishDoesNotCelebrate) {
  ASSERT_NE(logic->AssignCharacter(CharacterItem::CHARACTER::PELLOW), nullptr);
  // Set before the finish flag, because the first frame that sees a finished ship decides whether
  // to celebrate.
  racer.racer->SetDNF(true);
  racer.ship->HasFinishedLevel = true;
  Tick();
  EXPECT_EQ(Animator().GetInteger("celebrate"), 0);
  EXPECT_FALSE(logic->m_celebrating);
}

class RivalPilotTest : public PilotTest {
 protected:
  void SetUp() override {
    // The base must run first, as it creates the logic that the next line uses.
    PilotTest::SetUp();
    ASSERT_NE(logic->AssignCharacter(CharacterItem::CHARACTER::PELLOW), nullptr);
    RaceTests::RacerOptions options;
    options.start = false;
    rival = MakeRacer("Rival", Vector3(0.0f, 0.0f, 2.0f), 0.0f, options);
    rival.ship->SetEnabled(false);
    rival.driver->SetEnabled(false);
  }
  RaceTests::Racer rival;
};

TEST_F(RivalPilotTest, PassingTheRacerAheadCheersAboutOneTimeInThreeAndNotAgainWithinThreeSeconds) {
  // A fixed seed makes the number of cheers the same on every run.
  Platform::Random::InitState(11);
  // The racer is first while m_shipAhead still names the rival in second place, which the logic
  // takes as having just passed it.
  racer.racer->placement.m_place = 1;
  rival.racer->placement.m_place = 2;
  int cheers = 0;
  constexpr int kTrials = 300;
  for (int i = 0; i < kTrials; ++i) {
    // Without this reset the delay started by an earlier pass would block the later trials.
    logic->m_overtakeAnimationDelay = 0.0f;
    logic->m_shipAhead = rival.racer;
    Tick();
    // A single | evaluates both calls, so both triggers are cleared. With || a left cheer would
    // leave the right trigger set for the next trial.
    if (Triggered(Animator(), "overtake_left") | Triggered(Animator(), "overtake_right")) ++cheers;
    EXPECT_EQ(logic->m_shipAhead.Get(), nullptr);
  }
  // One in three of 300 is 100, so between 71 and 129 cheers are accepted.
  EXPECT_GT(cheers, kTrials / 3 - 30);
  EXPECT_LT(cheers, kTrials / 3 + 30);

  // Within the three seconds a pass is not looked at.
  logic->m_shipAhead = rival.racer;
  // 170 frames are about 2.83 s, so the rival is still remembered; 15 more make 3.08 s and the
  // pass is handled.
  Tick(170);
  EXPECT_EQ(logic->m_shipAhead.Get(), rival.racer);
  Tick(15);
  EXPECT_EQ(logic->m_shipAhead.Get(), nullptr);
}

TEST_F(RivalPilotTest, TheHeadHoldsARivalForASecondAfterItDropsOutOfRange) {
  racer.data().shipStarted = true;
  racer.racer->placement.m_place = 2;
  rival.racer->placement.m_place = 1;
  Place(racer, Vector3::zero, Vector3::forward, {0.0f, 0.0f, 0.1f});
  Tick();
  ASSERT_EQ(Figure()->LookTarget(), &rival.object->transform());

  // Ten units ahead is out of range. The target still holds after 30 frames (0.5 s) and is gone
  // after 65 (1.08 s).
  Place(rival, Vector3(0.0f, 0.0f, 10.0f), Vector3::forward);
  Tick(30);
  EXPECT_EQ(Figure()->LookTarget(), &rival.object->transform());
  Tick(35);
  EXPECT_EQ(Figure()->LookTarget(), nullptr);
}

TEST_F(RivalPilotTest, ARivalBehindTheViewConeIsLetGoAtOnce) {
  racer.data().shipStarted = true;
  racer.racer->placement.m_place = 2;
  rival.racer->placement.m_place = 1;
  Place(racer, Vector3::zero, Vector3::forward, {0.0f, 0.0f, 0.1f});
  Tick();
  ASSERT_NE(Figure()->LookTarget(), nullptr);
  // Still the one ahead in the race, and closing from behind, but out of the figure's view.
  Place(rival, Vector3(0.0f, 0.0f, -2.0f), Vector3::forward, {0.0f, 0.0f, 0.2f});
  // A single frame must do here: the one-second hold covers a rival out of range, not one out of
  // view.
  Tick();
  EXPECT_EQ(Figure()->LookTarget(), nullptr);
}

}  // namespace
}  // namespace PresentationTests
