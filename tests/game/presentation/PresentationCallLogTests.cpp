// The call list of the recording presentation stand-ins.

#include <gtest/gtest.h>

#include "game/presentation/recording/PresentationCallLog.hpp"

namespace {

TEST(PresentationCallLog, KeepsNamesNumbersAndObjectsInOrder) {
  SKV::PresentationCallLog log;
  int target = 0;
  log.Record("Shake", {1.0f, 2.0f, 3.0f, 4.0f}, {&target});
  log.Record("Stop");
  log.Record("Shake", {5.0f});
  EXPECT_EQ(log.Count("Shake"), 2u);
  EXPECT_EQ(log.Count("Play"), 0u);
  ASSERT_EQ(log.Calls().size(), 3u);
  // Reads three numbers from index 1 on, so {1, 2, 3, 4} gives (2, 3, 4).
  EXPECT_EQ(log.Calls()[0].VectorAt(1), Platform::Vector3(2.0f, 3.0f, 4.0f));
  EXPECT_EQ(log.Calls()[0].Object(0), &target);
  EXPECT_EQ(log.Calls()[0].Object(1), nullptr);
  EXPECT_FLOAT_EQ(log.Last("Shake")->Number(0), 5.0f);
  // An index past the recorded numbers reads as 0, as a missing object reads as null, so callers
  // need no length check.
  EXPECT_FLOAT_EQ(log.Last("Shake")->Number(7), 0.0f);
  EXPECT_EQ(log.Last("Play"), nullptr);
}

TEST(PresentationCallLog, ALongRunStartsAgainInsteadOfGrowingWithoutBound) {
  SKV::PresentationCallLog log;
  for (std::size_t i = 0; i < SKV::PresentationCallLog::kCapacity + 10; ++i) log.Record("Tick", {1.0f});
  // The list is emptied when full, not trimmed one by one: of kCapacity + 10 records the first
  // kCapacity are dropped together and 10 remain.
  EXPECT_EQ(log.Calls().size(), 10u);
  EXPECT_EQ(log.Dropped(), SKV::PresentationCallLog::kCapacity);
  // Arguments past the fixed room are cut, not written past it.
  log.Record("Many", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {&log, &log, &log, &log});
  EXPECT_EQ(log.Last("Many")->numberCount, SKV::PresentationCall::kMaxNumbers);
  EXPECT_EQ(log.Last("Many")->objectCount, SKV::PresentationCall::kMaxObjects);
}

}  // namespace
