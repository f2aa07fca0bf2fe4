/*
 * Installs a recording share sheet as the current one, opens two shares and closes them by hand.
 * Results come back through each share's callback, in the order the shares were opened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/vendors/RecordingShareSheet.hpp"
#include "platform/vendors/ShareSheet.hpp"

using namespace Platform;

TEST(ShareSheet, RecordsRequestsAndAnswersThemOldestFirst) {
  auto sheet = std::make_shared<RecordingShareSheet>();
  ShareSheet::SetCurrent(sheet);
  std::vector<std::string> closed;
  auto note = [&](const char* which) {
    // Only the label is copied into the callback; `closed` is held by reference and has to outlive
    // both shares.
    return [&closed, which](ShareResult result, const std::string& target) {
      closed.push_back(std::string(which) + " " + EnumName(result) + " " + target);
    };
  };
  ShareSheet::Current().Share("code 123", "Share Session Code", note("first"));
  ShareSheet::Current().Share("link", "Shared Link", note("second"));
  ASSERT_EQ(sheet->requests().size(), 2u);
  EXPECT_EQ(sheet->requests()[0].subject, "Share Session Code");
  EXPECT_EQ(sheet->openCount(), 2u);
  EXPECT_TRUE(closed.empty());  // nothing until the user closes the sheet

  EXPECT_TRUE(sheet->Close(ShareResult::Shared, "chat"));
  EXPECT_TRUE(sheet->Close(ShareResult::NotShared));
  // With both shares closed none is left to answer, so Close returns false and `closed` keeps its
  // two entries.
  EXPECT_FALSE(sheet->Close(ShareResult::Shared));
  EXPECT_EQ(closed, (std::vector<std::string>{"first Shared chat", "second NotShared "}));

  ShareSheet::SetCurrent(nullptr);  // back to a fresh recording sheet
  EXPECT_NE(&ShareSheet::Current(), sheet.get());
  EXPECT_NE(dynamic_cast<RecordingShareSheet*>(&ShareSheet::Current()), nullptr);
}
