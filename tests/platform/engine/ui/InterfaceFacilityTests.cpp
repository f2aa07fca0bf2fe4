// The small platform facilities the interface kit leans on: asynchronous instantiation, the
// crash reporter's log, the gyroscope, the palette's colour synchroniser and particle systems.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/MathTestSupport.hpp"
#include "platform/engine/UITestSupport.hpp"
#include "platform/engine/scenes/AsyncInstantiateOperation.hpp"
#include "platform/engine/ui/ColorSynchronizer.hpp"
#include "platform/engine/device/CrashReporter.hpp"
#include "platform/engine/input/Gyroscope.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Palette.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"
#include "platform/engine/scenes/Template.hpp"

using namespace Platform;
using namespace Platform::UI;

namespace {

using FacilityTest = UITests::UITest;

// A probe whose flag turns true only through Awake, so a test can tell that a built copy was
// really awakened and not merely constructed.
class Woken : public Behaviour {
 public:
  bool awoken = false;

 protected:
  void Awake() override { awoken = true; }
};

TEST_F(FacilityTest, AsyncInstantiationBuildsAtTheNextDrainUnderItsParentAndThenCompletes) {
  GameObject& staging = GameObject::Create("Staging");
  const Template tile("Tile", [](GameObject& root) { root.AddComponent<Woken>(); });
  auto operation = InstantiateAsync(tile, &staging.transform());
  int completions = 0;
  operation->OnCompleted([&](AsyncInstantiateOperation& done) {
    ++completions;
    // A fatal assertion leaves only this lambda, not the test. The counter is raised before it, so
    // the count checked later holds even if this line fails.
    ASSERT_EQ(done.Result().size(), 1u);
    EXPECT_TRUE(done.Result()[0]->GetComponent<Woken>()->awoken);
  });
  EXPECT_FALSE(operation->isDone());
  // The request alone must not touch the parent; the child appears during the Tick below.
  EXPECT_EQ(staging.transform().childCount(), 0);

  Tick();
  EXPECT_TRUE(operation->isDone());
  EXPECT_EQ(completions, 1);
  ASSERT_EQ(staging.transform().childCount(), 1);
  EXPECT_EQ(staging.transform().GetChild(0).gameObject().GetName(), "Tile(Clone)");
  // A handler added once done is called at once.
  operation->OnCompleted([&](AsyncInstantiateOperation&) { ++completions; });
  EXPECT_EQ(completions, 2);
}

TEST_F(FacilityTest, AsyncInstantiationUnderAParentThatDiedBuildsNothing) {
  GameObject& staging = GameObject::Create("Staging");
  const Template tile("Tile", [](GameObject&) {});
  auto operation = InstantiateAsync(tile, &staging.transform());
  // The parent goes while the request is still pending. The operation must still finish, with an
  // empty result, or a caller waiting on it would never go on.
  Object::DestroyImmediate(&staging);
  Tick();
  EXPECT_TRUE(operation->isDone());
  EXPECT_TRUE(operation->Result().empty());
  // Rules out a copy built elsewhere in the scene, for instance at the root, once the parent is
  // gone.
  EXPECT_FALSE(GameObject::Find("Tile(Clone)"));
}

TEST_F(FacilityTest, CrashReporterKeepsTheLatestBreadcrumbsWithEachReport) {
  // Overfills the log by five, so "step 0" to "step 4" are pushed out and "step 5" becomes the
  // oldest.
  for (std::size_t i = 0; i < CrashReporter::kMaxBreadcrumbs + 5; ++i)
    CrashReporter::LeaveBreadcrumb("step " + std::to_string(i));
  ASSERT_EQ(CrashReporter::breadcrumbs().size(), CrashReporter::kMaxBreadcrumbs);
  EXPECT_EQ(CrashReporter::breadcrumbs().front(), "step 5");

  CrashReporter::ReportNonFatal(std::make_exception_ptr(std::runtime_error("lost the thread")));
  ASSERT_EQ(CrashReporter::nonFatalReports().size(), 1u);
  EXPECT_EQ(CrashReporter::nonFatalReports()[0].message, "lost the thread");
  // The last step is the limit + 5 - 1. The literal 104 therefore fixes the limit at 100 and has
  // to change along with kMaxBreadcrumbs.
  EXPECT_EQ(CrashReporter::nonFatalReports()[0].breadcrumbs.back(), "step 104");
  EXPECT_TRUE(console.Contains(LogType::Warning, "lost the thread"));

  // Each engine has its own log.
  Engine other;
  // The static calls now reach the log of the engine just built, so the steps left above are not
  // seen here.
  EXPECT_TRUE(CrashReporter::breadcrumbs().empty());
}

TEST_F(FacilityTest, GyroscopeSwitchesOnOnlyWhereThereIsOneAndReadsGravityWhileOn) {
  const Quaternion tilted = Quaternion::Euler(20.0f, 30.0f, 0.0f);
  // Gravity and attitude are set before the device is supported. They must be kept but hidden,
  // because the second half expects the same values without setting them again.
  Gyroscope::SetGravity({0, -1, 0});
  Gyroscope::SetAttitude(tilted);
  Gyroscope::SetEnabled(true);
  EXPECT_FALSE(Gyroscope::enabled());
  EXPECT_TRUE(MathTest::Near(Gyroscope::gravity(), Vector3::zero));
  EXPECT_LT(Quaternion::Angle(Gyroscope::attitude(), Quaternion::identity), 0.01f);

  Gyroscope::SetSupported(true);
  Gyroscope::SetEnabled(true);
  EXPECT_TRUE(Gyroscope::enabled());
  EXPECT_TRUE(MathTest::Near(Gyroscope::gravity(), {0, -1, 0}));
  EXPECT_LT(Quaternion::Angle(Gyroscope::attitude(), tilted), 0.01f);
  // Withdrawing support is enough to switch the gyroscope off and bring the attitude back to
  // identity; no SetEnabled(false) is needed.
  Gyroscope::SetSupported(false);
  EXPECT_FALSE(Gyroscope::enabled());
  EXPECT_LT(Quaternion::Angle(Gyroscope::attitude(), Quaternion::identity), 0.01f);
}

TEST_F(FacilityTest, ColorSynchronizerColoursItsGraphicFromThePaletteEntry) {
  Palette::SetActive(Palette::FromJson(nlohmann::json::parse(
      R"({"entries": [{"id": "ok", "color": {"r": 0, "g": 1, "b": 0, "a": 1}},
                      {"id": "bad", "color": {"r": 1, "g": 0, "b": 0, "a": 0.5}}]})")));
  GameObject& object = GameObject::Create("Icon", MakeCanvas().transform());
  Image& image = object.AddComponent<Image>();
  // Nothing links the two components by hand: the synchroniser finds the image on its own object.
  // The half-transparent "bad" entry shows that alpha is taken over as well.
  ColorSynchronizer& sync = object.AddComponent<ColorSynchronizer>();
  sync.SetColorEntry("bad");
  EXPECT_EQ(image.color(), Color(1, 0, 0, 0.5f));
  sync.SetColorEntry("ok");
  EXPECT_EQ(image.color(), Color(0, 1, 0, 1));

  // An unknown id leaves the last good colour in place and logs a warning that names the id.
  sync.SetColorEntry("missing");
  EXPECT_EQ(image.color(), Color(0, 1, 0, 1));
  EXPECT_TRUE(console.Contains(LogType::Warning, "missing"));
}

TEST_F(FacilityTest, ParticleSystemPlaysBurstsAndStopsWithOrWithoutClearing) {
  ParticleSystem& particles = GameObject::Create("Burst").AddComponent<ParticleSystem>();
  particles.SetBurstCount(12);
  particles.Play();
  EXPECT_TRUE(particles.isPlaying());
  // The burst is there straight after Play, without a Tick.
  EXPECT_EQ(particles.particleCount(), 12);
  // A plain Stop ends playback but leaves the 12 living particles; only the clearing variant below
  // empties the system.
  particles.Stop();
  EXPECT_FALSE(particles.isPlaying());
  EXPECT_EQ(particles.particleCount(), 12);
  particles.Play();
  particles.Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(particles.particleCount(), 0);
  // Both Play calls count, and neither kind of Stop resets the number.
  EXPECT_EQ(particles.playCount(), 2);
}

}  // namespace

namespace {

TEST_F(FacilityTest, OneAsynchronousRequestCanBuildSeveralCopiesInOrder) {
  GameObject& staging = GameObject::Create("Staging");
  const Template tile("Tile", [](GameObject& root) { root.AddComponent<Woken>(); });
  auto operation = InstantiateAsync(tile, 3, &staging.transform());
  Tick();
  ASSERT_TRUE(operation->isDone());
  ASSERT_EQ(operation->Result().size(), 3u);
  // Comparing addresses shows that result i is the very object at child index i, not just an equal
  // copy.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(&operation->Result()[i]->transform(), &staging.transform().GetChild(i));
}

}  // namespace
