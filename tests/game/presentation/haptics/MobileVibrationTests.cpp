// The haptic pulses: behind their settings, the race ones only in the race and spaced.

#include <gtest/gtest.h>

#include "game/presentation/PresentationRaceSupport.hpp"
#include "game/presentation/haptics/MobileVibration.hpp"

namespace PresentationTests {
namespace {

using Flags = SKV::Managers::SettingsManager::ESettingFlags;
using Platform::HapticImpulse;

// Calls the feedback methods directly and counts the pulses that reach the platform. Race pulses
// need their setting, a race state and enough time since the last pulse, while interface pulses
// need only their own setting. Both settings start switched on, so each test turns off just what
// it examines.
class MobileVibrationTest : public PresentationRaceFixture {
 protected:
  MobileVibrationTest() {
    vibration = &Platform::GameObject::Create("Vibration").AddComponent<SKV::MobileVibration>();
    settings->UpdateToggleSetting(Flags::VibrationGameplayEnabled, true);
    settings->UpdateToggleSetting(Flags::VibrationUserInterfaceEnabled, true);
  }
  SKV::MobileVibration* vibration = nullptr;
};

TEST_F(MobileVibrationTest, OutsideTheRaceStatesImpactsNeverPulse) {
  vibration->HeavyFeedback();
  vibration->LightFeedback();
  // The settings allow both impacts, so the state alone holds them back.
  EXPECT_EQ(Platform::Haptics::TotalCount(), 0);
  vibration->UIFeedback();
  EXPECT_EQ(Platform::Haptics::Count(HapticImpulse::Medium), 1);
}

TEST_F(MobileVibrationTest, RacePulsesAreSpacedAndAnInterfacePressCounts) {
  states->ChangeState(SKV::EGameplayState::Play);
  Tick();
  vibration->LightFeedback();  // the first of the run always plays
  EXPECT_EQ(Platform::Haptics::Count(HapticImpulse::Light), 1);
  vibration->LightFeedback();
  // The second call comes in the same frame and is dropped, not played later.
  EXPECT_EQ(Platform::Haptics::Count(HapticImpulse::Light), 1);
  Tick(31);
  vibration->UIFeedback();  // no spacing for presses, but it counts for the race's
  EXPECT_EQ(Platform::Haptics::Count(HapticImpulse::Medium), 1);
  Tick(12);  // 0.2 s later
  // The last race pulse is 43 frames old by now, so it is the press 12 frames ago that blocks this
  // one.
  vibration->HeavyFeedback();
  EXPECT_EQ(Platform::Haptics::Count(HapticImpulse::Heavy), 0);
  Tick(20);
  // 32 frames, a little over half a second, have passed since the press, which is enough.
  vibration->HeavyFeedback();
  EXPECT_EQ(Platform::Haptics::Count(HapticImpulse::Heavy), 1);
}

TEST_F(MobileVibrationTest, EachKindFollowsItsOwnSetting) {
  states->ChangeState(SKV::EGameplayState::Play);
  Tick();
  settings->UpdateToggleSetting(Flags::VibrationGameplayEnabled, false);
  // This would be the first pulse of the run, so spacing cannot be what stops it.
  vibration->MediumFeedback();
  EXPECT_EQ(Platform::Haptics::TotalCount(), 0);
  settings->UpdateToggleSetting(Flags::VibrationUserInterfaceEnabled, false);
  vibration->UIFeedback();
  EXPECT_EQ(Platform::Haptics::TotalCount(), 0);
}

}  // namespace
}  // namespace PresentationTests
