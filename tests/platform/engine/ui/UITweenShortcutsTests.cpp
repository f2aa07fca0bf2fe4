/*
 * Runs the tween shortcuts on a canvas group, an image and a rect transform, and compares the
 * properties part-way and at the end. Tick(30) moves time on by half a second, so a one-second
 * linear tween is then exactly halfway. The tweens that are checked midway set linear easing,
 * because another curve would give other halfway values.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"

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

  DOFade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
  DOFade(image, 0.5f, 1.0f).SetEase(Ease::Linear);
  DOAnchorPos(rect, Vector2(100.0f, -50.0f), 1.0f).SetEase(Ease::Linear);
  DOSizeDelta(rect, Vector2(200.0f, 80.0f), 1.0f).SetEase(Ease::Linear);
  Tick(30);
  // Halfway from 1 to 0 is 0.5 for the group, and halfway from 1 to 0.5 is 0.75 for the image.
  EXPECT_NEAR(group.alpha(), 0.5f, 1e-4);
  EXPECT_NEAR(image.color().a, 0.75f, 1e-4);
  EXPECT_NEAR(rect.anchoredPosition().x, 50.0f, 1e-3);
  EXPECT_NEAR(rect.anchoredPosition().y, -25.0f, 1e-3);
  Tick(30);
  EXPECT_NEAR(group.alpha(), 0.0f, 1e-6);
  EXPECT_NEAR(rect.sizeDelta().x, 200.0f, 1e-3);

  // Red has alpha 1, so this tween also brings back the alpha that the fade left at 0.5. It lasts
  // half a second, so 30 ticks finish it and its easing does not matter.
  DOColor(image, Color::red, 0.5f);
  Tick(30);
  EXPECT_NEAR(image.color().g, 0.0f, 1e-6);
  EXPECT_NEAR(image.color().a, 1.0f, 1e-6);
}

TEST_F(UITweenShortcutsTest, AnchorsAndTheVerticalPositionAlone) {
  GameObject& parent = GameObject::Create("Parent");
  UI::RectTransform::Of(parent).SetSizeDelta({400.0f, 200.0f});
  auto& rect = UI::RectTransform::Of(GameObject::Create("Panel", parent.transform()));
  rect.SetAnchorsSizeAndPosition({0, 0}, {1, 1}, {0, 0}, {10.0f, 0.0f});

  // The two anchors move by the same 1.5, so their distance stays 1 and the width stays that of
  // the parent, 400.
  DOAnchorMin(rect, Vector2(-1.5f, 0.0f), 1.0f).SetEase(Ease::Linear);
  DOAnchorMax(rect, Vector2(-0.5f, 1.0f), 1.0f).SetEase(Ease::Linear);
  DOAnchorPosY(rect, -40.0f, 1.0f).SetEase(Ease::Linear);
  Tick(30);
  EXPECT_NEAR(rect.anchorMin().x, -0.75f, 1e-4);
  EXPECT_NEAR(rect.anchorMax().x, 0.25f, 1e-4);
  // Written in mid-tween: a tween that drove the whole position would overwrite this x on its next
  // step.
  rect.SetAnchoredPosition({25.0f, rect.anchoredPosition().y});  // x is someone else's
  Tick(30);
  EXPECT_NEAR(rect.anchorMin().x, -1.5f, 1e-5);
  EXPECT_NEAR(rect.anchorMax().y, 1.0f, 1e-5);
  EXPECT_NEAR(rect.anchoredPosition().y, -40.0f, 1e-3);
  EXPECT_NEAR(rect.anchoredPosition().x, 25.0f, 1e-3);
  EXPECT_NEAR(rect.rect().width, 400.0f, 1e-3) << "both ends moved together: the size is kept";
}

TEST_F(UITweenShortcutsTest, KilledByTheirComponent) {
  GameObject& panel = GameObject::Create("Panel");
  auto& group = panel.AddComponent<UI::CanvasGroup>();
  DOFade(group, 0.0f, 1.0f);
  EXPECT_TRUE(Tween::IsTweening(&group));
  // Kill finds tweens by the address of their target and returns how many it ended. It does not
  // jump to the end value, so the alpha stays at 1 through the ticks that follow.
  EXPECT_EQ(Tween::Kill(&group), 1);
  Tick(60);
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
}

}  // namespace
