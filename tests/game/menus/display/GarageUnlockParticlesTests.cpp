// The garage stand's confetti: the stand the game builds carries it, a burst already under way
// is not restarted, and stopping leaves every system stopped.

#include <gtest/gtest.h>

#include "game/menus/display/GarageUnlockParticles.hpp"
#include "game/menus/display/GarageVisualizer.hpp"
#include "game/ui/UITestSupport.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"

namespace UITests {
namespace {

TEST_F(EngineTest, TheStandsConfettiStartsOnlyWhatIsNotPlayingAndStopsAll) {
  SKV::GarageVisualizer& stand = SKV::CreateGarageStand();
  auto* confetti = stand.gameObject().GetComponentInChildren<SKV::GarageUnlockParticles>();
  ASSERT_NE(confetti, nullptr) << "the stand carries its confetti";
  ASSERT_EQ(confetti->confettiParticles.size(), 2u);
  Platform::ParticleSystem* left = confetti->confettiParticles[0].Get();
  Platform::ParticleSystem* right = confetti->confettiParticles[1].Get();
  ASSERT_TRUE(left && right);
  EXPECT_FALSE(left->isPlaying()) << "nothing plays before it is asked";

  left->Play();
  const int plays = left->playCount();
  confetti->PlayConfetti();
  EXPECT_TRUE(left->isPlaying());
  EXPECT_TRUE(right->isPlaying());
  EXPECT_EQ(left->playCount(), plays) << "a burst under way is not restarted";
  confetti->StopConfetti();
  EXPECT_TRUE(left->isStopped());
  EXPECT_TRUE(right->isStopped());
}

}  // namespace
}  // namespace UITests
