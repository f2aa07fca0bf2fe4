/*
 * Runs the interface tween shortcuts on a ticking engine and checks the properties midway and at
 * the end, then checks that a tween can be found and killed through its component's address.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"
#include "platform/engine/CanvasGroup.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/UITweenShortcuts.hpp"

using namespace Platform;
using namespace Platform::Tweening;
using namespace EngineTests;

namespace {

class UITweenShortcutsTest : public EngineTest {};

TEST_F(UITweenShortcutsTest, InterfacePropertiesFollowTheirTweens) {
  GameObject& panel = GameObject::Create("Panel");
  auto& group = panel.AddComponent<UI::CanvasGroup>();
  auto& image = panel.AddComponent<UI::Image>();
  auto& rect = UI::RectTransform::Of(panel);

  // Linear easing makes the halfway values plain midpoints.
  DOFade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
  DOFade(image, 0.5f, 1.0f).SetEase(Ease::Linear);
  DOAnchorPos(rect, Vector2(100.0f, -50.0f), 1.0f).SetEase(Ease::Linear);
  DOSizeDelta(rect, Vector2(200.0f, 80.0f), 1.0f).SetEase(Ease::Linear);
  // Half a second of one: group alpha goes 1 to 0 and stands at 0.5, image alpha goes 1 to 0.5 and
  // stands at 0.75.
  Tick(30);
  EXPECT_NEAR(group.alpha(), 0.5f, 1e-4);
  EXPECT_NEAR(image.color().a, 0.75f, 1e-4);
  EXPECT_NEAR(rect.anchoredPosition().x, 50.0f, 1e-3);
  EXPECT_NEAR(rect.anchoredPosition().y, -25.0f, 1e-3);
  Tick(30);
  EXPECT_NEAR(group.alpha(), 0.0f, 1e-6);
  EXPECT_NEAR(rect.sizeDelta().x, 200.0f, 1e-3);

  // No ease is set, as only the end is checked; 30 ticks cover the whole 0.5 seconds.
  DOColor(image, Color::red, 0.5f);
  Tick(30);
  EXPECT_NEAR(image.color().g, 0.0f, 1e-6);
  EXPECT_NEAR(image.color().a, 1.0f, 1e-6);
}

TEST_F(UITweenShortcutsTest, KilledByTheirComponent) {
  GameObject& panel = GameObject::Create("Panel");
  auto& group = panel.AddComponent<UI::CanvasGroup>();
  DOFade(group, 0.0f, 1.0f);
  EXPECT_TRUE(Tween::IsTweening(&group));
  // Kill returns how many tweens it stopped. The alpha then stays at 1, neither jumping to the
  // target nor moving on later ticks.
  EXPECT_EQ(Tween::Kill(&group), 1);
  Tick(60);
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
}

}  // namespace
