// The results podium's camera: the thin view for a 21:9 screen, the tablet view for 4:3, and
// the blend between them for the shapes in between.

#include <gtest/gtest.h>

#include "game/ui/UITestSupport.hpp"
#include "game/ui/results/Podium.hpp"
#include "game/ui/results/PodiumStage.hpp"

namespace UITests {
namespace {

TEST_F(EngineTest, ThePodiumViewBlendsFromThinToTabletByTheScreensShape) {
  SKV::UI::Podium& podium = SKV::UI::CreatePodiumStage();
  const std::pair<float, float> cases[] = {{4.0f / 3.0f, 1.0f}, {7.0f / 3.0f, 0.0f}, {16.0f / 9.0f, 0.5556f},
                                           {1.0f, 1.0f}, {3.0f, 0.0f}};
  for (const auto& [aspect, blend] : cases) EXPECT_NEAR(podium.ViewBlend(aspect), blend, 1e-4f) << aspect;
  podium._aspectTablet = podium._aspectPhone;
  EXPECT_FLOAT_EQ(podium.ViewBlend(16.0f / 9.0f), 0.0f);
}

}  // namespace
}  // namespace UITests
