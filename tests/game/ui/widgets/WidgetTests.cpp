// The small widgets: the two-state toggle, the settings toggle bound to one setting, tooltips
// and the boost button's ring.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/player/SettingsManager.hpp"
#include "game/presentation/recording/RecordingMobileVibration.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/widgets/SettingsToggle.hpp"
#include "game/ui/widgets/SmoothlyScaleSize.hpp"
#include "game/ui/widgets/Tooltip.hpp"
#include "game/ui/widgets/UIToggle.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace UITests {
namespace {

using SKV::Managers::SettingsManager;

// Checks a press that turns the toggle off: state, label and images change, and the callbacks come
// in a fixed order, onDisabled before onClick.
TEST_F(EngineTest, AToggleClickedOffShowsOffThenRunsItsClickWithItsPulse) {
  // Stands in the scene as the recorder of vibration calls, so the pulse can be counted without a
  // device.
  auto& vibration = Platform::GameObject::Create("Vibration").AddComponent<SKV::RecordingMobileVibration>();
  Platform::GameObject& object = Platform::GameObject::Create("Toggle");
  auto& button = object.AddComponent<Platform::UI::Button>();
  auto& toggle = object.AddComponent<SKV::UIToggle>();
  toggle.text = &Platform::GameObject::Create("Label", object.transform()).AddComponent<Platform::UI::Text>();
  toggle.m_onButtonImage = &Platform::GameObject::Create("On", object.transform()).AddComponent<Platform::UI::Image>();
  toggle.m_offButtonImage = &Platform::GameObject::Create("Off", object.transform()).AddComponent<Platform::UI::Image>();
  std::vector<std::string> heard;
  toggle.onDisabled.Add([&] { heard.push_back("disabled"); });
  Tick();
  // Writes the number of pulses so far into the entry. "click 1" therefore shows that the pulse
  // had already been sent when onClick ran, which a count taken after the press could not tell.
  toggle.onClick.Add([&] { heard.push_back("click " + std::to_string(vibration.calls.Count("UIFeedback"))); });

  button.Press();
  EXPECT_FALSE(toggle.On());
  EXPECT_EQ(toggle.text->text(), "Off");
  EXPECT_TRUE(toggle.m_offButtonImage->enabled());
  // The two images exclude each other: switching one on without switching the other off would show
  // both states at once.
  EXPECT_FALSE(toggle.m_onButtonImage->enabled());
  EXPECT_EQ(heard, (std::vector<std::string>{"disabled", "click 1"}));
}

// Supplies a real settings manager, so that the toggles are tested through the setting they share
// and not through each other.
class SettingsToggleTest : public InterfaceTest {
 protected:
  SettingsToggleTest() {
    SKV::Managers::GameSystemFactory::Register("SKV.Managers.SettingsManager",
                                               [] { return std::make_unique<SettingsManager>(); });
    Boot();
    settings = SKV::GameManager::Get<SettingsManager>();
  }
  SKV::UI::SettingsToggle& MakeToggle() {
    Platform::GameObject& object = Platform::GameObject::Create("SettingsToggle");
    // The object stays inactive while the fields are filled in, so the toggle first becomes active
    // with its setting, button and group already linked.
    object.SetActive(false);
    auto& toggle = object.AddComponent<SKV::UI::SettingsToggle>();
    toggle.linkedSetting = SettingsManager::ESettingFlags::MusEnabled;
    toggle._btn = &object.AddComponent<Platform::UI::Button>();
    toggle._groupEnabled = &Platform::GameObject::Create("Enabled", object.transform());
    object.SetActive(true);
    return toggle;
  }
  SettingsManager* settings = nullptr;
};

TEST_F(SettingsToggleTest, TogglesFollowTheSettingAndOneThatMayNotFlipItLeavesItAlone) {
  ASSERT_NE(settings, nullptr);
  const auto music = SettingsManager::ESettingFlags::MusEnabled;
  // Sets a known starting value, so the test does not depend on the default of the setting.
  settings->UpdateToggleSetting(music, true);
  SKV::UI::SettingsToggle& first = MakeToggle();
  SKV::UI::SettingsToggle& second = MakeToggle();
  Tick();
  EXPECT_TRUE(first.State());

  // Flips the shared setting through the first toggle. The second was not pressed and no tick
  // passes, so it must follow from the change of the setting itself.
  first._btn->Press();
  EXPECT_FALSE(settings->QuerySettingByFlag(music));
  EXPECT_FALSE(first.State());
  EXPECT_FALSE(second.State());
  EXPECT_FALSE(second._groupEnabled->activeSelf());

  // With this flag off, a press must not write to the setting. It is false at this point, so a
  // flip would show up as true.
  second._togglesStateFromClick = false;
  second._btn->Press();
  EXPECT_FALSE(settings->QuerySettingByFlag(music));
}

TEST_F(EngineTest, ATooltipThatDismissesAllHidesTheOthersAndOneLosingItsTargetHides) {
  // Builds a tooltip on an inactive object for the same reason as MakeToggle: its canvas group and
  // its dismiss flag are set before it becomes active.
  const auto makeTooltip = [](bool dismissesAll) -> SKV::Tooltip& {
    Platform::GameObject& object = Platform::GameObject::Create("Tooltip");
    object.SetActive(false);
    auto& tooltip = object.AddComponent<SKV::Tooltip>();
    tooltip.m_canvasGroup = &object.AddComponent<Platform::UI::CanvasGroup>();
    tooltip.m_dismissesAll = dismissesAll;
    object.SetActive(true);
    return tooltip;
  };
  SKV::Tooltip& plain = makeTooltip(false);
  SKV::Tooltip& bossy = makeTooltip(true);
  Platform::GameObject& target = Platform::GameObject::Create("Target");
  Platform::UI::RectTransform& rect = Platform::UI::RectTransform::Of(target);
  plain.Trigger(SKV::Tooltip::defaultTooltipTime, &rect);
  Tick();
  EXPECT_TRUE(plain.IsVisible());

  // The plain tooltip is hidden within this call, with no tick in between. The null target is
  // accepted: a tooltip without one still shows.
  bossy.Trigger(SKV::Tooltip::defaultTooltipTime, nullptr);
  EXPECT_FALSE(plain.IsVisible());
  EXPECT_TRUE(bossy.IsVisible());

  // The plain tooltip can be shown again after being dismissed. The earlier check found it visible
  // one tick after the same Trigger, so its hiding here comes from the inactive target and not
  // from its time running out.
  plain.Trigger(SKV::Tooltip::defaultTooltipTime, &rect);
  target.SetActive(false);
  Tick();
  EXPECT_FALSE(plain.IsVisible());
}

// Samples one animation of about a second at three points. The waits add up: 0.4 s, then 0.68 s,
// then 1.03 s.
TEST_F(EngineTest, TheRingIsClearAtTwoFifthsFullAtTwoThirdsAndOffAtTheEnd) {
  Platform::GameObject& object = Platform::GameObject::Create("Ring");
  object.SetActive(false);
  // The image is added before the ring component, and both before activation, so the ring finds it
  // when it starts.
  object.AddComponent<Platform::UI::Image>();
  auto& ring = object.AddComponent<SKV::SmoothlyScaleSize>();
  object.SetActive(true);
  Tick();
  auto& image = *object.GetComponent<Platform::UI::Image>();
  TickFor(0.4f);
  EXPECT_NEAR(image.color().a, 0.0f, 0.05f);
  // The fade is finished before the growth is: at 0.4 s the ring is already clear but has not
  // reached its full scale.
  EXPECT_LT(object.transform().localScale().x, 10.0f);
  // At 0.68 s, just past two thirds, the scale must be exactly 10 and the object still active,
  // since it switches off only at the end.
  TickFor(0.28f);
  EXPECT_FLOAT_EQ(object.transform().localScale().x, 10.0f);
  EXPECT_TRUE(object.activeSelf());
  // Past the full second: the ring has deactivated its own object and no longer reports an
  // animation.
  TickFor(0.35f);
  EXPECT_FALSE(object.activeSelf());
  EXPECT_FALSE(ring.Animating());
}

}  // namespace
}  // namespace UITests
