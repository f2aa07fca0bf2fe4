// The in-process identity SDK: the dependency check answers on the main thread.

#include <gtest/gtest.h>

#include "platform/engine/core/Engine.hpp"
#include "platform/vendors/IdentitySdk.hpp"
#include "platform/vendors/LocalIdentitySdk.hpp"

using namespace Platform;

namespace {

// Two checks with a status change between them show when each answer is fixed and when it is
// delivered: both wait for the tick, in call order.
TEST(LocalIdentitySdk, CheckAnswersOnTheNextMainThreadDrainWithTheSetStatus) {
  Engine engine;
  engine.Boot();
  LocalIdentitySdk sdk;
  std::vector<IdentityDependencyStatus> answers;
  sdk.CheckDependencies([&answers](IdentityDependencyStatus s) { answers.push_back(s); });
  // The first check is already pending, and it still reports Available, so an answer carries the
  // status held when its check was called.
  sdk.SetDependencyStatus(IdentityDependencyStatus::UnavailableUpdateRequired);
  sdk.CheckDependencies([&answers](IdentityDependencyStatus s) { answers.push_back(s); });
  EXPECT_TRUE(answers.empty()) << "never inside the call";
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(answers,
            (std::vector<IdentityDependencyStatus>{IdentityDependencyStatus::Available,
                                                   IdentityDependencyStatus::UnavailableUpdateRequired}));
  EXPECT_EQ(sdk.checkCount(), 2);
}

TEST(LocalIdentitySdk, DefaultAppIsMadeOnceOnFirstUse) {
  LocalIdentitySdk sdk;
  EXPECT_FALSE(sdk.defaultAppCreated());
  IdentityApp& app = sdk.DefaultApp();
  // Both calls must return the same address while the use count reaches 2, so uses are counted per
  // call and not per app made.
  EXPECT_EQ(&sdk.DefaultApp(), &app);
  EXPECT_EQ(sdk.defaultAppUses(), 2);
  EXPECT_TRUE(sdk.defaultAppCreated());
}

TEST(IdentitySdk, CurrentIsReplaceableAndFallsBackToALocalOne) {
  auto mine = std::make_shared<LocalIdentitySdk>();
  IdentitySdk::SetCurrent(mine);
  EXPECT_EQ(&IdentitySdk::Current(), mine.get());
  // Clearing the current one also keeps this test's object from staying installed for tests that
  // run later in the process.
  IdentitySdk::SetCurrent(nullptr);
  EXPECT_NE(&IdentitySdk::Current(), mine.get());
  EXPECT_NE(dynamic_cast<LocalIdentitySdk*>(&IdentitySdk::Current()), nullptr);
}

}  // namespace

namespace {

// Both engines create an app under the same name, "Secondary", so a registry shared between them
// would show up as an equal address or a changed project id.
TEST(IdentitySdk, EachEngineHasItsOwnSoOneDevicesAppsNeverReplaceAnothers) {
  Engine first, second;
  IdentityApp* firstApp = nullptr;
  IIdentitySdk* firstSdk = nullptr;
  {
    EngineScope in(first);
    firstSdk = &IdentitySdk::Current();
    IdentityAppOptions options;
    options.projectId = "first";
    firstApp = &IdentitySdk::Current().CreateApp("Secondary", options);
  }
  {
    EngineScope in(second);
    EXPECT_NE(&IdentitySdk::Current(), firstSdk);
    IdentityAppOptions options;
    options.projectId = "second";
    IdentityApp& secondApp = IdentitySdk::Current().CreateApp("Secondary", options);
    EXPECT_NE(&secondApp, firstApp);
  }
  // Going back into the first engine's scope must find the very SDK it had before the second was
  // used.
  EngineScope in(first);
  EXPECT_EQ(&IdentitySdk::Current(), firstSdk);
  EXPECT_EQ(firstApp->options.projectId, "first") << "the first device's app is still its own";
}

}  // namespace
