// The template pieces: a button's caption fills the button and sits in its middle, so a
// short word is not drawn in the button's corner.

#include <gtest/gtest.h>

#include "game/ui/UITestSupport.hpp"
#include "game/ui/framework/TemplateParts.hpp"

namespace UITests {
namespace {

using namespace SKV::UI::TemplateParts;

class TemplatePartsTest : public EngineTest {};

TEST_F(TemplatePartsTest, AButtonsCaptionFillsItAndSitsInItsMiddle) {
  Platform::GameObject& root = Platform::GameObject::Create("Screen");
  Platform::UI::RectTransform& screen = Platform::UI::RectTransform::Of(root);
  screen.SetAnchorsSizeAndPosition({0.5f, 0.5f}, {0.5f, 0.5f}, {1000.0f, 800.0f}, {});
  Platform::UI::Button& button = AddButton(root, "Next", {300.0f, 100.0f}, {200.0f, -300.0f}, "Next");
  const Platform::UI::Text* caption = button.GetComponentInChildren<Platform::UI::Text>(true);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), "Next");
  EXPECT_EQ(caption->alignment(), Platform::UI::TextAlignmentOptions::Center);
  const Platform::Rect rect = caption->rectTransform().rect();
  EXPECT_FLOAT_EQ(rect.width, 300.0f);
  EXPECT_FLOAT_EQ(rect.height, 100.0f);
  EXPECT_FALSE(caption->raycastTarget());
}

}  // namespace
}  // namespace UITests
