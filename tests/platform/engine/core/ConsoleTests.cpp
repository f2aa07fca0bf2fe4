/*
 * Checks how console entries reach subscribers and standard error, and how layer names map to
 * indices and bit masks. Console and LayerMask are used through static calls, so their settings
 * outlive a single test. Tests that change the echo flag, the subscriber list or the layer names
 * therefore put them back before ending.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/physics/LayerMask.hpp"

using namespace Platform;
using namespace EngineTests;

namespace {

TEST(Console, EntriesCarryTypeMessageAndContextName) {
  Engine engine;
  ConsoleCapture capture;
  GameObject& ship = GameObject::Create("Ship");
  Console::Log("[Race] start");
  Console::LogWarning("[Race] slow", &ship);
  Console::LogError("[Race] lost", &ship.transform());
  // ASSERT stops the test here on a wrong count, so the indexing below never runs past the end.
  ASSERT_EQ(capture.entries().size(), 3u);
  EXPECT_EQ(capture.entries()[0].type, LogType::Log);
  EXPECT_EQ(capture.entries()[0].contextName, "");
  EXPECT_EQ(capture.entries()[1].type, LogType::Warning);
  EXPECT_EQ(capture.entries()[1].contextName, "Ship");
  EXPECT_EQ(capture.entries()[2].type, LogType::Error);
  EXPECT_EQ(capture.entries()[2].message, "[Race] lost");
  EXPECT_EQ(capture.entries()[2].contextName, "Ship") << "a component's name is its object's";
}

TEST(Console, EchoWritesToStandardErrorOnlyWhenOn) {
  // Saved so the caller's echo setting can be restored, whichever it was.
  bool echo = Console::Echo();
  Console::SetEcho(true);
  testing::internal::CaptureStderr();
  Console::LogWarning("visible");
  Console::SetEcho(false);
  Console::Log("hidden");
  std::string written = testing::internal::GetCapturedStderr();
  Console::SetEcho(echo);
  EXPECT_EQ(written, "warning: visible\n");
}

TEST(Console, AThrowingSubscriberDoesNotFailTheCallerOrSilenceOthers) {
  ConsoleCapture capture;
  EventHandle thrower = Console::Written().Add([](const ConsoleEntry&) { throw std::runtime_error("bad sink"); });
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(Console::Log("line"));
  // Ends the capture and discards the text; GoogleTest allows only one stderr capturer at a time,
  // so leaving it open would break the next capture.
  testing::internal::GetCapturedStderr();
  Console::Written().Remove(thrower);
  ASSERT_EQ(capture.entries().size(), 1u);
  EXPECT_EQ(capture.entries()[0].message, "line");
}

TEST(LayerMask, BuiltInNamesMasksAndTheSettableTable) {
  ConsoleCapture capture;
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::LayerToName(4), "Water");
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
  EXPECT_EQ(LayerMask::NameToLayer("Ship"), -1);

  LayerMask::SetLayerName(8, "Ship");
  LayerMask::SetLayerName(31, "Wall");
  // Index 40 is outside the 0 to 31 range of a 32-bit mask, so this call accounts for the single
  // error expected below.
  LayerMask::SetLayerName(40, "Nope");
  EXPECT_EQ(capture.Errors().size(), 1u);
  EXPECT_EQ(LayerMask::NameToLayer("Ship"), 8);
  // Unknown names add no bit: layers 0 and 8 give 1 + 256 = 257.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Ship", "Unknown"}), (1 << 0) | (1 << 8));
  // Layer 31 lands on the sign bit of an int, hence the unsigned comparison.
  EXPECT_EQ(static_cast<unsigned>(LayerMask::GetMask({"Wall"})), 1u << 31);
  LayerMask mask = LayerMask::GetMask({"Water"});
  EXPECT_EQ(static_cast<int>(mask), 1 << 4);

  LayerMask::ResetLayerNames();
  EXPECT_EQ(LayerMask::NameToLayer("Ship"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("TransparentFX"), 1);
}

}  // namespace
