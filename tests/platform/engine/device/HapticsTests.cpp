// Haptic impulses: the process's count by strength, and each engine's own.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/device/Haptics.hpp"

namespace {

using Platform::Engine;
using Platform::EngineScope;
using Platform::Haptics;
using Platform::HapticImpulse;

// Several simulated devices share the process: each is told only the pulses its own game gave.
TEST(Haptics, EachEngineCountsItsOwnImpulsesBesideTheProcesssTotal) {
  Haptics::Reset();
  EXPECT_EQ(Haptics::DeviceCount(), 0);
  Haptics::Play(HapticImpulse::Light);  // no engine: the process counts it, no device does
  auto first = std::make_unique<Engine>();
  auto second = std::make_unique<Engine>();
  {
    EngineScope scope(*first);
    EXPECT_EQ(Haptics::DeviceCount(), 0);
    Haptics::Play(HapticImpulse::Medium);
    Haptics::Play(HapticImpulse::Heavy);
  }
  {
    EngineScope scope(*second);
    Haptics::Play(HapticImpulse::Heavy);
    EXPECT_EQ(Haptics::DeviceCount(), 1);
  }
  {
    EngineScope scope(*first);
    EXPECT_EQ(Haptics::DeviceCount(), 2);
  }
  EXPECT_EQ(Haptics::TotalCount(), 4);
  EXPECT_EQ(Haptics::Count(HapticImpulse::Heavy), 2);
  Haptics::Reset();
}

}  // namespace
