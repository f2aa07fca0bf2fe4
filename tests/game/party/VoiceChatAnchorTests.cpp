#include <gtest/gtest.h>

#include "game/party/voice/VoiceChatAnchorController.hpp"

using SKV::Managers::IVoiceChatAnchor;
using SKV::Managers::VoiceChatAnchorController;

namespace {

struct Anchor final : IVoiceChatAnchor {
  Platform::UI::RectTransform* Transform() const override { return nullptr; }
  bool LeftFacing() const override { return false; }
};

}  // namespace

TEST(VoiceChatAnchorController, TheLatestAnchorWinsAndOnlyTheCurrentOneCanBeUnset) {
  VoiceChatAnchorController controller;
  int changes = 0;
  controller.OnAnchorChanged.Add([&] { ++changes; });
  Anchor first, second;
  controller.SetAnchor(&first);
  EXPECT_EQ(controller.CurrentAnchor(), &first);
  EXPECT_EQ(changes, 1);
  controller.SetAnchor(&second);
  EXPECT_EQ(controller.CurrentAnchor(), &second);
  EXPECT_EQ(changes, 3) << "replacing an anchor unsets the old one first";
  // A late unset from an anchor already replaced must neither clear its successor nor notify, so
  // the count stays at 3.
  controller.UnsetAnchor(&first);
  EXPECT_EQ(controller.CurrentAnchor(), &second);
  EXPECT_EQ(changes, 3);
  controller.UnsetAnchor(&second);
  EXPECT_EQ(controller.CurrentAnchor(), nullptr);
  EXPECT_EQ(changes, 4);
}
